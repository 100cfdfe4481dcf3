/*
 * Runs whole programs against a development server and checks how the session drives sync and the
 * local ledger: signing in starts sync, an expired session stops it and keeps the ledger, and
 * signing out or coming back as someone else wipes it. Each test has its own server with a relay
 * in front; requests go through the relay, which can hold answers back to freeze a sync cycle
 * midway. What really reached the server is read by a second program that signs in to the same
 * account.
 */
#include "base/network/api_exception.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/fixed_clock.h"
#include "support/program.h"
#include "support/tcp_relay.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tallyn;

namespace {

using test::Program;

const QString ria = QStringLiteral("ria@example.org");
const QString sam = QStringLiteral("sam@example.org");
const QString ownerKey = QStringLiteral("tallyn.dataOwner");

// Each call gives a new id, since the counter runs on through all tests: the first id ends in
// 000000000001, the second in 000000000002. Everything but id, wallet and amount is the same, and
// the tests mostly go by the number of transactions.
Transaction expense(const QString &walletId, qint64 amountMinor)
{
    static int count = 0;
    return Transaction(QStringLiteral("00000000-0000-4000-8000-%1").arg(++count, 12, 10, QLatin1Char('0')), walletId,
        TransactionType::expense, amountMinor, QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
        *Instant::parseIso(u"2025-03-14T12:30:00Z"));
}

// What the server holds for the account, as a fresh installation sees it.
QList<Transaction> serverTransactions(const QString &baseUrl, const Clock &clock, const QString &email)
{
    // This program starts with nothing of its own, so what it lists after signing in has come from
    // the server. The callers count the result, so signIn has to finish the first sync before it
    // returns.
    Program fresh(baseUrl, clock);
    fresh.signIn(email);
    return fresh.store->allTransactions();
}

} // namespace

class TestAppServices : public QObject {
    Q_OBJECT

private:
    // One fixed time for all programs of the class. The expenses lie on the day before, so none is
    // in the future.
    test::FixedClock m_clock {QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC)};
    std::unique_ptr<test::DevServerFixture> m_server;
    std::unique_ptr<test::TcpRelay> m_relay;

    QString url() const { return m_relay->baseUrl(); }

