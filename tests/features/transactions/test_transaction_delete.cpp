/*
 * Checks the deletion of a transaction with Undo: deleteTransactionWithUndo() removes the record
 * from the store and shows a toast, and triggerAction() on that toast carries out the Undo. The
 * store tests load one rent record into a new StoreFixture, delete it, and look at what Undo
 * leaves in the store. They differ in what happens around the deletion: nothing more, a finished
 * push, a wipe of the ledger, or an earlier change to the record. The fixture's clock moves only
 * by hand, which keeps the time stamps predictable.
 */
#include "features/transactions/transaction_form_rules.h"
#include "features/transactions/transaction_sheet.h"
#include "support/store_fixture.h"
#include "ui/widgets/toast.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Every call builds an equal record with the same identifier, so a test can pass a copy that knows
// nothing of later changes in the store. The amount is in minor units: 1500000 paisa are 15000
// rupees.
Transaction rent()
{
    return Transaction(QStringLiteral("rent"), QStringLiteral("w1"), TransactionType::expense, 1500000,
        QStringLiteral("INR"), QStringLiteral("housing"), QStringLiteral("Rent"), at("2025-03-01T09:30:00Z"),
        QStringLiteral("March"), at("2025-03-01T09:30:00Z"), at("2025-03-01T09:30:00Z"));
}

const Transaction *findLive(const QList<Transaction> &live, const QString &id)
{
    for (const Transaction &t : live) {
        if (t.id() == id)
            return &t;
    }
    return nullptr;
}

} // namespace

class TestTransactionDelete : public QObject {
    Q_OBJECT

private slots:
    void texts()
    {
        // U+2068 and U+2069 isolate the name from the text around it, so a name written from right
        // to left cannot reorder the sentence or its quotation marks.
        QCOMPARE(transaction_form::deleteQuestion(QStringLiteral("Rent")),
            QStringLiteral("\"\u2068Rent\u2069\" will be removed. You can undo this briefly."));
        // Markup in a name goes into the message unchanged. Whoever displays the text has to treat
        // it as plain text.
        QCOMPARE(transaction_form::deletedMessage(QStringLiteral("<b>Rent</b>")),
            QStringLiteral("Deleted \"\u2068<b>Rent</b>\u2069\""));
    }

    // Undo while the tombstone is kept makes the record live again, stamped
    // after its deletion, so the next sync pushes it.
    void undoWithTheTombstoneKept()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {rent()});
        FinanceStore &store = f.load();
        ToastController toasts;
        deleteTransactionWithUndo(&toasts, store, rent());
        QVERIFY(store.transactions().isEmpty());
        QVERIFY(toasts.isShown());
        QCOMPARE(toasts.message(), QStringLiteral("Deleted \"\u2068Rent\u2069\""));
        QCOMPARE(toasts.actionLabel(), QStringLiteral("Undo"));
        QCOMPARE(toasts.displayMs(), 5000);
        QCOMPARE(toasts.kindName(), QStringLiteral("info"));
        QCOMPARE(toasts.icon(), QStringLiteral("delete_rounded"));

        f.clock.advanceMsecs(1000);
        toasts.triggerAction();
        const Transaction *back = findLive(store.transactions(), QStringLiteral("rent"));
        QVERIFY(back);
        QCOMPARE(back->amountMinor(), 1500000);
        QCOMPARE(back->note(), QStringLiteral("March"));
        QVERIFY(*back->updatedAt() > at("2025-03-15T12:00:00Z"));
        QVERIFY(store.hasPendingChanges());
        QCOMPARE(f.hookCalls, 2);
    }

    // A push that drops the tombstone does not stop Undo: the record is added
    // again under its identifier.
    void undoAfterThePushDroppedTheTombstone()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {rent()});
        FinanceStore &store = f.load();
        ToastController toasts;
        deleteTransactionWithUndo(&toasts, store, rent());
        f.clock.advanceMsecs(1000);
        // Plays a successful sync without a server: the push is built and then confirmed by its
        // stamp. After the confirmation the store no longer knows the identifier.
        const SyncPush push = store.buildPush();
        store.markPushed(push.stamp);
        QVERIFY(!store.knownTransactionIds().contains(QStringLiteral("rent")));

        f.clock.advanceMsecs(1000);
        toasts.triggerAction();
        const QList<Transaction> live = store.transactions();
        QCOMPARE(live.size(), 1);
        QCOMPARE(live.first().id(), QStringLiteral("rent"));
        QCOMPARE(live.first().merchant(), QStringLiteral("Rent"));
        // The restored record has to be newer than the confirmed push, so that it counts as a
        // change still to be sent.
        QVERIFY(*live.first().updatedAt() > push.stamp);
        QVERIFY(store.hasPendingChanges());
    }

    // After a sign-out wiped the ledger, the old account's record stays out.
    void undoAfterAWipeDoesNothing()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {rent()});
        FinanceStore &store = f.load();
        ToastController toasts;
        deleteTransactionWithUndo(&toasts, store, rent());
        store.resetLocal();
        // The new wallet makes the wiped ledger usable again, so Undo meets a working ledger and
        // not just an empty store.
        store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        // Asking also resets the answer. This call uses up the commits of the steps before, so the
        // last check speaks of the Undo alone.
        QVERIFY(f.commitsSinceLastAsked());
        toasts.triggerAction();
        QVERIFY(store.allTransactions().isEmpty());
        QVERIFY(!store.knownTransactionIds().contains(QStringLiteral("rent")));
        QVERIFY(!f.commitsSinceLastAsked());
    }

    // The deletion takes the record as stored when it runs: one deleted
    // meanwhile is left alone without a toast, and Undo brings back the
    // stored version, not the one the list showed.
    void actsOnTheRecordAsStored()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {rent()});
        FinanceStore &store = f.load();
        f.clock.advanceMsecs(1000);
        // The store now holds 1600000, while rent() still says 1500000. The amount after Undo
        // therefore shows which of the two versions was brought back.
        store.updateTransaction(rent().copyWith(rent().occurredAt(), {.amountMinor = 1600000}));
        ToastController toasts;
        deleteTransactionWithUndo(&toasts, store, rent());
        QCOMPARE(toasts.message(), QStringLiteral("Deleted \"\u2068Rent\u2069\""));
        toasts.triggerAction();
        QCOMPARE(store.transactions().first().amountMinor(), 1600000);

        // Deleted directly in the store, without a toast. The check that follows uses up this
        // commit, so the last one can show that the second deletion wrote nothing.
        store.deleteTransaction(QStringLiteral("rent"));
        QVERIFY(f.commitsSinceLastAsked());
        // A separate controller that has not shown anything yet, so isShown() cannot be true
        // because of the first toast.
        ToastController later;
        deleteTransactionWithUndo(&later, store, rent());
        QVERIFY(!later.isShown());
        QVERIFY(!f.commitsSinceLastAsked());
    }
};

QTEST_MAIN(TestTransactionDelete)

#include "test_transaction_delete.moc"
