#pragma once

#include "ledger/transaction.h"
#include "support/local_time.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <limits>

// Small ledgers for the analytics tests.
namespace tallyn::test {

// What a synced amount may be: any 64-bit integer, far past the money cap.
constexpr qint64 int64Limit = std::numeric_limits<qint64>::max();
// The money cap of rupees (999,999,999,999) in paise.
constexpr qint64 rupeeCap = 99'999'999'999'900;

inline Transaction make(TransactionType type, qint64 amount, const QString &category, Instant when,
    const QString &merchant = {}, const QString &currency = QStringLiteral("INR"), const QString &note = {},
    bool deleted = false)
{
    static int serial = 0;
    return Transaction(QStringLiteral("t%1").arg(++serial), QStringLiteral("w1"), type, amount, currency, category,
        merchant, when, note, std::nullopt, std::nullopt, deleted);
}

inline Transaction expense(qint64 amount, const QString &category, Instant when, const QString &merchant = {})
{
    return make(TransactionType::expense, amount, category, when, merchant);
}

inline Transaction income(qint64 amount, const QString &category, Instant when, const QString &merchant = {})
{
    return make(TransactionType::income, amount, category, when, merchant);
}

inline Transaction refund(qint64 amount, const QString &category, Instant when, const QString &merchant = {})
{
    return make(TransactionType::refund, amount, category, when, merchant);
}

} // namespace tallyn::test
