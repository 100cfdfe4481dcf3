/*
 * Works out how much of the current local month's money is left and how much that is per remaining
 * day. One pass over the transactions sums the month's spending, in total, today and by category,
 * and the income of this month and the three before. The limit then comes from the total budget,
 * else from the category budgets added up, else from income, and that choice also decides which
 * spending counts against it. Status and heads-ups compare these sums with a straight-line
 * projection to the month's end.
 */
#include "features/finance/safe_to_spend.h"

#include "features/finance/ledger_rules.h"
#include "features/finance/period_range.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace tallyn {

namespace {

// Room for the products of two amounts that the heads-up order compares, which could exceed 64
// bits.
__extension__ typedef __int128 Wide;

} // namespace

std::optional<SafeToSpend> computeSafeToSpend(std::span<const Budget> budgets, const QDateTime &now,
    const std::optional<Budget> &totalBudget, std::span<const Transaction> transactions)
{
    const QDate today = now.toLocalTime().date();
    const int daysInMonth = today.daysInMonth();
    const int dayOfMonth = today.day();
    const PeriodRange month = PeriodRange::monthRange(today.year(), today.month());
    const PeriodRange todayRange = PeriodRange::days(today, today);
    // In January the month numbers passed are 0, -1 and -2, so monthRange has to carry them into
    // the year before.
    const std::array<PeriodRange, 3> previousMonths {
        PeriodRange::monthRange(today.year(), today.month() - 1),
        PeriodRange::monthRange(today.year(), today.month() - 2),
        PeriodRange::monthRange(today.year(), today.month() - 3),
    };

    qint64 monthSpent = 0;
    qint64 spentToday = 0;
    qint64 monthIncome = 0;
    std::array<qint64, 3> previousIncome {};
    QHash<QString, qint64> spentByCategory;
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted())
            continue;
        const Instant at = transaction.occurredAt();
        if (month.contains(at)) {
            if (transaction.type() == TransactionType::income) {
                monthIncome += transaction.amountMinor();
                continue;
            }
            // Expenses count, refunds give back; investments are no spending.
            if (ledger::isInvestmentCategory(transaction.categoryId()))
                continue;
            // Income has left the loop body above, so what is no expense here is a refund: an
            // expense of 500 and a refund of 200 leave 300 spent.
            const qint64 spent = transaction.type() == TransactionType::expense ? transaction.amountMinor()
                                                                                : -transaction.amountMinor();
            monthSpent += spent;
            spentByCategory[transaction.categoryId()] += spent;
            if (todayRange.contains(at))
                spentToday += spent;
        } else if (transaction.type() == TransactionType::income) {
            for (size_t i = 0; i < previousMonths.size(); ++i) {
                if (previousMonths[i].contains(at))
                    previousIncome[i] += transaction.amountMinor();
            }
        }
    }

    QList<Budget> categoryBudgets;
    for (const Budget &budget : budgets) {
        if (!budget.deleted() && budget.monthlyLimitMinor() >= 1)
            categoryBudgets.append(budget);
    }
    const bool haveTotal = totalBudget && !totalBudget->deleted() && totalBudget->monthlyLimitMinor() >= 1;

    SafeToSpend result;
    qint64 spent = monthSpent;
    if (haveTotal) {
        result.basis = SpendBasis::total;
        result.limit = totalBudget->monthlyLimitMinor();
    } else if (!categoryBudgets.isEmpty()) {
        result.basis = SpendBasis::budgets;
        // A set, so that a category with two budgets adds both limits but has its spending counted
        // once.
        QSet<QString> categories;
        for (const Budget &budget : categoryBudgets) {
            result.limit += budget.monthlyLimitMinor();
            categories.insert(budget.categoryId());
        }
        spent = 0;
        for (const QString &categoryId : categories)
            spent += spentByCategory.value(categoryId);
    } else {
        result.basis = SpendBasis::income;
        qint64 sum = 0;
        int months = 0;
        for (const qint64 income : previousIncome) {
            if (income > 0) {
                sum += income;
                ++months;
            }
        }
        // Months without income do not lower the usual income; this month's
        // income raises it once it is larger.
        result.limit = months > 0 ? std::max(ledger::divideRounded(sum, months), monthIncome) : monthIncome;
        // The one way to no result: no usable budget and no positive income to take a limit from.
        if (result.limit < 1)
            return std::nullopt;
    }

    // Today counts as a day left, so the divisor below is at least 1 even on the month's last day.
    result.daysLeft = daysInMonth - dayOfMonth + 1;
    result.spentToday = spentToday;
    result.remaining = result.limit - spent;
    result.perDay = result.remaining >= 1 ? result.remaining / result.daysLeft : 0;
    // Assumes spending goes on at the pace so far: 200 spent by day 10 of 30 projects to 600,
    // which is tight against a limit of 500 although 300 remain.
    const qint64 projected = ledger::divideRounded(spent * daysInMonth, dayOfMonth);
    if (result.remaining < 0)
        result.status = SpendStatus::over;
    else if (result.limit < projected)
        result.status = SpendStatus::tight;
    else
        result.status = SpendStatus::good;

    if (result.basis != SpendBasis::income) {
        for (const Budget &budget : categoryBudgets) {
            const qint64 categorySpent = spentByCategory.value(budget.categoryId());
            const qint64 limit = budget.monthlyLimitMinor();
            const qint64 categoryProjected = ledger::divideRounded(categorySpent * daysInMonth, dayOfMonth);
            if (categorySpent >= limit)
                continue;
            // In the first four days a single purchase would be scaled up too far: 100 on day 2 of
            // 30 projects to 1500.
            const bool projectedOver = dayOfMonth >= 5 && categoryProjected > limit;
            // At least 70 % of the budget used with more than 3 days to go.
            const bool mostlyUsed = Wide(categorySpent) * 10 >= Wide(limit) * 7 && result.daysLeft > 3;
            if (projectedOver || mostlyUsed)
                result.headsUps.append(CategoryHeadsUp {budget.categoryId(), categorySpent, limit, categoryProjected});
        }
        std::stable_sort(
            result.headsUps.begin(), result.headsUps.end(), [](const CategoryHeadsUp &a, const CategoryHeadsUp &b) {
                // Largest used share first, cross-multiplied instead of divided: 80 of 100
                // precedes 150 of 200, as 80 * 200 > 150 * 100. This holds because budgets with a
                // limit below 1 were left out above.
                return Wide(a.spent) * b.limit > Wide(b.spent) * a.limit;
            });
    }
    return result;
}

} // namespace tallyn
