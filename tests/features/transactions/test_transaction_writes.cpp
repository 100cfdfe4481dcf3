/*
 * Checks how storing an edit, deleting and undoing a deletion write to the ledger, with no
 * interface involved. Each test loads a store from its own fixture, brings a transaction into the
 * state it needs and then makes the call in question. What matters is whether the record is live,
 * deleted with its tombstone kept, or deleted with the tombstone dropped by a push. The fixture
 * counts commits and hook calls, and a test clears the counts it checks before the call, so setup
 * writes are not included.
 */
#include "features/transactions/transaction_writes.h"
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Keeps the store's own order, which the undo test compares.
QStringList liveIds(const FinanceStore &store)
{
    QStringList ids;
    for (const Transaction &t : store.allTransactions())
        ids << t.id();
    return ids;
}

// Pushes everything pending, which drops the tombstones.
void pushAll(FinanceStore &store)
{
    // The stamp taken from the push being built tells the store which state counts as sent.
    store.markPushed(store.buildPush().stamp);
}

} // namespace

class TestTransactionWrites : public QObject {
    Q_OBJECT

private slots:
    void anEditReplacesRevivesOrAddsBack_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("live") << "live";
        QTest::newRow("deleted elsewhere, tombstone kept") << "tombstone";
        QTest::newRow("deleted elsewhere, tombstone dropped") << "dropped";
    }
    // An edit begun on a live record has to be kept whatever happened to that record in the
    // meantime, and must not create a second copy.
    void anEditReplacesRevivesOrAddsBack()
    {
        QFETCH(QString, before);
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {transaction("t1"), transaction("t2")});
        FinanceStore &store = fixture.load();
        // A copy taken while t1 is live, standing for what an open form holds; the deletion below
        // does not change it.
        const Transaction opened = store.liveTransaction(QStringLiteral("t1")).value();
        if (before != u"live")
            store.deleteTransaction(QStringLiteral("t1"));
        // The dropped row passes through both conditions: the delete leaves a tombstone, then the
        // push removes it.
        if (before == u"dropped")
            pushAll(store);
        // Asking also restarts the count, so the discarded result clears the commits made by the
        // setup.
        fixture.commitsSinceLastAsked();
        fixture.hookCalls = 0;

        const Transaction edited = opened.copyWith(at("2025-03-15T12:00:00Z"), {.amountMinor = 777, .deleted = false});
        storeEditedTransaction(store, edited);
        QCOMPARE(fixture.commitsSinceLastAsked(), 1);
        QCOMPARE(fixture.hookCalls, 1);
        const std::optional<Transaction> stored = store.liveTransaction(QStringLiteral("t1"));
        QVERIFY(stored);
        QCOMPARE(stored->amountMinor(), qint64(777));
        // Two in every row: t1 was replaced, revived or added back under its own id, next to t2.
        QCOMPARE(liveIds(store).size(), 2);
        // Pending, so the next sync pushes it.
        QVERIFY(store.hasPendingChanges());
    }

    void deleteActsOnTheRecordAsStored()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {transaction("t1")});
        FinanceStore &store = fixture.load();
        // A pull changed the payee while the dialog was open.
        const Transaction pulled
            = store.liveTransaction(QStringLiteral("t1"))
                  ->copyWith(at("2025-03-15T13:00:00Z"), {.merchant = QStringLiteral("Corner Cafe")});
        store.applyPull({}, {pulled}, {}, {}, std::nullopt);
        fixture.commitsSinceLastAsked();

        const std::optional<Transaction> deleted = deleteLiveTransaction(store, QStringLiteral("t1"));
        // The record is looked up by id at the time of the delete, so the result carries the
        // pulled payee and not the one loaded first.
        QCOMPARE(deleted->merchant(), QStringLiteral("Corner Cafe"));
        // The returned value is the record as it was before deletion, which is the form
        // undoDeletion() is given.
        QVERIFY(!deleted->deleted());
        QVERIFY(liveIds(store).isEmpty());
        // The id is still known although nothing is live: the tombstone remains until a push.
        QVERIFY(store.knownTransactionIds().contains(QStringLiteral("t1")));
        QCOMPARE(fixture.commitsSinceLastAsked(), 1);

        // Nothing live any more: nothing deleted, nothing committed.
        QVERIFY(!deleteLiveTransaction(store, QStringLiteral("t1")));
        QVERIFY(!deleteLiveTransaction(store, QStringLiteral("unknown")));
        QCOMPARE(fixture.commitsSinceLastAsked(), 0);
    }

    void undoBringsTheTransactionBack_data()
    {
        QTest::addColumn<bool>("pushedMeanwhile");
        QTest::newRow("tombstone kept") << false;
        QTest::newRow("tombstone dropped by a push") << true;
    }
    void undoBringsTheTransactionBack()
    {
        QFETCH(bool, pushedMeanwhile);
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {transaction("t1"), transaction("t2", "w1", 500, "2025-03-02T09:30:00Z")});
        FinanceStore &store = fixture.load();
        const std::optional<Transaction> deleted = deleteLiveTransaction(store, QStringLiteral("t1"));
        if (pushedMeanwhile) {
            pushAll(store);
            QVERIFY(!store.knownTransactionIds().contains(QStringLiteral("t1")));
        }
        // Lets time pass so that the restored record gets a later update time than the deleted
        // one.
        fixture.clock.advanceMsecs(5000);
        fixture.hookCalls = 0;

        QVERIFY(undoDeletion(store, *deleted));
        const std::optional<Transaction> back = store.liveTransaction(QStringLiteral("t1"));
        QVERIFY(back);
        // Putting the old update time back levels the one field that undo changes, so everything
        // else can be compared in a single step.
        QCOMPARE(back->copyWith(*deleted->updatedAt()), *deleted);
        QVERIFY(*back->updatedAt() > *deleted->updatedAt());
        QCOMPARE(liveIds(store), (QStringList {QStringLiteral("t2"), QStringLiteral("t1")}));
        QCOMPARE(fixture.hookCalls, 1);
        QVERIFY(store.hasPendingChanges());
    }

    // A deletion can be undone only in the ledger it came from; otherwise one account's
    // transaction would turn up in the next one's.
    void undoAfterAWipeAddsNothing()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {transaction("t1")});
        FinanceStore &store = fixture.load();
        const std::optional<Transaction> deleted = deleteLiveTransaction(store, QStringLiteral("t1"));
        // Signed out: the ledger is wiped; the next account gets a wallet.
        store.resetLocal();
        // The new ledger has a wallet, so the refusal does not depend on the ledger being empty.
        store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        // Clears the commits made by the wipe and the new wallet, leaving only what the undo might
        // write.
        fixture.commitsSinceLastAsked();

        QVERIFY(!undoDeletion(store, *deleted));
        QVERIFY(store.knownTransactionIds().isEmpty());
        QCOMPARE(fixture.commitsSinceLastAsked(), 0);
    }
};

// Runs with a core application only, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestTransactionWrites)
#include "test_transaction_writes.moc"
