#pragma once

#include "ledger/budget.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace tallyn {

// Where the monthly amount comes from.
enum class SpendBasis {
    total, // the overall monthly budget
    budgets, // the sum of the category budgets
    income, // the usual monthly income
};

enum class SpendStatus {
    good,
    tight, // on course to spend more than the monthly amount
    over, // already spent more than it
};

// A budgeted category running ahead of its budget.
struct CategoryHeadsUp {
    QString categoryId;
    qint64 spent = 0; // net spending this month
    qint64 limit = 0; // its monthly budget
    qint64 projected = 0; // spending projected to the end of the month
};

// What can be spent per day for the rest of the calendar month.
struct SafeToSpend {
    qint64 perDay = 0;
    // The monthly amount minus what counts as spent (negative when over).
    qint64 remaining = 0;
    // Days from today to the end of the month, today included.
    int daysLeft = 0;
    // Net spending of today outside the investment categories.
    qint64 spentToday = 0;
    SpendBasis basis = SpendBasis::total;
    SpendStatus status = SpendStatus::good;
    // The monthly amount.
    qint64 limit = 0;
    // Highest share of budget used first; only with a budget basis.
    QList<CategoryHeadsUp> headsUps;
};

// The monthly amount is the overall budget, else the sum of the category
// budgets, else the usual monthly income; none when there is none of these.
// `budgets` are the category budgets and `totalBudget` the overall budget
// that apply this month; `transactions` the active wallet's, summed as they
// are. Sums are exact; a figure past the money cap shows as the widest cap
// (Currencies::widestMaxMinor) or its negative, never wrapped.
std::optional<SafeToSpend> computeSafeToSpend(std::span<const Budget> budgets, const QDateTime &now,
    const std::optional<Budget> &totalBudget, std::span<const Transaction> transactions);

} // namespace tallyn
