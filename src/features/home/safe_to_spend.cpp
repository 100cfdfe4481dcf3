/*
 * Works out how much of a monthly amount is left per day and which budgeted categories run ahead.
 * One pass over the transactions gathers the month's spending, today's share of it, spending by
 * category, and the income of this month and the three before. The limit then comes from the first
 * basis that applies, and status, daily amount and heads-ups follow from limit and spending. Sums
 * stay in WideMinor and are clamped only when they enter the result.
 */
#include "features/home/safe_to_spend.h"

#include "analytics/ledger_rules.h"
#include "analytics/period_range.h"
#include "base/money/currencies.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace tallyn {

namespace {

// The amounts carry no currency test here: figures show within the widest
// money cap.
constexpr qint64 cap = Currencies::widestMaxMinor;

} // namespace

std::optional<SafeToSpend> computeSafeToSpend(std::span<const Budget> budgets, const QDateTime &now,
    const std::optional<Budget> &totalBudget, std::span<const Transaction> transactions)
{
    // Every range and day count below comes from this one local date, so they cannot disagree
    // around midnight.
    const QDate today = now.toLocalTime().date();
    const int daysInMonth = today.daysInMonth();
    const int dayOfMonth = today.day();
    const PeriodRange month = PeriodRange::monthRange(today.year(), today.month());
    const PeriodRange todayRange = PeriodRange::days(today, today);
    // In January the month numbers are 0, -1 and -2, so this relies on PeriodRange::monthRange
    // carrying them into the year before.
    const std::array<PeriodRange, 3> previousMonths {
        PeriodRange::monthRange(today.year(), today.month() - 1),
        PeriodRange::monthRange(today.year(), today.month() - 2),
        PeriodRange::monthRange(today.year(), today.month() - 3),
    };

    WideMinor monthSpent = 0;
    WideMinor spentToday = 0;
    WideMinor monthIncome = 0;
    std::array<WideMinor, 3> previousIncome {};
    QHash<QString, WideMinor> spentByCategory;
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
            const WideMinor amount = transaction.amountMinor();
            // A refund larger than the expenses makes the sum negative, which later raises the
            // remaining amount above the limit.
            const WideMinor spent = transaction.type() == TransactionType::expense ? amount : -amount;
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
        // A limit below 1 counts as no budget; this also keeps a zero limit out of the share
        // comparison and the heads-up percentage.
        if (!budget.deleted() && budget.monthlyLimitMinor() >= 1)
            categoryBudgets.append(budget);
    }
    const bool haveTotal = totalBudget && !totalBudget->deleted() && totalBudget->monthlyLimitMinor() >= 1;

    SafeToSpend result;
    WideMinor limit = 0;
    WideMinor spent = monthSpent;
    if (haveTotal) {
        result.basis = SpendBasis::total;
        limit = totalBudget->monthlyLimitMinor();
    } else if (!categoryBudgets.isEmpty()) {
        result.basis = SpendBasis::budgets;
        QSet<QString> categories;
        // Limits add up per budget, while the set makes each category's spending count once even
        // if two budgets name it. Spending in categories without a budget is left out on this
        // basis.
        for (const Budget &budget : categoryBudgets) {
            limit += budget.monthlyLimitMinor();
            categories.insert(budget.categoryId());
        }
        spent = 0;
        for (const QString &categoryId : categories)
            spent += spentByCategory.value(categoryId);
    } else {
        result.basis = SpendBasis::income;
        WideMinor sum = 0;
        int months = 0;
        for (const WideMinor income : previousIncome) {
            if (income > 0) {
                sum += income;
                ++months;
            }
        }
        // Months without income do not lower the usual income; this month's
        // income raises it once it is larger.
        limit = months > 0 ? std::max(ledger::divideRounded(sum, months), monthIncome) : monthIncome;
        // Only the income basis can end without a result, as both budget bases have a limit of at
        // least 1.
        if (limit < 1)
            return std::nullopt;
    }

    // Today counts, so the last day of the month gives 1 and the division for perDay never meets a
    // zero.
    result.daysLeft = daysInMonth - dayOfMonth + 1;
    const WideMinor remaining = limit - spent;
    // Spending so far is stretched evenly over the month: 1000 by the 10th of a 30-day month
    // projects to 3000. With a limit of 2500 that is tight, although 1500 remains.
    const WideMinor projected = ledger::divideRounded(spent * daysInMonth, dayOfMonth);
    if (remaining < 0)
        result.status = SpendStatus::over;
    else if (limit < projected)
        result.status = SpendStatus::tight;
    else
        result.status = SpendStatus::good;
    result.limit = clampedMinor(limit, cap);
    result.remaining = clampedMinor(remaining, cap);
    // The division rounds down, so spending perDay on each remaining day never exceeds what
    // remains: 1000 over 3 days gives 333.
    result.perDay = remaining >= 1 ? clampedMinor(remaining / result.daysLeft, cap) : 0;
    result.spentToday = clampedMinor(spentToday, cap);

    if (result.basis != SpendBasis::income) {
        // A heads-up's spending lies between 0 and its limit, so the shares
        // compare exactly as products.
        struct Share {
            CategoryHeadsUp headsUp;
            WideMinor spent;
            WideMinor limit;
        };
        std::vector<Share> shares;
        for (const Budget &budget : categoryBudgets) {
            const WideMinor categorySpent = spentByCategory.value(budget.categoryId());
            const WideMinor categoryLimit = budget.monthlyLimitMinor();
            const WideMinor categoryProjected = ledger::divideRounded(categorySpent * daysInMonth, dayOfMonth);
            // A category that has reached its limit gets no heads-up, since these warn ahead of
            // the limit.
            if (categorySpent >= categoryLimit)
                continue;
            // No projection counts before the 5th, when a single purchase weighs too much: 200 on
            // the 1st of a 30-day month would project to 6000.
            const bool projectedOver = dayOfMonth >= 5 && categoryProjected > categoryLimit;
            // At least 70 % of the budget used with more than 3 days to go.
            const bool mostlyUsed = categorySpent * 10 >= categoryLimit * 7 && result.daysLeft > 3;
            if (projectedOver || mostlyUsed) {
                shares.push_back({CategoryHeadsUp {budget.categoryId(), clampedMinor(categorySpent, cap),
                                      clampedMinor(categoryLimit, cap), clampedMinor(categoryProjected, cap)},
                    categorySpent, categoryLimit});
            }
        }
        // Cross-multiplying avoids rounding: 80 of 100 comes before 150 of 200, as 80 * 200 =
        // 16000 is more than 150 * 100 = 15000. Equal shares keep the order of the budgets.
        std::stable_sort(shares.begin(), shares.end(),
            [](const Share &a, const Share &b) { return a.spent * b.limit > b.spent * a.limit; });
        for (const Share &share : shares)
            result.headsUps.append(share.headsUp);
    }
    return result;
}

} // namespace tallyn
