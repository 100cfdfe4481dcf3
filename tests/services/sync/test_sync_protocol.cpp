#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "ledger/finance_store.h"
#include "services/sync/sync_service.h"
#include "support/await_task.h"
#include "support/fixed_clock.h"
#include "support/json_compare.h"
#include "support/memory_preferences.h"
#include "support/scripted_http_server.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>

using namespace tallyn;
using test::ScriptedHttpServer;
using Response = ScriptedHttpServer::Response;

namespace {

const QByteArray syncPath = "/api/v1/sync";
const QString stalled = QStringLiteral("Sync failed: the server asked for more without moving the sync position");

QByteArray transactionJson(const char *id, const QString &walletId)
{
    const Transaction transaction(QString::fromLatin1(id), walletId, TransactionType::expense, 2500,
        QStringLiteral("INR"), QStringLiteral("food"), QStringLiteral("Cafe"),
        *Instant::parseIso(u"2025-03-01T09:30:00Z"), QString(), std::nullopt,
        *Instant::parseIso(u"2025-03-10T00:00:00Z"));
    return json::write(JsonValue(transaction.toJson()));
}

} // namespace

// The exchange of the sync service with a server that answers as each test
// scripts it: the service's side of "/sync" and what each answer does.
class TestSyncProtocol : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedHttpServer> m_server;
    QList<Response> m_answers;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<test::MemoryPreferences> m_preferences;
    std::unique_ptr<test::FixedClock> m_clock;
    std::unique_ptr<FinanceStore> m_store;
    std::unique_ptr<SyncService> m_sync;
    QString m_walletId;

    // Answers the requests in turn; the last answer repeats.
    void answer(QList<Response> answers) { m_answers = std::move(answers); }
    static Response ok(const QByteArray &body) { return ScriptedHttpServer::json(200, body); }

    QList<QByteArray> syncBodies() const
    {
        QList<QByteArray> bodies;
        for (const auto &request : m_server->requestsTo(syncPath))
            bodies.append(request.body);
        return bodies;
    }

    void syncOnce()
    {
        test::await(m_sync->syncNow());
        test::await(m_sync->waitUntilIdle());
    }

