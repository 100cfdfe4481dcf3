#pragma once

#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <span>

// Short sentences about the current month for the home screen: its pace
// against last month, the category that grew or shrank most against the same
// days of last month, days without spending, the most frequent payee, and
// how much of the month's income is left.
namespace tallyn {

// How an insight is marked: in the income, warning or primary colour.
enum class InsightTone { good, warning, info };

struct Insight {
    // The icon's name (Material, rounded set).
    QString icon;
    QString text;
    InsightTone tone = InsightTone::info;

    friend bool operator==(const Insight &, const Insight &) = default;
};

// The insights of now's month in rule order, from the transactions of the
// currency (others are passed over); empty when no rule applies.
QList<Insight> buildInsights(const QString &currency, const QDateTime &now, std::span<const Transaction> transactions);

} // namespace tallyn
