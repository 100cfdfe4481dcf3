#pragma once

#include "ledger/transaction.h"

#include <QString>

namespace tallyn {

// What the one-line transaction row writes: the payee, the line under it
// ("Food & dining · Oct 12 3:45 PM": the category's label, the local
// month-and-day and the time), and the amount with its sign in the
// transaction's own currency ("−₹450.00" for an expense, "+₹99.00" for an
// income or a refund). An unknown category reads as "other"; a currency code
// outside the table is written as Money::display writes it.
struct TransactionRowTexts {
    QString payee;
    QString detail;
    QString amount;

    friend bool operator==(const TransactionRowTexts &, const TransactionRowTexts &) = default;
};

TransactionRowTexts transactionRowTexts(const Transaction &transaction);

// The amount as the row shows it: negative for an expense.
qint64 signedAmount(const Transaction &transaction);

} // namespace tallyn