private slots:
    void init()
    {
        m_server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_server->listen());
        m_answers = {ok("{}")};
        m_server->setHandler([this](const ScriptedHttpServer::Request &) {
            return m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first();
        });
        m_network = std::make_unique<QNetworkAccessManager>();
        m_api = std::make_unique<ApiClient>(*m_network, m_server->origin() + QStringLiteral("/api/v1"),
            []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; });
        m_api->setTokens(QStringLiteral("access"), QStringLiteral("refresh"));
        m_preferences = std::make_unique<test::MemoryPreferences>();
        m_clock = std::make_unique<test::FixedClock>(QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC));
        m_store = FinanceStore::load(*m_preferences, *m_clock);
        // With a wallet in the ledger, no cycle adds the default one.
        m_walletId = m_store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR")).id();
        SyncTimings timings;
        timings.period = std::chrono::hours(1);
        timings.debounce = std::chrono::hours(1);
        m_sync = std::make_unique<SyncService>(*m_api, *m_store, *m_clock, timings);
    }

    void cleanup()
    {
        if (m_sync)
            test::await(m_sync->waitUntilIdle());
        m_sync.reset();
        m_store.reset();
        m_api.reset();
        m_network.reset();
        m_server.reset();
    }

    // The first request pushes and pulls; the later ones of the same cycle
    // carry the cursor alone.
    void laterRequestsCarryTheCursorAlone()
    {
        answer({ok(R"({"cursor":"c1","hasMore":true})"),
            ok(R"({"transactions":[)" + transactionJson("t1", m_walletId) + R"(],"cursor":"c2","hasMore":false})")});
        m_sync->start();
        test::await(m_sync->waitUntilIdle());

        const QList<QByteArray> bodies = syncBodies();
        QCOMPARE(bodies.size(), 2);
        const JsonObject first = json::parseObject(bodies[0]);
        QStringList keys;
        for (const auto &member : first.members())
            keys.append(member.first);
        QCOMPARE(keys, QStringList({"since", "wallets", "transactions", "budgets", "goals"}));
        QVERIFY(first[u"since"].isNull());
        QCOMPARE(first[u"wallets"].toArray().at(0).toObject()[u"id"].toString(), m_walletId);
        QCOMPARE(bodies[1], QByteArray(R"({"since":"c1"})"));

        QCOMPARE(m_store->syncCursor(), QStringLiteral("c2"));
        QCOMPARE(m_store->allTransactions().size(), 1);
        QVERIFY(!m_store->hasPendingChanges());
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
        QVERIFY(m_sync->lastSyncedAt());
    }

    // The push's JSON is made on a worker of the global pool, not on this
    // thread: while every thread of the pool is busy, the push waits and
    // this thread goes on (a request made after it is answered first); once
    // a thread is free, the push goes out whole.
    void thePushIsEncodedOnAWorker()
    {
        const QString walletId = m_walletId;
        QThreadPool &pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        QSemaphore busy;
        QSemaphore held;
        for (int i = 0; i < threads; ++i) {
            pool.start([&busy, &held] {
                held.release();
                busy.acquire();
            });
        }
        held.acquire(threads);
        const auto freeThePool = qScopeGuard([&] {
            busy.release(threads);
            pool.waitForDone();
        });

        m_sync->start();
        test::await(m_api->get(QStringLiteral("/me")));
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().at(0).path, QByteArray("/api/v1/me"));
        QCOMPARE(toString(m_sync->state()), toString(SyncState::syncing));

        busy.release(threads);
        test::await(m_sync->waitUntilIdle());
        const QList<QByteArray> bodies = syncBodies();
        QCOMPARE(bodies.size(), 1);
        const JsonObject pushed = json::parseObject(bodies[0]);
        QVERIFY(pushed[u"since"].isNull());
        QCOMPARE(pushed[u"wallets"].toArray().size(), size_t(1));
        QCOMPARE(pushed[u"wallets"].toArray().at(0).toObject()[u"id"].toString(), walletId);
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
        QVERIFY(!m_store->hasPendingChanges());
    }

    // Marking a push and merging its reply each make every screen read the
    // ledger again: the event loop turns between the two (a timer started
    // as the push is marked fires before the reply is merged), so a frame
    // can be drawn in between.
    void theEventLoopTurnsBetweenMarkingAPushAndMergingItsReply()
    {
        answer({ok(R"({"transactions":[)" + transactionJson("t1", m_walletId) + R"(],"cursor":"c1"})")});
        QTimer turned;
        turned.setSingleShot(true);
        std::optional<bool> mergedByThen;
        connect(&turned, &QTimer::timeout, this,
            [&] { mergedByThen = m_store->liveTransaction(QStringLiteral("t1")).has_value(); });
        const QMetaObject::Connection marked = connect(m_store.get(), &FinanceStore::changed, this, [&] {
            if (m_store->lastPushAt() != Instant() && !turned.isActive() && !mergedByThen)
                turned.start(0);
        });
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        disconnect(marked);
        QCOMPARE(mergedByThen, std::optional<bool>(false));
        QVERIFY(m_store->liveTransaction(QStringLiteral("t1")));
        QCOMPARE(m_store->syncCursor(), QStringLiteral("c1"));
    }

    void onlyTrueAsksForMore_data()
    {
        QTest::addColumn<QByteArray>("hasMore");
        QTest::newRow("one") << QByteArray("1");
        QTest::newRow("text") << QByteArray(R"("true")");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("false") << QByteArray("false");
    }

    void onlyTrueAsksForMore()
    {
        QFETCH(QByteArray, hasMore);
        answer({ok(R"({"cursor":"c1","hasMore":)" + hasMore + "}"), ok(R"({"cursor":"c2"})")});
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(syncBodies().size(), 1);
        QCOMPARE(m_store->syncCursor(), QStringLiteral("c1"));
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
    }

    // A server that asks for more without moving the cursor would be asked
    // the same question forever.
    void askingForMoreWithoutMovingTheCursorFails_data()
    {
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<int>("requests");
        QTest::newRow("no cursor") << QList<QByteArray> {R"({"hasMore":true})"} << 1;
        QTest::newRow("null cursor") << QList<QByteArray> {R"({"cursor":null,"hasMore":true})"} << 1;
        QTest::newRow("same cursor") << QList<QByteArray> {R"({"cursor":"c1","hasMore":true})"} << 2;
    }

    void askingForMoreWithoutMovingTheCursorFails()
    {
        QFETCH(QList<QByteArray>, replies);
        QFETCH(int, requests);
        QList<Response> answers;
        for (const QByteArray &reply : replies)
            answers.append(ok(reply));
        answer(answers);
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(syncBodies().size(), requests);
        QCOMPARE(toString(m_sync->state()), toString(SyncState::error));
        QCOMPARE(m_sync->lastError(), stalled);
        // What came before the stall was taken in.
        QVERIFY(!m_store->hasPendingChanges());
    }

    void theListsOfAReplyAreReadStrictly()
    {
        // Anything but a list reads as no records.
        answer({ok(R"({"wallets":"none","goals":{},"cursor":"c1"})")});
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
        QCOMPARE(m_store->wallets().size(), 1);

        // An element that is not a record fails the cycle, after the push was
        // marked.
        m_store->addTransaction(Transaction::fromJson(json::parseObject(transactionJson("t1", m_walletId))));
        answer({ok(R"({"transactions":[5],"cursor":"c2"})")});
        syncOnce();
        QCOMPARE(toString(m_sync->state()), toString(SyncState::error));
        QVERIFY(m_sync->lastError()->startsWith(QStringLiteral("Sync failed: ")));
        QVERIFY(!m_store->hasPendingChanges());
        QCOMPARE(m_store->syncCursor(), QStringLiteral("c1"));

        answer({ok(R"({"wallets":[{"id":"w2","name":"Card"}]})")});
        syncOnce();
        QCOMPARE(toString(m_sync->state()), toString(SyncState::error));
        QVERIFY(m_sync->lastError()->startsWith(QStringLiteral("Sync failed: ")));
        QCOMPARE(m_store->wallets().size(), 1);
    }

    // An answer without its object was lost on the way, not empty: the cycle
    // fails as offline, and the next one pushes and pulls it all again.
    void aSuccessWithoutItsObjectIsNoAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(R"({"transactions":[{"id":"t9",)");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void aSuccessWithoutItsObjectIsNoAnswer()
    {
        QFETCH(QByteArray, body);
        answer({ok(body)});
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(toString(m_sync->state()), toString(SyncState::offline));
        QCOMPARE(m_sync->lastError(), QStringLiteral("Can’t reach the server. Check your connection."));
        QCOMPARE(m_sync->lastSyncedAt(), std::nullopt);
        QVERIFY(m_store->hasPendingChanges());

        answer({ok(R"({"cursor":"c1"})")});
        syncOnce();
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
        const QList<QByteArray> bodies = syncBodies();
        QCOMPARE(bodies.size(), 2);
        QCOMPARE(bodies[1], bodies[0]);
        QVERIFY(!m_store->hasPendingChanges());
        QCOMPARE(m_store->syncCursor(), QStringLiteral("c1"));
    }

    void failuresReportTheirMessage_data()
    {
        // Prompt answers get a limit that a loaded machine keeps; the late one
        // comes well after its short limit.
        QTest::addColumn<Response>("failure");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<SyncState>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << ScriptedHttpServer::json(
            500, R"({"error":{"code":"boom","message":"The ledger is being moved."}})")
                                      << 10000 << SyncState::error << QStringLiteral("The ledger is being moved.");
        QTest::newRow("no error object") << ScriptedHttpServer::json(503, "Unavailable") << 10000 << SyncState::error
                                         << QStringLiteral("Something went wrong. Please try again.");
        Response late = ok("{}");
        late.headDelayMs = 3000;
        QTest::newRow("time limit") << late << 400 << SyncState::offline
                                    << QStringLiteral("The server took too long to respond.");
    }

    void failuresReportTheirMessage()
    {
        QFETCH(Response, failure);
        QFETCH(int, limitMs);
        QFETCH(SyncState, state);
        QFETCH(QString, message);
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        const std::optional<QDateTime> synced = m_sync->lastSyncedAt();
        QCOMPARE(synced, Instant::fromMicros(m_clock->nowMicros()).toLocal());

        m_clock->advanceMsecs(60000);
        m_api->setTimeLimit(std::chrono::milliseconds(limitMs));
        answer({failure});
        m_store->addTransaction(Transaction::fromJson(json::parseObject(transactionJson("t1", m_walletId))));
        syncOnce();
        QCOMPARE(toString(m_sync->state()), toString(state));
        QCOMPARE(m_sync->lastError(), message);
        QCOMPARE(m_sync->lastSyncedAt(), synced);
        QVERIFY(m_store->hasPendingChanges());

        // stop() clears all three and tells the screens.
        QSignalSpy changed(m_sync.get(), &SyncService::changed);
        m_sync->stop();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
        QCOMPARE(m_sync->lastError(), std::nullopt);
        QCOMPARE(m_sync->lastSyncedAt(), std::nullopt);
    }

    // However many calls arrive during a cycle, exactly one more follows it,
    // in the same run.
    void callsDuringACycleAskForOneMore()
    {
        QSignalSpy changed(m_sync.get(), &SyncService::changed);
        test::await(m_sync->syncNow());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(syncBodies().size(), 0);

        Response slow = ok(R"({"cursor":"c1"})");
        slow.headDelayMs = 300;
        answer({slow});
        m_sync->start();
        QCOMPARE(toString(m_sync->state()), toString(SyncState::syncing));
        for (int i = 0; i < 3; ++i)
            test::await(m_sync->syncNow());
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(syncBodies().size(), 2);
        // Syncing once, then the outcome: the state stayed syncing in between.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
    }

    void rejectedItemsAreLogged()
    {
        const QByteArray rejected = R"([{"kind":"transaction","id":"t9","reason":"unknown_wallet"},{"kind":"goal"}])";
        answer({ok(R"({"cursor":"c1","rejected":)" + rejected + "}")});
        QTest::ignoreMessage(QtDebugMsg, "Sync: server rejected 2 item(s): " + rejected);
        m_sync->start();
        test::await(m_sync->waitUntilIdle());
        QCOMPARE(toString(m_sync->state()), toString(SyncState::idle));
    }
};

QTEST_GUILESS_MAIN(TestSyncProtocol)
#include "test_sync_protocol.moc"
