/*
 * Carries a deletion and its Undo through real syncs between two Program instances, phone and
 * laptop, signed in to the same account on a local server. Each change is made on the phone, which
 * syncs first to push it; then the laptop syncs to pull it. Both devices share one clock, moved on
 * by a second between a change and the sync after it, so that the stamps follow one another.
 */
#include "features/transactions/transaction_sheet.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/fixed_clock.h"
#include "support/program.h"
#include "ui/widgets/toast.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Waits for the requested sync and then until the device is idle, so the caller can look at the
// store right away.
void syncOnce(Program &device)
{
    await(device.sync.syncNow());
    await(device.sync.waitUntilIdle());
}

// Deleted transactions are not in allTransactions(), so false means either deleted or never
// received.
bool holdsLive(const Program &device, const QString &id)
{
    const QList<Transaction> live = device.store->allTransactions();
    return std::any_of(live.cbegin(), live.cend(), [&](const Transaction &t) { return t.id() == id; });
}

} // namespace

// Deleting and bringing back a transaction against the local account server:
// the deletion reaches the other device, and so does the Undo, also after the
// sync has pushed the deletion and dropped its tombstone.
class TestTransactionDeleteDevServer : public QObject {
    Q_OBJECT

private slots:
    void deleteSyncUndoSync()
    {
        DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FixedClock clock(QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC));
        Program phone(server.baseUrl(), clock);
        Program laptop(server.baseUrl(), clock);
        phone.signIn(QStringLiteral("ria@example.org"), true);
        laptop.signIn(QStringLiteral("ria@example.org"), false);

        const Transaction rent(QStringLiteral("6f1c2a9e-4b1d-4c7e-9a55-1f2e3d4c5b6a"), phone.store->activeWalletId(),
            TransactionType::expense, 1500000, QStringLiteral("INR"), QStringLiteral("housing"), QStringLiteral("Rent"),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC)), QStringLiteral("March"));
        phone.store->addTransaction(rent);
        clock.advanceMsecs(1000);
        syncOnce(phone);
        syncOnce(laptop);
        // The laptop has to hold the record first, otherwise its absence after the deletion would
        // prove nothing.
        QVERIFY(holdsLive(laptop, rent.id()));

        ToastController toasts;
        clock.advanceMsecs(1000);
        deleteTransactionWithUndo(&toasts, *phone.store, rent);
        clock.advanceMsecs(1000);
        syncOnce(phone);
        // The pushed deletion has left no trace on the phone, so the Undo below cannot revive a
        // tombstone and has to add the record again.
        QVERIFY(!phone.store->knownTransactionIds().contains(rent.id()));
        syncOnce(laptop);
        QVERIFY(!holdsLive(laptop, rent.id()));

        clock.advanceMsecs(1000);
        toasts.triggerAction();
        // Undo takes effect on the phone at once, before any sync.
        QVERIFY(holdsLive(phone, rent.id()));
        clock.advanceMsecs(1000);
        syncOnce(phone);
        syncOnce(laptop);
        QVERIFY(holdsLive(laptop, rent.id()));
        const QList<Transaction> pulled = laptop.store->allTransactions();
        // Exactly one record: the restored one arrives under its old identifier and not as a
        // second copy.
        QCOMPARE(pulled.size(), 1);
        QCOMPARE(pulled.first().amountMinor(), 1500000);
        QCOMPARE(pulled.first().note(), QStringLiteral("March"));
        // The last sync has sent the Undo, so nothing is left waiting on the phone.
        QVERIFY(!phone.store->hasPendingChanges());
    }
};

QTEST_MAIN(TestTransactionDeleteDevServer)

#include "test_transaction_delete_devserver.moc"
