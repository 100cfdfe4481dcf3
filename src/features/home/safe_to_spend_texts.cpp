/*
 * Turns the computed safe-to-spend figures into the texts, flags and bar fraction of its card.
 * SafeToSpendView::of() takes wording from the status and basis functions and passes each shown
 * heads-up through headsUpLine(). The sign of the remaining amount selects between two sets of
 * lines: how far the limit is passed, or how many days and how much money are left.
 */
#include "features/home/safe_to_spend_texts.h"

#include "analytics/ledger_rules.h"
#include "base/money/money.h"
#include "ledger/category.h"

#include <algorithm>

namespace tallyn {

namespace {

constexpr qsizetype shownHeadsUps = 2;

} // namespace

QString spendStatusText(SpendStatus status)
{
    switch (status) {
    case SpendStatus::good:
        return QStringLiteral("On track");
    case SpendStatus::tight:
        return QStringLiteral("Running tight");
    case SpendStatus::over:
        return QStringLiteral("Over for this month");
    }
    // Reached only for a value outside the enum, which gives an empty text.
    return {};
}

QString spendBasisPhrase(SpendBasis basis)
{
    switch (basis) {
    case SpendBasis::total:
        return QStringLiteral("your total budget");
    case SpendBasis::budgets:
        return QStringLiteral("your category budgets");
    case SpendBasis::income:
        return QStringLiteral("your usual monthly income");
    }
    return {};
}

HeadsUpLine headsUpLine(const CategoryHeadsUp &headsUp, const QString &currency, int daysLeft)
{
    const QString label = Categories::byId(headsUp.categoryId).label;
    // A projection above the limit takes precedence over the share used: projected 3500 against
    // 3000 reports the 500 beyond it, even with 80 % already spent.
    if (headsUp.projected > headsUp.limit) {
        return {label + QStringLiteral(" is on pace to pass its limit by ")
                + Money::display(headsUp.projected - headsUp.limit, currency),
            true};
    }
    // The limit must not be 0 here; computeSafeToSpend() only makes heads-ups for limits of at
    // least 1. Multiplying in WideMinor first keeps 100 times the amount from overflowing: 750 of
    // 1000 gives 75.
    const WideMinor percent = ledger::divideRounded(WideMinor(100) * headsUp.spent, headsUp.limit);
    return {label + QStringLiteral(" is ") + QString::number(qint64(percent)) + QStringLiteral("% used with ")
            + QString::number(daysLeft) + QStringLiteral(" days left"),
        false};
}

SafeToSpendView SafeToSpendView::of(const SafeToSpend &figures, const QString &currency)
{
    SafeToSpendView view;
    const qint64 left = figures.remaining;
    const qint64 limit = figures.limit;
    // What counts as spent against the limit; both are capped, so the
    // difference is taken wide and shown capped.
    const WideMinor spentWide = WideMinor(limit) - left;
    const qint64 spent = qint64(std::clamp<WideMinor>(spentWide, -WideMinor(INT64_MAX), WideMinor(INT64_MAX)));
    view.perDay = figures.perDay;
    view.status = figures.status;
    view.pillText = spendStatusText(figures.status);
    const QString basis = spendBasisPhrase(figures.basis);
    // Exactly 0 left is not yet over and takes the other branch, matching SpendStatus::over.
    if (left < 0) {
        view.amountLine = Money::display(-left, currency) + QStringLiteral(" past ") + basis
            + QStringLiteral(". Nothing left to spend this month.");
        view.leftLine
            = Money::display(spent, currency) + QStringLiteral(" spent of ") + Money::display(limit, currency);
    } else {
        view.amountLine = QStringLiteral("a day, for the ") + QString::number(figures.daysLeft)
            + (figures.daysLeft == 1 ? QStringLiteral(" day") : QStringLiteral(" days"))
            + QStringLiteral(" left this month");
        view.leftLine = Money::display(left, currency) + QStringLiteral(" left of ") + Money::display(limit, currency);
    }
    view.todayText = QStringLiteral("Today ") + Money::display(figures.spentToday, currency);
    // A daily amount of 0 raises no warning here, however much was spent today.
    view.todayWarning = figures.spentToday > figures.perDay && figures.perDay > 0;
    view.basisLine = QStringLiteral("Based on ") + basis + QLatin1Char('.');
    // The clamp shows net refunds as an empty bar and overspending as a full one; the test for 0
    // avoids dividing by it.
    view.barFraction = limit == 0 ? 0.0 : std::clamp(double(spentWide) / double(limit), 0.0, 1.0);
    // The figures list the highest share first, so the cut keeps the categories closest to their
    // limits.
    for (qsizetype i = 0; i < std::min(shownHeadsUps, figures.headsUps.size()); ++i)
        view.headsUps.append(headsUpLine(figures.headsUps.at(i), currency, figures.daysLeft));
    return view;
}

} // namespace tallyn
