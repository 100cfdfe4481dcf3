/*
 * Exercises the exchange of records with a server: buildPush gathers what changed since the last
 * push, markPushed settles what that push carried, and applyPull merges incoming records by update
 * time. The stamp of a push links the first two, so it must be handed back to markPushed
 * unchanged. Deletions travel as tombstones, and records of a deleted wallet are deleted along
 * with it, whichever arrives first. Tests set up the fixture before load(), then compare the push
 * body, the written preferences and the hook and commit counters.
 */
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Lists the ids under one key of the push body, such as u"goals", in the order they would be sent.
QStringList pushedIds(const SyncPush &push, const char16_t *kind)
{
    QStringList ids;
    // Held in a local so that it outlives the loop: before C++23 a range-for keeps alive only the
    // final result of its range expression, not the temporaries that result may point into.
    const JsonObject body = push.body();
    for (const JsonValue &record : body[kind].toArray())
        ids.append(record.toObject()[u"id"].toString());
    return ids;
}

QStringList idsOfAll(const QList<Transaction> &transactions)
{
    QStringList ids;
    for (const Transaction &transaction : transactions)
        ids.append(transaction.id());
    return ids;
}

} // namespace

// Each test has a fixture of its own. The default update time of the fixture's records lies before
// the fixture's last push, so a record is pending only if a test gives it a later time or changes
// it through the store.
class TestFinanceStoreSync : public QObject {
    Q_OBJECT

private slots:
    void withNothingChangedThePushIsEmpty()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t1")}, {budget("w1", "total", 100)}, {goal("g1")});
        FinanceStore &store = f.load();
        QVERIFY(!store.hasPendingChanges());
        const SyncPush first = store.buildPush();
        // All four kinds are present even when empty, and in this order; the comparison is byte
        // for byte.
        QCOMPARE(json::write(JsonValue(first.body())),
            QByteArray(R"({"wallets":[],"transactions":[],"budgets":[],"goals":[]})"));
        QCOMPARE(first.stamp, at("2025-03-15T12:00:00Z"));
        // Two pushes built in a row never share a stamp, so a change can be placed clearly before
        // or after either of them.
        QVERIFY(store.buildPush().stamp > first.stamp);
        // Building a push changes nothing and commits nothing.
        QCOMPARE(f.commitsSinceLastAsked(), 0);
    }

    void aPushCarriesEveryPendingRecordInStoredOrder()
    {
        StoreFixture f;
        // w2's time, 2 February, is after the last push, so it is pending without any edit; w1 has
        // the default time and is not.
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1, at("2025-02-02T00:00:00Z"))},
            {transaction("t1"), transaction("t2")}, {budget("w1", "food", 100, QStringLiteral("2025-03"))},
            {goal("g1")});
        FinanceStore &store = f.load();
        store.addTransaction(transaction("t3"));
        store.deleteTransaction(QStringLiteral("t1"));
        store.setBudget(budget("w1", "food", 0, QStringLiteral("2025-03")));
        store.addToGoal(QStringLiteral("g1"), 5);
        store.applyPull({}, {transaction("t4", "w1", 1, "2025-03-01T00:00:00Z", std::nullopt)}, {}, {}, std::nullopt);

        QVERIFY(store.hasPendingChanges());
        const SyncPush push = store.buildPush();
        // Of the transactions, t2 is untouched since the last push and stays out, while the
        // deleted t1 keeps its place ahead of the new t3.
        QCOMPARE(pushedIds(push, u"wallets"), QStringList {"w2"});
        // A record without an update time (t4, as pulled) is never pending.
        QCOMPARE(pushedIds(push, u"transactions"), QStringList({"t1", "t3"}));
        // A one-month budget has its month as a third part of the id, which keeps it apart from
        // the repeating budget w1:food.
        QCOMPARE(
            push.body()[u"budgets"].toArray().at(0).toObject()[u"id"].toString(), QStringLiteral("w1:food:2025-03"));
        QCOMPARE(pushedIds(push, u"goals"), QStringList {"g1"});
        QCOMPARE(push.body()[u"transactions"].toArray().at(0).toObject()[u"deleted"], JsonValue(true));
    }

    // What changes while the request is under way is stamped after the push
    // and survives markPushed: a deletion stays a tombstone, an edit stays pending.
    void markPushedForgetsOnlyWhatThePushCarried()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1)}, {transaction("t1"), transaction("t2")});
        FinanceStore &store = f.load();
        store.deleteTransaction(QStringLiteral("t1"));
        const SyncPush push = store.buildPush();
        QCOMPARE(pushedIds(push, u"transactions"), QStringList {"t1"});

        store.deleteTransaction(QStringLiteral("t2"));
        store.updateWallet(QStringLiteral("w2"), QStringLiteral("Renamed"), 3);
        // Clears both counters, so that the checks below see markPushed alone; reading the commit
        // count also resets it.
        f.hookCalls = 0;
        f.commitsSinceLastAsked();
        store.markPushed(push.stamp);
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        // The hook runs for local changes. Recording a finished push writes to the preferences but
        // gives nothing new to send.
        QCOMPARE(f.hookCalls, 0);
        QCOMPARE(store.lastPushAt(), push.stamp);
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.lastPushAt")), push.stamp.toIsoString());

        // Known ids include tombstones still waiting to be pushed. t1's was carried by the push
        // and is dropped; t2 was deleted after the stamp and must stay, or the server would never
        // hear of it.
        QCOMPARE(store.knownTransactionIds(), QSet<QString> {QStringLiteral("t2")});
        QVERIFY(store.hasPendingChanges());
        const SyncPush next = store.buildPush();
        QCOMPARE(pushedIds(next, u"transactions"), QStringList {"t2"});
        QCOMPARE(pushedIds(next, u"wallets"), QStringList {"w2"});
        // The second push carried t2's tombstone and the renamed wallet, so now nothing is pending
        // and no transaction id is left.
        store.markPushed(next.stamp);
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.knownTransactionIds().isEmpty());
    }

    void applyPullKeepsTheNewerRecord_data()
    {
        // The local t1 has the amount 100 and the time 2025-01-01T00:00:00Z, the incoming copy
        // 999. An expected 100 therefore means the local record won, 999 the incoming one.
        QTest::addColumn<QString>("incomingTime");
        QTest::addColumn<bool>("incomingDeleted");
        QTest::addColumn<qint64>("expectedAmount");
        QTest::addColumn<bool>("expectedLive");
        // The server's copy breaks a tie: it is what every other device holds.
        QTest::newRow("same time takes the server's") << "2025-01-01T00:00:00Z" << false << qint64(999) << true;
        QTest::newRow("earlier keeps local") << "2024-12-31T00:00:00Z" << false << qint64(100) << true;
        // One millisecond is enough to win, so times must keep their milliseconds on the way
        // through JSON.
        QTest::newRow("later replaces") << "2025-01-01T00:00:00.001Z" << false << qint64(999) << true;
        QTest::newRow("later tombstone deletes") << "2025-01-01T00:00:00.001Z" << true << qint64(999) << false;
        QTest::newRow("no update time keeps local") << "" << false << qint64(100) << true;
    }
    void applyPullKeepsTheNewerRecord()
    {
        QFETCH(QString, incomingTime);
        QFETCH(bool, incomingDeleted);
        QFETCH(qint64, expectedAmount);
        QFETCH(bool, expectedLive);
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t0"), transaction("t1", "w1", 100), transaction("t9")});
        FinanceStore &store = f.load();
        const std::optional<Instant> time = incomingTime.isEmpty() ? std::nullopt : Instant::parseIso(incomingTime);
        store.applyPull(
            {}, {transaction("t1", "w1", 999, "2025-03-01T09:30:00Z", time, incomingDeleted)}, {}, {}, std::nullopt);
        // A plain merge does not run the hook: what came from the server is no local change. It is
        // still committed once, even in the rows where the local record wins.
        QCOMPARE(f.hookCalls, 0);
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        // Replaced in place: the stored order stays t0, t1, t9.
        const JsonArray stored
            = json::parseArray(f.preferences.text(QStringLiteral("tallyn.transactions.v2")).toUtf8());
        // Holds for the tombstone row too: the deleted t1 stays in the stored list with its new
        // contents and is only left out of the live count, which drops from 3 to 2.
        QCOMPARE(stored.size(), size_t(3));
        QCOMPARE(stored[1].toObject()[u"id"].toString(), QStringLiteral("t1"));
        QCOMPARE(stored[1].toObject()[u"amountMinor"].toInteger(), expectedAmount);
        QCOMPARE(store.transactionCountFor(QStringLiteral("w1")), expectedLive ? 3 : 2);
    }

    void applyPullAddsUnknownLiveRecordsOnly()
    {
        StoreFixture f;
        f.store({wallet("w1", "Cash", "INR", 0, at("2025-01-01T00:00:00Z"), true)},
            {transaction("t1", "w1", 100, "2025-03-01T00:00:00Z", at("2025-01-01T00:00:00Z"), true)});
        FinanceStore &store = f.load();
        // Covers three cases at once: w1 and t1 are newer than their local tombstones, w2, t2 and
        // g1 are unknown and live, and ghost is an unknown tombstone, which is not kept because
        // there is nothing here to delete.
        store.applyPull({wallet("w1", "Back", "INR", 0, at("2025-01-02T00:00:00Z")), wallet("w2", "New")},
            {transaction("t2"), transaction("ghost", "w2", 1, "2025-03-01T00:00:00Z", at("2025-03-01T00:00:00Z"), true),
                transaction("t1", "w1", 100, "2025-03-01T00:00:00Z", at("2025-01-03T00:00:00Z"))},
            {}, {goal("g1", "w2")}, QStringLiteral("c2"));
        // A newer live record brings a local tombstone back to life.
        QCOMPARE(store.wallets().size(), 2);
        QCOMPARE(store.wallets().first().name(), QStringLiteral("Back"));
        QCOMPARE(store.knownTransactionIds(), QSet<QString>({QStringLiteral("t1"), QStringLiteral("t2")}));
        // g1 arrived together with its wallet w2. It is kept, so the wallets of a pull have to
        // count before its other records are judged.
        QCOMPARE(store.goalById(QStringLiteral("g1"))->walletId(), QStringLiteral("w2"));
        QCOMPARE(store.syncCursor(), QStringLiteral("c2"));
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.syncCursor")), QStringLiteral("c2"));

        // A pull without a cursor leaves the old one in place; clearing it would lose the point
        // reached in the sync.
        store.applyPull({}, {}, {}, {}, std::nullopt);
        QCOMPARE(store.syncCursor(), QStringLiteral("c2"));
        store.applyPull({}, {}, {}, {}, QStringLiteral("c3"));
        QCOMPARE(store.syncCursor(), QStringLiteral("c3"));
    }

    // A pulled copy equal to the stored one in time and contents is the
    // stored one: it does not count as news.
    void aTieWithTheSameContentsChangesNothing()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t1", "w1", 100)});
        FinanceStore &store = f.load();
        // Both copies carry the default time. The server's copy wins the tie, but since it is
        // equal the stored record stays as it was and nothing becomes pending.
        store.applyPull({wallet("w1")}, {transaction("t1", "w1", 100)}, {}, {}, std::nullopt);
        QCOMPARE(store.allTransactions().first(), transaction("t1", "w1", 100));
        QVERIFY(!store.hasPendingChanges());
    }

    // Live records of a deleted wallet would be in no wallet: shown nowhere,
    // yet counted by whatever reads every transaction. Whether the wallet's
    // deletion arrives or the record does, the record is deleted, stamped
    // and pushed like a local deletion.
    void recordsOfADeletedWalletAreDeleted_data()
    {
        QTest::addColumn<bool>("walletDeletedHere");
        QTest::newRow("the wallet's deletion arrives") << false;
        QTest::newRow("records arrive for a deleted wallet") << true;
    }
    void recordsOfADeletedWalletAreDeleted()
    {
        QFETCH(bool, walletDeletedHere);
        StoreFixture f;
        // Deleted on 10 March, after the last push and before the fixture's clock, so a fresh
        // stamp on the wallet's records falls after this time.
        const Wallet trip = wallet("w2", "Trip", "INR", 1, at("2025-03-10T00:00:00Z"), true);
        // t1 is the live record to be deleted, t2 belongs to the wallet that stays, and t3 is a
        // tombstone already and must not be stamped again.
        const QList<Transaction> spent {transaction("t1", "w2"), transaction("t2", "w1"),
            transaction("t3", "w2", 5, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), true)};
        const QList<Budget> limits {budget("w2", "food", 100), budget("w1", "food", 100)};
        const QList<Goal> goals {goal("g1", "w2"), goal("g2", "w1")};
        if (walletDeletedHere)
            f.store({wallet("w1"), trip});
        else
            f.store({wallet("w1"), wallet("w2", "Trip", "INR", 1)}, spent, limits, goals);
        FinanceStore &store = f.load();
        if (walletDeletedHere)
            store.applyPull({}, spent, limits, goals, std::nullopt);
        else
            store.applyPull({trip}, {}, {}, {}, std::nullopt);

        // Unlike a plain merge, this one runs the hook: the store made deletions of its own, and
        // they have to be sent.
        QCOMPARE(f.hookCalls, 1);
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        QCOMPARE(idsOfAll(store.allTransactions()), QStringList {"t2"});
        QVERIFY(!store.goalById(QStringLiteral("g1")));
        QVERIFY(store.goalById(QStringLiteral("g2")));
        const SyncPush push = store.buildPush();
        // One new stamp, after the wallet's deletion.
        const JsonArray deletedTransactions = push.body()[u"transactions"].toArray();
        // Only t1. A tombstone that was there before, t3, keeps its old time of 1 January and is
        // not pending.
        QCOMPARE(deletedTransactions.size(), size_t(1));
        const JsonObject deleted = deletedTransactions[0].toObject();
        QCOMPARE(deleted[u"id"].toString(), QStringLiteral("t1"));
        QCOMPARE(deleted[u"deleted"], JsonValue(true));
        const JsonValue stamp = deleted[u"updatedAt"];
        // With its own time of 1 January t1 would count as pushed long ago, and its deletion would
        // not go out. The new stamp is what makes it pending.
        QVERIFY(*Instant::parseIso(stamp.toString()) > at("2025-03-10T00:00:00Z"));
        QCOMPARE(push.body()[u"budgets"].toArray().size(), size_t(1));
        QCOMPARE(push.body()[u"budgets"].toArray()[0].toObject()[u"walletId"].toString(), QStringLiteral("w2"));
        // The same stamp on the transaction, the budget and the goal shows that one pass deleted
        // them all.
        QCOMPARE(push.body()[u"budgets"].toArray()[0].toObject()[u"updatedAt"], stamp);
        QCOMPARE(pushedIds(push, u"goals"), QStringList {"g1"});
        QCOMPARE(push.body()[u"goals"].toArray()[0].toObject()[u"updatedAt"], stamp);
    }

    // The store keeps knowing which wallets are gone once their deletion
    // has been pushed, across a restart too, whether it deleted the wallet
    // itself or learned of it from a pull: records that another device adds
    // to the wallet and pushes later are deleted as they arrive.
    void recordsPulledLongAfterTheirWalletsDeletionAreDeleted_data()
    {
        QTest::addColumn<bool>("deletedHere");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("deleted here") << true << false;
        QTest::newRow("deleted here, then a restart") << true << true;
        QTest::newRow("deletion pulled, wallet never held") << false << false;
        QTest::newRow("deletion pulled, then a restart") << false << true;
    }
    // Deletes or pulls the deletion of w2, pushes it, perhaps reloads, and then pulls records for
    // w2. It fails if the wallet's tombstone is dropped once pushed, as those of transactions are.
    void recordsPulledLongAfterTheirWalletsDeletionAreDeleted()
    {
        QFETCH(bool, deletedHere);
        QFETCH(bool, restarted);
        StoreFixture f;
        if (deletedHere)
            f.store({wallet("w1"), wallet("w2", "Trip", "INR", 1)});
        else
            f.store({wallet("w1")});
        // A pointer rather than a reference, because a restart makes it point to the newly loaded
        // store.
        FinanceStore *store = &f.load();
        if (deletedHere)
            QVERIFY(store->deleteWallet(QStringLiteral("w2")));
        else
            store->applyPull(
                {wallet("w2", "Trip", "INR", 1, at("2025-03-10T00:00:00Z"), true)}, {}, {}, {}, QStringLiteral("c1"));
        // Settles the wallet's deletion, so that whatever the last push of the test holds comes
        // from the pull that follows.
        store->markPushed(store->buildPush().stamp);
        QVERIFY(!store->hasPendingChanges());
        // Loads again from the same preferences, so only what was written there survives.
        if (restarted)
            store = &f.load();
        f.hookCalls = 0;

        store->applyPull({}, {transaction("t1", "w2"), transaction("t2", "w1")}, {budget("w2", "food", 100)},
            {goal("g1", "w2")}, QStringLiteral("c2"));
        QCOMPARE(idsOfAll(store->allTransactions()), QStringList {"t2"});
        QCOMPARE(store->budgetCountFor(QStringLiteral("w2")), 0);
        QVERIFY(!store->goalById(QStringLiteral("g1")));
        QCOMPARE(store->wallets().size(), 1);
        // The deletions go to the server like any local one; the wallet's
        // tombstone, pushed already, does not go again.
        QCOMPARE(f.hookCalls, 1);
        const SyncPush push = store->buildPush();
        QCOMPARE(pushedIds(push, u"wallets"), QStringList());
        QCOMPARE(pushedIds(push, u"transactions"), QStringList {"t1"});
        QCOMPARE(pushedIds(push, u"goals"), QStringList {"g1"});
        QCOMPARE(push.body()[u"budgets"].toArray().size(), size_t(1));
        // The size checks come first for a reason: QCOMPARE leaves the test function on failure,
        // so index 0 is reached only when each list has a record.
        for (const char16_t *kind : {u"transactions", u"budgets", u"goals"})
            QCOMPARE(push.body()[kind].toArray()[0].toObject()[u"deleted"], JsonValue(true));
    }

    // The kept tombstone still takes part in the merge: a copy of the wallet
    // newer than its deletion brings it back with what is added to it, an
    // older one (sent before the deletion) changes nothing.
    void aPulledWalletMeetsItsKeptTombstone_data()
    {
        QTest::addColumn<QString>("copyTime");
        QTest::addColumn<bool>("live");
        QTest::newRow("newer than the deletion") << "2026-01-01T00:00:00Z" << true;
        QTest::newRow("older than the deletion") << "2025-03-01T00:00:00Z" << false;
    }
    // The local deletion is stamped by the fixture's clock, in March 2025. A copy from 2026 is
    // newer and revives the wallet; one from 1 March is older and loses to the tombstone.
    void aPulledWalletMeetsItsKeptTombstone()
    {
        QFETCH(QString, copyTime);
        QFETCH(bool, live);
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Trip", "INR", 1)});
        FinanceStore &store = f.load();
        QVERIFY(store.deleteWallet(QStringLiteral("w2")));
        store.markPushed(store.buildPush().stamp);
        f.hookCalls = 0;
        const Instant time = *Instant::parseIso(copyTime);
        store.applyPull({wallet("w2", "Trip again", "INR", 1, time)},
            {transaction("t1", "w2", 100, "2025-03-01T09:30:00Z", time)}, {}, {}, std::nullopt);
        QCOMPARE(store.wallets().size(), live ? 2 : 1);
        QCOMPARE(store.transactionCountFor(QStringLiteral("w2")), live ? 1 : 0);
        // When the wallet stays deleted, the transaction that came with it is deleted by the
        // store, which runs the hook once. When the wallet comes back, the pull is a plain merge
        // and the hook stays quiet.
        QCOMPARE(f.hookCalls, live ? 0 : 1);
    }

    void aPulledBudgetIsMatchedByItsDerivedId()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {}, {budget("w1", "food", 100)});
        FinanceStore &store = f.load();
        // The "id" it was sent with is never read.
        JsonObject sent = budget("w1", "food", 700, std::nullopt, false, "INR", at("2025-02-05T00:00:00Z")).toJson();
        // The category says food while the id says travel. Matching by the sent id would add a
        // second budget; matching by the derived w1:food replaces the 100 with 700.
        sent.insert(QStringLiteral("id"), QStringLiteral("w1:travel"));
        store.applyPull({}, {}, {Budget::fromJson(sent)}, {}, std::nullopt);
        QCOMPARE(store.budgetsIn(QDate(2025, 3, 1)).size(), 1);
        QCOMPARE(store.budgetForIn(QStringLiteral("food"), QDate(2025, 3, 1))->monthlyLimitMinor(), 700);
        // Pulled with a time after the last push, it goes back with the next push.
        QVERIFY(store.hasPendingChanges());
    }

    // Merged records keep the server's update times; a local edit made after
    // one of them must be stamped later, whatever the system clock says.
    void theClockMovesPastPulledTimes()
    {
        StoreFixture f("2025-03-15T12:00:00Z");
        f.store({wallet("w1")});
        FinanceStore &store = f.load();
        store.applyPull({}, {transaction("t1", "w1", 100, "2025-03-01T00:00:00Z", at("2026-01-01T00:00:00Z"))}, {}, {},
            std::nullopt);
        // The record passed in has the default time, which the store replaces. A stamp taken from
        // the clock alone would be in March 2025, older than the version being edited, and the
        // pull below would put the amount back to 100.
        store.updateTransaction(transaction("t1", "w1", 200));
        QVERIFY(store.allTransactions().first().updatedAt() > at("2026-01-01T00:00:00Z"));
        // So the server, which keeps the newer record, takes the edit.
        store.applyPull({}, {transaction("t1", "w1", 100, "2025-03-01T00:00:00Z", at("2026-01-01T00:00:00Z"))}, {}, {},
            std::nullopt);
        QCOMPARE(store.allTransactions().first().amountMinor(), 200);
    }

    void resetLocalWipesTheLedgerButKeepsTheTheme()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {transaction("t1")}, {budget("w1", "total", 100)}, {goal("g1")});
        f.preferences.setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("dark"));
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        f.preferences.setText(QStringLiteral("tallyn.syncCursor"), QStringLiteral("c1"));
        FinanceStore &store = f.load();
        // Leaves an unpushed tombstone behind, so that the reset is seen to discard pending work
        // as well.
        store.deleteTransaction(QStringLiteral("t1"));
        // Remembers the latest stamp given out before the reset, for the check at the end.
        const Instant lastStamp = store.buildPush().stamp;
        f.hookCalls = 0;
        f.commitsSinceLastAsked();

        store.resetLocal();
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        // Wiping is not a change to send: had it run the hook or left tombstones, the next sync
        // could delete the data on the server too.
        QCOMPARE(f.hookCalls, 0);
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.wallets().isEmpty());
        QVERIFY(store.knownTransactionIds().isEmpty());
        QCOMPARE(store.themeMode(), ThemeMode::dark);
        QCOMPARE(store.syncCursor(), std::nullopt);
        // A default Instant is the start of 1970, so whatever is stamped after the reset counts as
        // pending.
        QCOMPARE(store.lastPushAt(), Instant());
        // The lists are written out empty, while the active wallet and the cursor are removed
        // altogether, which reads back as "none".
        for (const char *key : {"tallyn.wallets.v2", "tallyn.transactions.v2", "tallyn.budgets.v2", "tallyn.goals.v1"})
            QCOMPARE(f.preferences.text(QString::fromLatin1(key)), QStringLiteral("[]"));
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.lastPushAt")), QStringLiteral("1970-01-01T00:00:00.000Z"));
        QVERIFY(!f.preferences.contains(QStringLiteral("tallyn.activeWallet")));
        QVERIFY(!f.preferences.contains(QStringLiteral("tallyn.syncCursor")));
        QCOMPARE(f.preferences.text(QStringLiteral("tallyn.themeMode")), QStringLiteral("dark"));
        // The clock is not reset: the next stamp still follows the last one.
        QVERIFY(store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR")).updatedAt() > lastStamp);
    }
};

// Provides main() without a GUI; the .moc include after it supplies the meta-object code for the
// class above.
QTEST_GUILESS_MAIN(TestFinanceStoreSync)
#include "test_finance_store_sync.moc"
