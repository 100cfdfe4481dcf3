/*
 * Runs two clients, a phone and a laptop, on one account and one server, and passes a single
 * transaction between them. The steps await syncNow on one client at a time, so the order matters:
 * the phone writes and syncs first, then the laptop syncs and is checked. Both share one clock,
 * which moves a second before the delete and another before the undo, so the three writes happen
 * at distinct, increasing times.
 */
#include "features/transactions/transaction_sheet.h"
#include "features/transactions/transaction_writes.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/fixed_clock.h"
#include "support/program.h"
#include "ui/widgets/toast.h"

#include <QTest>

#include <memory>

using namespace tallyn;
using test::await;
using test::Program;

namespace {

const QString ria = QStringLiteral("ria@example.org");
const QString id = QStringLiteral("3f1c2a9e-6b4d-4e8f-9a21-7c5d0e8b4f10");

} // namespace

// The undoable delete against the local account server: the deletion is
// pushed (and its tombstone dropped) before "Undo", which must still bring
// the transaction back on every device.
class TestTransactionDeleteSync : public QObject {
    Q_OBJECT

private slots:
    void undoAfterTheDeletionWasPushedReachesTheOtherDevice()
    {
        test::DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        test::FixedClock clock(QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC));

        Program phone(server.baseUrl(), clock);
        phone.signIn(ria, true);
        phone.store->addTransaction(
            Transaction(id, phone.store->activeWalletId(), TransactionType::expense, 45000, QStringLiteral("INR"),
                QStringLiteral("food"), QStringLiteral("Cafe"), *Instant::parseIso(u"2025-03-15T08:00:00Z")));
        await(phone.sync.syncNow());

        Program laptop(server.baseUrl(), clock);
        laptop.signIn(ria);
        QVERIFY(laptop.store->liveTransaction(id));

        ToastController toasts;
        clock.advanceMsecs(1000);
        QVERIFY(deleteTransactionWithUndo(&toasts, *phone.store, *phone.store->liveTransaction(id)));
        await(phone.sync.syncNow());
        // The id is gone from the known ids too, so the phone keeps no tombstone. A missing live
        // transaction alone would not show that.
        QVERIFY(!phone.store->knownTransactionIds().contains(id));
        await(laptop.sync.syncNow());
        QVERIFY(!laptop.store->liveTransaction(id));

        clock.advanceMsecs(1000);
        QVERIFY(toasts.isShown());
        toasts.triggerAction();
        QVERIFY(phone.store->liveTransaction(id));
        // The undo has to count as a new local change, or the next sync would have nothing to
        // carry to the laptop.
        QVERIFY(phone.store->hasPendingChanges());
        await(phone.sync.syncNow());
        QVERIFY(!phone.store->hasPendingChanges());

        await(laptop.sync.syncNow());
        const std::optional<Transaction> back = laptop.store->liveTransaction(id);
        QVERIFY(back);
        QCOMPARE(back->merchant(), QStringLiteral("Cafe"));
        QCOMPARE(back->amountMinor(), qint64(45000));
    }
};

QTEST_MAIN(TestTransactionDeleteSync)
#include "test_transaction_delete_sync.moc"
