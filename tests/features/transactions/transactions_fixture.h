#pragma once

#include "ledger/transaction.h"
#include "support/local_time.h"

#include <QString>

// Transactions for the list's tests, each with its own identifier and the
// fields the list reads; times are wall-clock times of the test's zone.
namespace tallyn::test {

struct Entry {
    TransactionType type = TransactionType::expense;
    qint64 amount = 1000;
    QString category = QStringLiteral("food");
    Instant when = at(2025, 3, 7);
    QString payee = QStringLiteral("Cafe");
    QString note {};
    QString currency = QStringLiteral("INR");
    QString id {};
    QString wallet = QStringLiteral("w1");
};

inline Transaction entry(const Entry &e)
{
    static int serial = 0;
    const QString id = e.id.isEmpty() ? QStringLiteral("e%1").arg(++serial, 5, 10, QLatin1Char('0')) : e.id;
    return Transaction(id, e.wallet, e.type, e.amount, e.currency, e.category, e.payee, e.when, e.note);
}

} // namespace tallyn::test
