/*
 * Works out everything the dashboard shows from one set of inputs, in a single pass without state
 * between calls. The transactions are cut to a date range and summed in one currency again and
 * again: for the selected period, for each glance tile and for the current month. The hero card
 * and the category split follow the selected period, whereas budgets and safe to spend stay on the
 * current month whatever is selected. The helpers above build() turn sums into lines and chart
 * series.
 */
#include "features/home/dashboard_figures.h"

#include "analytics/period_selection_texts.h"
#include "base/date_patterns.h"
#include "base/money/money.h"
#include "features/home/home_rules.h"
#include "features/wallets/wallet_palette.h"
#include "ledger/category.h"

#include <algorithm>

namespace tallyn {

namespace {

constexpr int trendMonths = 6;
constexpr qsizetype recentCount = 5;
// computeSafeToSpend reads the month of now and the three before it.
constexpr int safeToSpendMonthsBefore = 3;

// The span from the start of the month `monthsBefore` months before now's
// to the end of now's month.
PeriodRange monthsUpTo(const QDateTime &now, int monthsBefore)
{
    // Early in the year the month number falls below 1: in February with monthsBefore 5,
    // monthRange gets -3 and the current year. The span relies on it carrying such numbers into
    // the year before.
    const QDate today = now.date();
    return PeriodRange(PeriodRange::monthRange(today.year(), today.month() - monthsBefore).start(),
        PeriodRange::monthRange(today.year(), today.month()).end());
}

LedgerSummary summaryOf(const QString &currency, const PeriodRange &range, std::span<const Transaction> newestFirst)
{
    return LedgerSummary::build(currency, range, transactionsIn(newestFirst, range));
}

// A category without an entry in the totals had no spending in the range, so its budget line
// starts from 0.
qint64 spendingOf(const CategoryTotals &totals, const QString &categoryId)
{
    for (const auto &[id, amount] : totals) {
        if (id == categoryId)
            return amount;
    }
    return 0;
}

// Nothing is converted: spent must already be in the budget's currency, in which both amounts are
// written. The ratio is not capped, so 1500 of 1000 gives 1.5 and an overrun stays visible to the
// reader of the line; a limit of 0 gives 0.0 instead of a division by zero.
BudgetLine budgetLine(const Budget &budget, qint64 spent, QString key, QString label, bool total)
{
    const qint64 limit = budget.monthlyLimitMinor();
    return {std::move(key), std::move(label), total,
        Money::displayCompact(spent, budget.currency()) + QStringLiteral(" / ")
            + Money::displayCompact(limit, budget.currency()),
        limit > 0 ? double(spent) / double(limit) : 0.0};
}

// Fills five lists in step, so one index means the same month in each of them.
TrendFigures trendOf(const QList<MonthTotal> &months, const QString &currency)
{
    TrendFigures trend;
    for (const MonthTotal &month : months) {
        trend.incomes.append(double(month.income));
        trend.spendings.append(double(month.spent));
        trend.labels.append(date_patterns::formatSkeleton(month.month.date(), u"MMM"));
        trend.incomeTexts.append(Money::displayCompact(month.income, currency));
        trend.spentTexts.append(Money::displayCompact(month.spent, currency));
    }
    return trend;
}

} // namespace

DashboardFigures DashboardFigures::build(const DashboardInputs &inputs)
{
    DashboardFigures figures;
    const QDateTime &now = inputs.now;
    const QString &currency = inputs.currency;
    const std::span<const Transaction> all = inputs.transactions;

    figures.hasTransactions = !all.empty();
    // The qualifier is needed: inside this member function the plain name would find the field
    // greeting, not the function. The same goes for periodTitle below, which must be set before
    // the hero title uses it.
    figures.greeting = tallyn::greeting(now, inputs.displayName);
    figures.subtitle = dashboardSubtitle(inputs.walletName);
    figures.periodTitle = tallyn::periodTitle(inputs.selection);

    const LedgerSummary period = summaryOf(currency, inputs.selection.range(now), all);
    HeroFigures &hero = figures.hero;
    hero.title = QStringLiteral("Net cash flow \u00b7 ") + figures.periodTitle;
    hero.net = period.netCashFlow();
    hero.income = period.income();
    hero.spent = period.netSpend();
    hero.invested = period.invested();
    hero.statusLine = heroStatusLine(hero.net, period.count());
    const WalletColor &colors = walletColor(inputs.walletColor);
    hero.solid = colors.solid;
    hero.dark = colors.dark;

    // The current month is one of the six, hence the minus one: in June the span runs from January
    // to the end of June.
    const QList<MonthTotal> months
        = monthlyTrend(currency, now, transactionsIn(all, monthsUpTo(now, trendMonths - 1)), trendMonths);
    // Net per month, which can fall below zero: income 5000 and spent 7000 give -2000.
    for (const MonthTotal &month : months)
        hero.sparkline.append(double(month.income) - double(month.spent));
    figures.trend = trendOf(months, currency);

    for (const GlanceTile tile : inputs.shownTiles) {
        GlanceFigure figure;
        figure.tile = tile;
        // Each tile has its own period and so needs its own summary; the selected period plays no
        // part.
        figure.period = glanceTilePeriod(tile, now);
        const LedgerSummary summary = summaryOf(currency, figure.period.range(now), all);
        figure.amount = summary.netSpend();
        figure.caption = transactionCountCaption(summary.count());
        figures.tiles.append(figure);
    }

    // Safe to spend adds the base currency only; the month's transactions in
    // others are named under the card.
    const LedgerSummary month = summaryOf(currency, PeriodRange::forPeriod(ReportPeriod::thisMonth, now), all);
    // In June this covers March to June. Other currencies are dropped first because the
    // calculation gets plain amounts to add up.
    QList<Transaction> sameCurrency;
    for (const Transaction &transaction : transactionsIn(all, monthsUpTo(now, safeToSpendMonthsBefore))) {
        if (transaction.currency() == currency)
            sameCurrency.append(transaction);
    }
    // Without a result the view keeps its default, while the note below is set either way.
    if (const std::optional<SafeToSpend> safe
        = computeSafeToSpend(inputs.budgets, now, inputs.totalBudget, sameCurrency)) {
        figures.safeToSpend = SafeToSpendView::of(*safe, currency);
    }
    figures.safeToSpendNote = otherCurrenciesNote(month.otherCurrencyCount(), u"transaction");

    figures.whereItWent = period.byCategory();

    if (inputs.totalBudget) {
        figures.budgets.append(budgetLine(
            *inputs.totalBudget, month.netSpend(), QStringLiteral("total"), QStringLiteral("Total budget"), true));
    }
    // Category lines come after the total and use the category id as key, where the total uses the
    // fixed key "total".
    for (const Budget &budget : inputs.budgets) {
        figures.budgets.append(budgetLine(budget, spendingOf(month.byCategory(), budget.categoryId()),
            budget.categoryId(), Categories::byId(budget.categoryId()).label, false));
    }

    // The first five in the given order, which are the latest because the input runs newest first.
    // The minimum keeps the end inside a list of fewer than five.
    const auto recentEnd = all.begin() + std::min<qsizetype>(recentCount, qsizetype(all.size()));
    figures.recent = QList<Transaction>(all.begin(), recentEnd);
    return figures;
}

} // namespace tallyn
