/*
 * Computes the figures and finished texts of the budgets page in one pass over a store, for a
 * given month and today's date. The month's transactions are summed up first, and the spending per
 * category from that summary then feeds the budgeted sum and the cards. The total's texts compare
 * the net spending and the sum of category limits with the total limit, so both must be known
 * before them. The result is a plain value that the caller can keep after the store changes.
 */
#include "features/budgets/budgets_month.h"

#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "base/date_patterns.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "ledger/category.h"
#include "ledger/finance_store.h"

namespace tallyn {

namespace {

// A category without an entry in the totals has spent nothing, so callers need no separate test
// for it.
qint64 spendingOf(const CategoryTotals &totals, const QString &categoryId)
{
    for (const auto &[id, amount] : totals) {
        if (id == categoryId)
            return amount;
    }
    return 0;
}

// Gives the gap without a sign, because the card's text says in words whether it is over or left.
qint64 distance(qint64 a, qint64 b)
{
    return a > b ? a - b : b - a;
}

CategoryBudgetCard cardOf(
    const Category &category, const std::optional<Budget> &budget, qint64 spent, const QString &currency)
{
    CategoryBudgetCard card;
    card.categoryId = category.id;
    card.label = category.label;
    card.icon = category.icon;
    card.color = category.color;
    // A missing budget and a limit of 0 are treated alike from here on: no status, no fraction and
    // the no-limit line.
    const qint64 limit = budget ? budget->monthlyLimitMinor() : 0;
    card.monthOnly = budget && budget->month().has_value();
    card.status = budgetStatus(spent, limit, true);
    card.hasLimit = limit != 0;
    if (card.hasLimit) {
        // The limit is not 0 here, so the division is defined. Spending 5,500 against 5,000 gives
        // 1.1 and a detail ending in "500 over", with the amounts in the currency's format.
        card.fraction = double(spent) / double(limit);
        card.detail = Money::display(spent, currency) + QStringLiteral(" of ") + Money::display(limit, currency)
            + QStringLiteral(" \u00b7 ") + Money::display(distance(limit, spent), currency)
            + (limit < spent ? QStringLiteral(" over") : QStringLiteral(" left"));
    } else {
        // Only spending of exactly 0 gets the invitation to add a limit; other amounts, including
        // a negative net after refunds, are shown.
        card.detail = spent == 0 ? QStringLiteral("No limit set \u00b7 tap to add one")
                                 : Money::display(spent, currency) + QStringLiteral(" spent \u00b7 no limit set");
    }
    return card;
}

} // namespace

BudgetsMonth BudgetsMonth::build(const FinanceStore &store, QDate month, QDate today)
{
    BudgetsMonth result;
    const QString currency = store.baseCurrency();
    result.currency = currency;
    result.editable = Currencies::find(currency) != nullptr;
    result.isThisMonth = month.year() == today.year() && month.month() == today.month();
    result.monthName = date_patterns::formatSkeleton(month, u"yMMMM");
    result.monthShortName = date_patterns::formatSkeleton(month, u"yMMM");

    const QList<Transaction> transactions = store.transactions();
    const PeriodRange range = PeriodRange::monthRange(month.year(), month.month());
    // Only the transactions inside the month's range reach the summary, so the net spending and
    // the category amounts cover the same period.
    const LedgerSummary summary = LedgerSummary::build(currency, range, transactionsIn(transactions, range));
    const CategoryTotals &byCategory = summary.byCategory();
    result.spent = summary.netSpend();

    const QList<Budget> budgets = store.budgetsIn(month);
    for (const Budget &budget : budgets) {
        // Limits are added up for the budgets in force, and beside them only the spending of those
        // same categories. With limits of 3,000 and 2,000, spending of 1,500 and 1,000 there and
        // 700 in a category without a budget, allocated is 5,000 and budgeted 2,500; the 700
        // counts in spent alone.
        result.allocated += budget.monthlyLimitMinor();
        result.budgeted += spendingOf(byCategory, budget.categoryId());
    }
    const qint64 spent = result.spent;
    const qint64 allocated = result.allocated;

    result.total = store.totalBudgetIn(month);
    if (result.total) {
        const qint64 limit = result.total->monthlyLimitMinor();
        result.totalMonthOnly = result.total->month().has_value();
        // The total passes false for the category flag, so it gets no status at half of its limit.
        result.totalStatus = budgetStatus(spent, limit, false);
        result.totalFraction = limit > 0 ? double(spent) / double(limit) : 0;
        result.totalOfText = QStringLiteral("of ") + Money::display(limit, currency);
        const QString leftPhrase
            = result.isThisMonth ? QStringLiteral("left this month") : QStringLiteral("left in ") + result.monthName;
        // Testing which side is larger keeps both differences from going negative. Spending equal
        // to the limit takes the second branch and reads as 0 left.
        result.totalRemainderText = spent > limit
            ? Money::display(spent - limit, currency) + QStringLiteral(" over the total")
            : Money::display(limit - spent, currency) + QLatin1Char(' ') + leftPhrase;
        // Tested before the texts, so the "not allocated" amount is never negative: 7,500 given
        // out of 10,000 leaves 2,500.
        result.allocationOver = allocated > limit;
        if (result.allocationOver)
            result.allocationText = QStringLiteral("Category budgets add up to ") + Money::display(allocated, currency)
                + QStringLiteral(", more than the total. Lower some of them.");
        else if (allocated != 0)
            result.allocationText = Money::display(allocated, currency) + QStringLiteral(" given to categories \u00b7 ")
                + Money::display(limit - allocated, currency) + QStringLiteral(" not allocated");
        else
            result.allocationText = QStringLiteral("No category budgets yet. They are optional.");
    }

    result.showSoFar = !budgets.isEmpty() && !result.total;
    result.soFarOfText = QStringLiteral("of ") + Money::displayCompact(allocated, currency);
    // Divides the budgeted categories' spending, not the month's whole spending, by their limits;
    // with the sums above, 2,500 / 5,000 = 0.5.
    result.soFarFraction = allocated > 0 ? double(result.budgeted) / double(allocated) : 0;

    result.totalHelper = allocated < 1
        ? QStringLiteral("Category budgets are optional. If you add them later they can never add up to more than "
                         "this. Leave empty to remove.")
        : QStringLiteral("At least ") + Money::display(allocated, currency)
            + QStringLiteral(", which your category budgets already add up to. Leave empty to remove.");

    for (const Category &category : Categories::all()) {
        // Investment categories get no card. The others are appended in table order, whether or
        // not they have a budget.
        if (category.isInvestment)
            continue;
        std::optional<Budget> budget;
        for (const Budget &candidate : budgets) {
            // The loop runs to the end, so if two budgets named the same category, the later one
            // would be shown.
            if (candidate.categoryId() == category.id)
                budget = candidate;
        }
        result.cards.append(cardOf(category, budget, spendingOf(byCategory, category.id), currency));
    }
    return result;
}

} // namespace tallyn
