#include "base/json/json_reader.h"
#include "base/network/api_client.h"
#include "ledger/finance_store.h"
#include "services/sync/sync_service.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"
#include "support/synthetic_ledger.h"
#include "support/tcp_relay.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace tallyn;

namespace {

const QString password = QStringLiteral("correct horse");

SyncTimings slowTimings()
{
    SyncTimings timings;
    timings.period = std::chrono::hours(1);
    timings.debounce = std::chrono::hours(1);
    return timings;
}

// One installation: its own preferences, ledger, client and sync service,
// on a clock that the test shares between devices. `stored` fills the
// preferences before the ledger is read from them.
struct Device {
    Device(const QString &baseUrl, const Clock &clock, SyncTimings timings = slowTimings(),
        const std::function<void(Preferences &)> &stored = {})
        : api(network, baseUrl, []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; }),
          store(loadStore(preferences, clock, stored)),
          sync(api, *store, clock, timings)
    {
    }

    ~Device()
    {
        try {
            test::await(sync.waitUntilIdle());
        } catch (...) {
        }
    }

    // Registers the account (verifying it with the code a development server
    // echoes), or signs in to it.
    void signIn(const QString &email, bool create)
    {
        JsonObject reply;
        if (create) {
            const JsonObject pending = test::await(api.post(QStringLiteral("/auth/register"),
                JsonObject {{QStringLiteral("displayName"), QStringLiteral("Ria")}, {QStringLiteral("email"), email},
                    {QStringLiteral("password"), password}, {QStringLiteral("device"), QStringLiteral("test")}}));
            reply = test::await(api.post(QStringLiteral("/auth/verify-email"),
                JsonObject {{QStringLiteral("email"), email}, {QStringLiteral("code"), pending[u"devCode"]},
                    {QStringLiteral("device"), QStringLiteral("test")}}));
        } else {
            reply = test::await(api.post(QStringLiteral("/auth/login"),
                JsonObject {{QStringLiteral("email"), email}, {QStringLiteral("password"), password},
                    {QStringLiteral("device"), QStringLiteral("test")}}));
        }
        api.setTokens(reply.requiredString(u"accessToken"), reply.requiredString(u"refreshToken"));
    }

    void syncOnce()
    {
        test::await(sync.syncNow());
        test::await(sync.waitUntilIdle());
    }

    void startAndSettle()
    {
        sync.start();
        test::await(sync.waitUntilIdle());
    }

    QString walletId() const { return store->activeWalletId(); }

    static std::unique_ptr<FinanceStore> loadStore(
        Preferences &preferences, const Clock &clock, const std::function<void(Preferences &)> &stored)
    {
        if (stored)
            stored(preferences);
        return FinanceStore::load(preferences, clock);
    }

    QNetworkAccessManager network;
    ApiClient api;
    test::MemoryPreferences preferences;
    std::unique_ptr<FinanceStore> store;
    SyncService sync;
};

Transaction expense(const QString &walletId, qint64 amountMinor, const char *occurredAt, const QString &note = {})
{
    static int count = 0;
    return Transaction(QStringLiteral("00000000-0000-4000-8000-%1").arg(++count, 12, 10, QLatin1Char('0')), walletId,
        TransactionType::expense, amountMinor, QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
        *Instant::parseIso(QString::fromLatin1(occurredAt)), note);
}

// The identifiers of the live transactions, budgets and goals that the
// device keeps for the wallet, tombstones left out.
QStringList liveRecordsOf(Device &device, const QString &walletId)
{
    QStringList ids;
    for (const char *key : {"tallyn.transactions.v2", "tallyn.budgets.v2", "tallyn.goals.v1"}) {
        const QString stored = device.preferences.text(QString::fromLatin1(key));
        for (const JsonValue &value : json::parseArray(stored.toUtf8())) {
            const JsonObject &record = value.toObject();
            if (record[u"walletId"].toString() == walletId && !record[u"deleted"].toBool())
                ids.append(record[u"id"].toString());
        }
    }
    return ids;
}

QStringList idsOf(const QList<Transaction> &transactions)
{
    QStringList ids;
    for (const Transaction &transaction : transactions)
        ids.append(transaction.id());
    ids.sort();
    return ids;
}

} // namespace