private slots:
    // Runs before each test. The relay can be pointed at the server only once the server has
    // started and its port is known. A failed check here makes Qt Test skip the test itself.
    void init()
    {
        m_server = std::make_unique<test::DevServerFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_relay = std::make_unique<test::TcpRelay>();
        QVERIFY(m_relay->listen());
        m_relay->setUpstreamPort(m_server->port());
    }

    // Runs after a failed test too. The relay goes first because it forwards to the server.
    void cleanup()
    {
        m_relay.reset();
        m_server.reset();
    }

    // Sync runs exactly while signed in; notifications that leave the status
    // as it was change nothing.
    void syncFollowsTheSession()
    {
        Program program(url(), m_clock);
        QSignalSpy syncChanged(&program.sync, &SyncService::changed);
        // Signed out, a sync request does nothing: the service does not even report a change.
        test::await(program.sync.syncNow());
        QCOMPARE(syncChanged.size(), 0);

        program.signIn(ria, true);
        QCOMPARE(program.store->wallets().size(), 1);
        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
        QVERIFY(program.sync.lastSyncedAt());

        // Cleared so that the count below covers the rename alone, not the sign-in before it.
        syncChanged.clear();
        test::await(program.auth.updateName(QStringLiteral("Ria R.")));
        QCOMPARE(syncChanged.size(), 0);

        // Sync stops with the session; the next sign-in pushes what waited.
        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        QVERIFY(program.store->hasPendingChanges());
        program.expire();
        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
        QCOMPARE(program.sync.lastSyncedAt(), std::nullopt);
        // With the session gone this request must leave the change waiting; the sign-in below
        // pushes it.
        test::await(program.sync.syncNow());
        QVERIFY(program.store->hasPendingChanges());
        program.signIn(ria);
        QVERIFY(!program.store->hasPendingChanges());
    }

    // Signing out first syncs; with the server unreachable the unpushed
    // changes make it refuse, unless forced, which wipes them.
    void signOutKeepsUnpushedChangesUnlessForced()
    {
        Program program(url(), m_clock);
        program.signIn(ria, true);
        const qint64 owner = program.auth.user()->id;

        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        QVERIFY(test::await(program.services.signOut()));
        QVERIFY(program.auth.status() == AuthStatus::signedOut);
        QVERIFY(!program.store->hasWallet());
        QVERIFY(!program.secrets.contains(ownerKey));
        QCOMPARE(serverTransactions(url(), m_clock, ria).size(), 1);

        program.signIn(ria);
        QCOMPARE(program.auth.dataOwnerId(), owner);
        QCOMPARE(program.store->allTransactions().size(), 1);
        // The relay goes on listening, but nothing answers behind it, so the sync inside signOut
        // ends offline. The ledger then holds the one expense fetched at sign-in and the new one,
        // which makes two.
        m_server->stop();
        program.store->addTransaction(expense(program.store->activeWalletId(), 3400));
        QVERIFY(!test::await(program.services.signOut()));
        QVERIFY(program.auth.status() == AuthStatus::signedIn);
        QCOMPARE(toString(program.sync.state()), toString(SyncState::offline));
        QCOMPARE(program.store->allTransactions().size(), 2);
        QVERIFY(program.store->hasPendingChanges());
        QCOMPARE(program.secrets.value(ownerKey), QString::number(owner));

        QVERIFY(test::await(program.services.signOut(true)));
        QVERIFY(program.auth.status() == AuthStatus::signedOut);
        QVERIFY(!program.store->hasWallet());
        QVERIFY(!program.store->hasPendingChanges());
        QVERIFY(!program.secrets.contains(ownerKey));
        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
        QCOMPARE(program.sync.lastError(), std::nullopt);
    }

    // A cycle already under way when the user signs out carries the last
    // changes: signing out waits for it instead of refusing.
    void signOutWaitsForTheRunningCycle()
    {
        Program program(url(), m_clock);
        program.signIn(ria, true);
        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        m_relay->holdAnswersTo("/sync");
        program.sync.syncNow();
        // Waiting for the held answer makes sure that the server has already dealt with the first
        // request. The expense added next cannot be in it, so signing out has to see to a second
        // push; the server ends up with two.
        QTRY_COMPARE(m_relay->heldAnswers(), 1);
        program.store->addTransaction(expense(program.store->activeWalletId(), 3400));

        auto signingOut = program.services.signOut();
        // Time in which a sign-out that did not wait would refuse or wipe, before the held answer
        // is let go.
        QTest::qWait(100);
        m_relay->release();
        QVERIFY(test::await(std::move(signingOut)));
        QVERIFY(!program.store->hasWallet());
        // A cycle that ends late must not write records into the wiped ledger.
        test::await(program.sync.waitUntilIdle());
        QVERIFY(!program.store->hasWallet());
        QCOMPARE(serverTransactions(url(), m_clock, ria).size(), 2);
    }

    // After an expired session the same account keeps its ledger; another
    // account finds it wiped before its first sync, so nothing of the first
    // account reaches the second.
    void anotherAccountStartsFromAnEmptyLedger()
    {
        Program other(url(), m_clock);
        other.signIn(sam, true);
        const QList<Wallet> samsWallets = other.store->wallets();

        Program program(url(), m_clock);
        program.signIn(ria, true);
        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        program.store->addTransaction(expense(program.store->activeWalletId(), 3400));
        program.sync.syncNow();
        test::await(program.sync.waitUntilIdle());

        program.expire();
        QCOMPARE(program.store->allTransactions().size(), 2);
        program.signIn(ria);
        QCOMPARE(program.store->allTransactions().size(), 2);

        // Expiring at once leaves this third expense unpushed, and the sign-in as sam wipes it, so
        // the server still has two for ria.
        program.store->addTransaction(expense(program.store->activeWalletId(), 5600));
        program.expire();
        QCOMPARE(program.store->allTransactions().size(), 3);
        program.signIn(sam);
        QVERIFY(program.store->allTransactions().isEmpty());
        QVERIFY(program.store->wallets() == samsWallets);
        QVERIFY(serverTransactions(url(), m_clock, sam).isEmpty());
        QCOMPARE(serverTransactions(url(), m_clock, ria).size(), 2);
    }

    // The session ends while a cycle waits for its reply, and another account
    // signs in; the old account's reply arrives after the wipe and is dropped.
    void aReplyOfTheOldAccountIsDropped()
    {
        Program program(url(), m_clock);
        program.signIn(sam, true);
        program.expire();
        program.signIn(ria, true);
        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        program.sync.syncNow();
        test::await(program.sync.waitUntilIdle());

        m_relay->holdAnswersTo("/sync");
        program.store->addTransaction(expense(program.store->activeWalletId(), 3400));
        program.sync.syncNow();
        QTRY_COMPARE(m_relay->heldAnswers(), 1);
        program.expire();
        // Only the status is awaited: the relay still holds answers to /sync, so a wait for the
        // first sync would not end here. The answer held since before belongs to ria and is
        // released after the wipe.
        program.auth.login(sam, Program::password);
        QTRY_VERIFY(program.auth.status() == AuthStatus::signedIn);
        QVERIFY(program.store->allTransactions().isEmpty());
        m_relay->release();
        test::await(program.sync.waitUntilIdle());

        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
        QVERIFY(program.store->allTransactions().isEmpty());
        QCOMPARE(program.store->wallets().size(), 1);
        QVERIFY(serverTransactions(url(), m_clock, sam).isEmpty());
        QCOMPARE(serverTransactions(url(), m_clock, ria).size(), 2);
    }

    // Whoever listens to the wipe may end the new session at once; sync then
    // stays stopped.
    void aSessionThatEndsDuringTheWipeDoesNotSync()
    {
        Program program(url(), m_clock);
        program.signIn(sam, true);
        program.expire();
        program.signIn(ria, true);
        program.expire();

        bool ended = false;
        connect(program.store.get(), &FinanceStore::changed, this, [&] {
            // The wipe itself changes the store and so runs this slot. The flag is set before the
            // session ends, so a further change that follows from the end does not end it again.
            if (!std::exchange(ended, true))
                program.api.onSessionExpired();
        });
        QSignalSpy syncChanged(&program.sync, &SyncService::changed);
        test::await(program.auth.login(sam, Program::password));
        QVERIFY(ended);
        QVERIFY(program.auth.status() == AuthStatus::signedOut);
        QVERIFY(!program.store->hasWallet());
        // Only the stop of the ended session.
        QCOMPARE(syncChanged.size(), 1);
        test::await(program.sync.syncNow());
        QCOMPARE(syncChanged.size(), 1);
        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
    }

    void deletingTheAccountWipesOnlyOnceTheServerAgreed()
    {
        Program program(url(), m_clock);
        program.signIn(ria, true);
        program.store->addTransaction(expense(program.store->activeWalletId(), 1200));
        // await hands the service's exception on to the caller. QFAIL leaves the test if none
        // comes, so the checks below run only after a refusal.
        try {
            test::await(program.services.deleteAccount(QStringLiteral("wrong")));
            QFAIL("A wrong password deleted the account");
        } catch (const ApiException &error) {
            QCOMPARE(error.code(), QStringLiteral("wrong_password"));
        }
        QVERIFY(program.auth.status() == AuthStatus::signedIn);
        QCOMPARE(program.store->allTransactions().size(), 1);

        test::await(program.services.deleteAccount(Program::password));
        QVERIFY(program.auth.status() == AuthStatus::signedOut);
        QVERIFY(!program.store->hasWallet());
        QVERIFY(!program.secrets.contains(ownerKey));
        QCOMPARE(toString(program.sync.state()), toString(SyncState::idle));
    }
};

QTEST_GUILESS_MAIN(TestAppServices)
#include "test_app_services.moc"
