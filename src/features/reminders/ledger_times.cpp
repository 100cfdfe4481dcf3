/*
 * Wraps the store in a callable that holds it through a QPointer, so it can outlive the store, and
 * copies the times out afresh at each call.
 */
#include "features/reminders/ledger_times.h"

#include "ledger/finance_store.h"

#include <QPointer>

namespace tallyn {

TransactionTimes transactionTimesOf(FinanceStore *store)
{
    return [store = QPointer<FinanceStore>(store)] {
        QList<Instant> times;
        if (!store)
            return times;
        const QList<Transaction> transactions = store->allTransactions();
        times.reserve(transactions.size());
        for (const Transaction &transaction : transactions)
            times.append(transaction.occurredAt());
        return times;
    };
}

} // namespace tallyn