class TestSyncService : public QObject {
    Q_OBJECT

private:
    test::FixedClock m_clock {QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC)};

private slots:
    // The first cycle of an account without a wallet creates "Personal" in
    // INR and pushes it with a second cycle at once; a second device of the
    // account takes that wallet instead of making its own.
    void anEmptyAccountGetsTheDefaultWallet()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        QSignalSpy changed(&a.sync, &SyncService::changed);
        a.startAndSettle();

        QCOMPARE(a.store->wallets().size(), 1);
        QCOMPARE(a.store->wallets().first().name(), QStringLiteral("Personal"));
        QCOMPARE(a.store->wallets().first().currency(), QStringLiteral("INR"));
        QVERIFY(!a.store->hasPendingChanges());
        // One run: syncing, then idle.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(toString(a.sync.state()), toString(SyncState::idle));
        QCOMPARE(a.sync.lastError(), std::nullopt);
        QCOMPARE(a.sync.lastSyncedAt(), Instant::fromMicros(m_clock.nowMicros()).toLocal());

        Device b(server.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();
        QVERIFY(b.store->wallets() == a.store->wallets());
    }

    // The synthetic ledger of the benchmarks holds what a server hands out,
    // so a start over it syncs as a real start does instead of being turned
    // away for its cursor.
    void theSyntheticLedgerSyncsWithTheServer()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const test::SyntheticLedger ledger = test::makeSyntheticLedger(40, Instant::fromMicros(m_clock.nowMicros()));
        Device a(server.baseUrl(), m_clock, slowTimings(),
            [&ledger](Preferences &preferences) { test::storeSyntheticLedger(preferences, ledger); });
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();

        QCOMPARE(a.sync.lastError(), std::nullopt);
        QCOMPARE(toString(a.sync.state()), toString(SyncState::idle));
        QVERIFY(a.store->syncCursor().has_value());
    }

    void twoDevicesConverge()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        Device b(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        b.signIn(QStringLiteral("ria@example.org"), false);
        a.startAndSettle();
        b.startAndSettle();
        const QString wallet = a.walletId();

        // Adds on one device appear on the other.
        const Transaction lunch = expense(wallet, 25000, "2025-03-14T12:30:00Z");
        const Transaction taxi = expense(wallet, 18000, "2025-03-14T18:00:00Z");
        const Transaction books = expense(wallet, 99900, "2025-03-13T10:00:00Z");
        a.store->addTransactions({lunch, taxi, books});
        m_clock.advanceMsecs(1000);
        a.syncOnce();
        b.syncOnce();
        QCOMPARE(idsOf(b.store->allTransactions()), idsOf(a.store->allTransactions()));
        QCOMPARE(b.store->allTransactions().size(), 3);

        // Edits, deletions and a currency change that converts every amount.
        m_clock.advanceMsecs(1000);
        a.store->updateTransaction(lunch.copyWith(lunch.createdAt().value_or(Instant()), {.amountMinor = 30000}));
        a.store->deleteTransaction(taxi.id());
        QVERIFY(a.store->changeWalletCurrency(wallet, QStringLiteral("USD"), 0.012));
        a.syncOnce();
        b.syncOnce();
        QCOMPARE(b.store->wallets().first().currency(), QStringLiteral("USD"));
        QCOMPARE(idsOf(b.store->allTransactions()), idsOf({lunch, books}));
        QVERIFY(b.store->allTransactions() == a.store->allTransactions());
        QCOMPARE(b.store->allTransactions().first().amountMinor(), 360);
        QVERIFY(b.store->wallets() == a.store->wallets());

        // And back the other way.
        m_clock.advanceMsecs(1000);
        b.store->deleteTransaction(books.id());
        b.syncOnce();
        a.syncOnce();
        QCOMPARE(idsOf(a.store->allTransactions()), QStringList {lunch.id()});

        // Both edit the same record at the same moment: the copy that reached
        // the server first wins on both.
        m_clock.advanceMsecs(60000);
        const Transaction shared = a.store->allTransactions().first();
        a.store->updateTransaction(shared.copyWith(Instant(), {.note = QStringLiteral("from A")}));
        b.store->updateTransaction(shared.copyWith(Instant(), {.note = QStringLiteral("from B")}));
        QCOMPARE(a.store->allTransactions().first().updatedAt(), b.store->allTransactions().first().updatedAt());
        a.syncOnce();
        b.syncOnce();
        a.syncOnce();
        QCOMPARE(a.store->allTransactions().first().note(), QStringLiteral("from A"));
        QCOMPARE(b.store->allTransactions().first().note(), QStringLiteral("from A"));
        QVERIFY(b.store->allTransactions() == a.store->allTransactions());
        QCOMPARE(toString(a.sync.state()), toString(SyncState::idle));
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
    }

    // A device whose clock runs ahead stamps a record; the others raise their
    // clocks to that stamp when they pull it, so their next edits of it get
    // the same time to the millisecond. They still end up alike.
    void editsAfterAClockThatRanAheadConverge()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::FixedClock ahead {QDateTime(QDate(2025, 3, 15), QTime(13, 0), Qt::UTC)};
        Device fast(server.baseUrl(), ahead);
        Device a(server.baseUrl(), m_clock);
        Device b(server.baseUrl(), m_clock);
        fast.signIn(QStringLiteral("ria@example.org"), true);
        a.signIn(QStringLiteral("ria@example.org"), false);
        b.signIn(QStringLiteral("ria@example.org"), false);
        fast.startAndSettle();
        fast.store->addTransaction(expense(fast.walletId(), 25000, "2025-03-15T11:00:00Z"));
        fast.syncOnce();
        a.startAndSettle();
        b.startAndSettle();

        const Transaction pulled = a.store->allTransactions().first();
        a.store->updateTransaction(pulled.copyWith(Instant(), {.amountMinor = 26000}));
        b.store->updateTransaction(pulled.copyWith(Instant(), {.amountMinor = 27000}));
        QCOMPARE(a.store->allTransactions().first().updatedAt(), b.store->allTransactions().first().updatedAt());
        b.syncOnce();
        a.syncOnce();
        fast.syncOnce();
        b.syncOnce();
        for (Device *device : {&a, &b, &fast}) {
            QCOMPARE(device->store->allTransactions().first().amountMinor(), 27000);
            QVERIFY(device->store->allTransactions() == b.store->allTransactions());
        }
    }

    // A page size smaller than the account makes one cycle take several
    // requests; the receiving device still ends with everything.
    void pagesOfASmallPageSize()
    {
        test::DevServerFixture::Options options;
        options.pageSize = 3;
        test::DevServerFixture server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        QList<Transaction> added;
        for (int day = 1; day <= 10; ++day)
            added.append(expense(a.walletId(), 1000 * day,
                qPrintable(QStringLiteral("2025-03-%1T08:00:00Z").arg(day, 2, 10, QLatin1Char('0')))));
        a.store->addTransactions(added);
        a.syncOnce();
        QVERIFY(!a.store->hasPendingChanges());

        Device b(server.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        QSignalSpy changed(&b.sync, &SyncService::changed);
        b.startAndSettle();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
        QVERIFY(b.store->allTransactions() == a.store->allTransactions());
        QVERIFY(b.store->wallets() == a.store->wallets());
        a.syncOnce();
        QCOMPARE(b.store->syncCursor(), a.store->syncCursor());
    }

    // With the server gone the cycle ends offline and keeps every change;
    // nothing retries by itself, and the next trigger pushes it all.
    void anOfflineServerLosesNothing()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::TcpRelay relay;
        QVERIFY(relay.listen());
        relay.setUpstreamPort(server.port());
        SyncTimings timings = slowTimings();
        timings.debounce = std::chrono::milliseconds(100);
        Device a(relay.baseUrl(), m_clock, timings);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        const std::optional<QDateTime> synced = a.sync.lastSyncedAt();

        server.stop();
        m_clock.advanceMsecs(60000);
        const Transaction first = expense(a.walletId(), 4200, "2025-03-15T09:00:00Z");
        a.store->addTransaction(first);
        QTRY_COMPARE(toString(a.sync.state()), toString(SyncState::offline));
        QCOMPARE(a.sync.lastError(), QStringLiteral("Can’t reach the server. Check your connection."));
        QCOMPARE(a.sync.lastSyncedAt(), synced);
        QVERIFY(a.store->hasPendingChanges());
        QSignalSpy changed(&a.sync, &SyncService::changed);
        QTest::qWait(300);
        QCOMPARE(changed.size(), 0);

        QVERIFY2(server.start(), qPrintable(server.errorString()));
        relay.setUpstreamPort(server.port());
        const Transaction second = expense(a.walletId(), 900, "2025-03-15T10:00:00Z");
        a.store->addTransaction(second);
        QTRY_COMPARE(toString(a.sync.state()), toString(SyncState::idle));
        QVERIFY(!a.store->hasPendingChanges());
        QCOMPARE(a.sync.lastError(), std::nullopt);
        QCOMPARE(a.sync.lastSyncedAt(), Instant::fromMicros(m_clock.nowMicros()).toLocal());

        Device b(server.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();
        QCOMPARE(idsOf(b.store->allTransactions()), idsOf({first, second}));
    }

    // Local changes are coalesced into one cycle after they pause; the period
    // brings in what other devices pushed; a stopped service ignores both.
    void timersTriggerCycles()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        SyncTimings periodic = slowTimings();
        periodic.period = std::chrono::milliseconds(400);
        SyncTimings debounced = slowTimings();
        // Far longer than the pauses between the changes below, even on a
        // loaded machine.
        debounced.debounce = std::chrono::milliseconds(1000);
        Device a(server.baseUrl(), m_clock, periodic);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        Device b(server.baseUrl(), m_clock, debounced);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();

        int runs = 0;
        connect(&b.sync, &SyncService::changed, this, [&] { runs += b.sync.state() == SyncState::syncing ? 1 : 0; });
        for (int i = 0; i < 3; ++i) {
            b.store->addTransaction(expense(b.walletId(), 100 + i, "2025-03-15T09:00:00Z"));
            QTest::qWait(50);
        }
        QTRY_VERIFY(!b.store->hasPendingChanges());
        test::await(b.sync.waitUntilIdle());
        QCOMPARE(runs, 1);

        // Device a picks them up on its period alone.
        QTRY_COMPARE(a.store->allTransactions().size(), 3);

        a.sync.stop();
        const qsizetype before = a.store->allTransactions().size();
        a.store->addTransaction(expense(a.walletId(), 700, "2025-03-15T11:00:00Z"));
        b.store->addTransaction(expense(b.walletId(), 800, "2025-03-15T11:00:00Z"));
        QTRY_VERIFY(!b.store->hasPendingChanges());
        QTest::qWait(600);
        QVERIFY(a.store->hasPendingChanges());
        QCOMPARE(a.store->allTransactions().size(), before + 1);
        QCOMPARE(toString(a.sync.state()), toString(SyncState::idle));
    }

    // One device deletes a wallet while another adds to it: the deletion
    // wins on both, and what was added goes with the wallet instead of
    // living on in no wallet.
    void aDeletedWalletTakesWhatWasAddedToItAlong()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        const QString trip = a.store->addWallet(QStringLiteral("Trip"), QStringLiteral("INR")).id();
        a.syncOnce();
        // Its change hook syncs soon after a change.
        SyncTimings prompt = slowTimings();
        prompt.debounce = std::chrono::milliseconds(100);
        Device b(server.baseUrl(), m_clock, prompt);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();
        QCOMPARE(b.store->wallets().size(), 2);

        // b adds while it is offline, so its additions wait for its next start.
        b.sync.stop();
        m_clock.advanceMsecs(1000);
        b.store->addTransaction(expense(trip, 9900, "2025-03-15T08:00:00Z"));
        b.store->saveGoal(Goal(QStringLiteral("00000000-0000-4000-9000-000000000001"), trip, QStringLiteral("Flights"),
            500000, 0, QStringLiteral("INR")));
        b.store->setBudget(Budget(trip, QStringLiteral("food"), 300000, QStringLiteral("INR")));
        QVERIFY(a.store->deleteWallet(trip));
        a.syncOnce();

        b.startAndSettle();
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
        QCOMPARE(liveRecordsOf(b, trip), QStringList());
        // The deletions go to the server like any local one.
        QTRY_VERIFY(!b.store->hasPendingChanges());
        test::await(b.sync.waitUntilIdle());
        a.syncOnce();
        QCOMPARE(liveRecordsOf(a, trip), QStringList());
        QVERIFY(a.store->allTransactions().isEmpty());
        QVERIFY(b.store->allTransactions().isEmpty());
        QVERIFY(b.store->wallets() == a.store->wallets());
    }

    // The deletion reaches the server and the deleting device forgets its
    // push before another device, which had added to the wallet meanwhile,
    // pushes its additions once and then stays away: the deleting device
    // keeps none of them alive, and both agree once the other comes back.
    void aWalletDeletedAndPushedTakesLateAdditionsAlong()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        const QString home = a.walletId();
        const QString trip = a.store->addWallet(QStringLiteral("Trip"), QStringLiteral("INR")).id();
        a.store->addTransaction(expense(home, 1200, "2025-03-14T08:00:00Z"));
        a.syncOnce();
        Device b(server.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();
        QCOMPARE(b.store->wallets().size(), 2);

        m_clock.advanceMsecs(1000);
        b.store->addTransaction(expense(trip, 9900, "2025-03-15T08:00:00Z"));
        b.store->saveGoal(Goal(QStringLiteral("00000000-0000-4000-9000-000000000002"), trip, QStringLiteral("Flights"),
            500000, 0, QStringLiteral("INR")));
        QVERIFY(a.store->deleteWallet(trip));
        a.syncOnce();
        QVERIFY(!a.store->hasPendingChanges());

        // b pushes once; its own clean-up of the wallet waits for a next
        // sync that does not come.
        b.syncOnce();
        QVERIFY(b.store->hasPendingChanges());
        a.syncOnce();
        QCOMPARE(liveRecordsOf(a, trip), QStringList());
        QCOMPARE(a.store->allTransactions().size(), 1);
        QVERIFY(a.store->goals().isEmpty());
        // a's deletions of them reach the server.
        QVERIFY(a.store->hasPendingChanges());
        a.syncOnce();
        QVERIFY(!a.store->hasPendingChanges());

        b.syncOnce();
        a.syncOnce();
        QVERIFY(!a.store->hasPendingChanges());
        QVERIFY(!b.store->hasPendingChanges());
        QCOMPARE(liveRecordsOf(b, trip), QStringList());
        QVERIFY(b.store->wallets() == a.store->wallets());
        QCOMPARE(idsOf(b.store->allTransactions()), idsOf(a.store->allTransactions()));
        QVERIFY(b.store->goals() == a.store->goals());
    }

    // A push refused for its expired token must not be sent again with the
    // tokens of whoever signed in while the refusal was on its way.
    void aPushOfOneAccountNeverLandsInAnother()
    {
        test::DevServerFixture::Options options;
        options.accessTtlSeconds = 1;
        test::DevServerFixture server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::TcpRelay relay;
        QVERIFY(relay.listen());
        relay.setUpstreamPort(server.port());
        Device sam(server.baseUrl(), m_clock);
        sam.signIn(QStringLiteral("sam@example.org"), true);
        sam.startAndSettle();

        Device device(relay.baseUrl(), m_clock);
        device.signIn(QStringLiteral("ria@example.org"), true);
        device.startAndSettle();
        device.store->addWallet(QStringLiteral("Ria's savings"), QStringLiteral("INR"));
        device.store->addTransaction(expense(device.walletId(), 4200, "2025-03-15T09:00:00Z"));
        QTest::qWait(1200);
        relay.holdAnswersTo("/sync");
        device.sync.syncNow();
        QTRY_COMPARE(relay.heldAnswers(), 1);

        // While the refusal is held back, Ria signs out and Sam signs in.
        device.sync.stop();
        device.sync.resetLocal();
        device.signIn(QStringLiteral("sam@example.org"), false);
        device.sync.start();
        relay.release();
        test::await(device.sync.waitUntilIdle());

        QCOMPARE(toString(device.sync.state()), toString(SyncState::idle));
        sam.syncOnce();
        QCOMPARE(sam.store->wallets().size(), 1);
        QVERIFY(sam.store->allTransactions().isEmpty());
        QVERIFY(device.store->wallets() == sam.store->wallets());
        QVERIFY(device.store->allTransactions().isEmpty());
    }

    // An answer that breaks off is a failed cycle, not an empty one: the
    // device stays where it was and takes everything on the next cycle.
    void anAnswerCutShortFailsTheCycle()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::TcpRelay relay;
        QVERIFY(relay.listen());
        relay.setUpstreamPort(server.port());
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        a.store->addTransactions({expense(a.walletId(), 25000, "2025-03-14T12:30:00Z"),
            expense(a.walletId(), 18000, "2025-03-14T18:00:00Z")});
        a.syncOnce();

        Device b(relay.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        relay.cutAnswersTo("/sync");
        b.startAndSettle();
        QCOMPARE(toString(b.sync.state()), toString(SyncState::offline));
        QCOMPARE(b.sync.lastError(), QStringLiteral("Can’t reach the server. Check your connection."));
        QCOMPARE(b.sync.lastSyncedAt(), std::nullopt);
        QVERIFY(!b.store->hasWallet());
        QCOMPARE(b.store->syncCursor(), std::nullopt);

        relay.cutAnswersTo({});
        b.syncOnce();
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
        QVERIFY(b.store->wallets() == a.store->wallets());
        QVERIFY(b.store->allTransactions() == a.store->allTransactions());
    }

    // A reply that arrives after stop() or after the ledger was wiped
    // changes nothing: the push stays unmarked and nothing is merged.
    void aLateReplyChangesNothing()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Device a(server.baseUrl(), m_clock);
        a.signIn(QStringLiteral("ria@example.org"), true);
        a.startAndSettle();
        a.store->addTransaction(expense(a.walletId(), 5000, "2025-03-15T09:00:00Z"));
        a.syncOnce();

        // Stopped while the request is under way: its reply is dropped.
        Device b(server.baseUrl(), m_clock);
        b.signIn(QStringLiteral("ria@example.org"), false);
        b.startAndSettle();
        m_clock.advanceMsecs(1000);
        b.store->addTransaction(expense(b.walletId(), 700, "2025-03-15T10:00:00Z"));
        a.store->addTransaction(expense(a.walletId(), 800, "2025-03-15T11:00:00Z"));
        a.syncOnce();
        const Instant pushedBefore = b.store->lastPushAt();
        QSignalSpy changed(&b.sync, &SyncService::changed);
        b.sync.syncNow();
        b.sync.stop();
        test::await(b.sync.waitUntilIdle());
        QCOMPARE(changed.size(), 2);
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
        QCOMPARE(b.sync.lastSyncedAt(), std::nullopt);
        QCOMPARE(b.store->lastPushAt(), pushedBefore);
        QCOMPARE(b.store->allTransactions().size(), 2);

        // Started again while the request is under way (signed out and in):
        // the stale reply is dropped and a fresh cycle follows at once.
        b.sync.start();
        b.sync.stop();
        b.sync.start();
        test::await(b.sync.waitUntilIdle());
        QCOMPARE(toString(b.sync.state()), toString(SyncState::idle));
        QVERIFY(b.store->lastPushAt() > pushedBefore);
        QCOMPARE(b.store->allTransactions().size(), 3);

        // Wiped while the request is under way: the ledger stays empty.
        Device c(server.baseUrl(), m_clock);
        c.signIn(QStringLiteral("ria@example.org"), false);
        c.sync.start();
        c.sync.stop();
        c.sync.resetLocal();
        test::await(c.sync.waitUntilIdle());
        QVERIFY(!c.store->hasWallet());
        QVERIFY(c.store->allTransactions().isEmpty());
        QCOMPARE(c.store->syncCursor(), std::nullopt);
        QCOMPARE(c.store->lastPushAt(), Instant());
    }
};

QTEST_GUILESS_MAIN(TestSyncService)
#include "test_sync_service.moc"
