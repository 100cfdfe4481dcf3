/*
 * Works out the figures and captions of the report cards from summaries, amounts and transactions,
 * keeping no state between calls. Category totals and weekday sums run in a wider integer type,
 * and the comparison's totals are clamped to the currency's limit before they are stored. Negative
 * amounts, which refunds can cause, count as 0 wherever a share or a plotted spending value is
 * made. Chart maxima fall back to 1, so an empty chart keeps a usable axis.
 */
#include "features/reports/report_cards.h"

#include "analytics/ledger_rules.h"
#include "analytics/period_selection_texts.h"
#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/period_texts.h"
#include "features/reports/report_numbers.h"

#include <algorithm>

namespace tallyn {

int elapsedDays(const PeriodRange &range, const QDateTime &now)
{
    const QDateTime tomorrow = calendar::startOfDay(now.date().addDays(1));
    const QDateTime end = range.end() > now ? tomorrow : range.end();
    // Counts today as a whole day: from 1 March, seen on 10 March, the end is 11 March and the
    // result 10. A finished February gives 28 in a common year. The minimum of 1 covers a range
    // that has not begun.
    return int(std::max<qint64>(1, range.start().date().daysTo(end.date())));
}

PeriodKpiFigures periodKpis(const LedgerSummary &summary, const QString &currency, int days)
{
    PeriodKpiFigures figures;
    figures.spent = summary.netSpend();
    figures.income = summary.income();
    figures.invested = summary.invested();
    figures.leftOver = summary.netCashFlow();
    // Over a single day the average would just repeat the total, so the caption gives the count
    // instead. This also keeps 0 away from the division below.
    if (days <= 1) {
        figures.spentCaption = QString::number(summary.count()) + QStringLiteral(" transactions");
    } else {
        const qint64 daily = qint64(ledger::divideRounded(figures.spent, days));
        figures.spentCaption = QStringLiteral("≈ ") + Money::displayCompact(daily, currency) + QStringLiteral(" a day");
    }
    return figures;
}

ChangeBadge changeBadge(qint64 current, qint64 previous)
{
    // Without a positive base there is no percentage to give.
    if (previous <= 0)
        return current > 0 ? ChangeBadge {QStringLiteral("New"), BadgeTone::fresh}
                           : ChangeBadge {QStringLiteral("—"), BadgeTone::none};
    const WideMinor difference = WideMinor(current) - previous;
    const WideMinor size = difference < 0 ? -difference : difference;
    // Within half a percent either way the two read as the same.
    if (size * 1000 <= WideMinor(previous) * 5)
        return {QStringLiteral("Same"), BadgeTone::same};
    // Changes under a tenth keep one decimal. Against 1000, 1005 is still the same, 1066 shows 6.6
    // and 1100 shows 10.
    const QString percent
        = size * 10 < previous ? reports::percentOneDecimal(size, previous) : reports::percentWhole(size, previous);
    // The difference cannot be 0 here, as that already returned as the same.
    if (difference > 0)
        return {QStringLiteral("▲ ") + percent + u'%', BadgeTone::up};
    return {QStringLiteral("▼ ") + percent + u'%', BadgeTone::down};
}

Comparison Comparison::build(const PeriodSelection &period, const QDateTime &now, const QString &currency,
    std::span<const Transaction> transactions)
{
    Comparison comparison;
    const PeriodRange range = period.range(now);
    const PeriodRange before = previousRange(range);
    comparison.changes = compareCategories(currency, range, transactions);
    WideMinor current = 0;
    WideMinor previous = 0;
    for (const CategoryChange &change : comparison.changes) {
        current += change.current;
        previous += change.previous;
        // The largest single figure of either period: 80 against 50 and 120 against 30 give 120,
        // so the 30 fills a quarter of its bar.
        comparison.scale = std::max({comparison.scale, change.current, change.previous});
    }
    const qint64 cap = Currencies::maxMinor(currency);
    comparison.current = clampedMinor(current, cap);
    comparison.previous = clampedMinor(previous, cap);
    // The end is exclusive, so the heading names the day before it. An end of 1 March passes day
    // 0, which makeDate() has to carry back to the last of February.
    const QDate end = before.end().date();
    comparison.heading = periodTitle(period) + QStringLiteral(" vs ")
        + dateRangeText(before.start().date(), calendar::makeDate(end.year(), end.month(), end.day() - 1));
    return comparison;
}

WeekdayFigures WeekdayFigures::build(const std::array<qint64, 7> &amounts)
{
    WeekdayFigures figures;
    figures.amounts = amounts;
    WideMinor total = 0;
    for (int day = 0; day < 7; ++day) {
        // Strictly greater, so the earliest of tied days wins and a week without positive amounts
        // has no top day.
        if (amounts[day] > figures.max) {
            figures.max = amounts[day];
            figures.topDay = day;
        }
        total += std::max<qint64>(0, amounts[day]);
    }
    // Refunds can take a day below 0; the bars stand at 0 there, and so does
    // the share, which thus stays within 0 … 100 %.
    const WideMinor weekend = std::max<qint64>(0, amounts[5]) + std::max<qint64>(0, amounts[6]);
    figures.weekendPercent = total > 0 ? int(ledger::divideRounded(weekend * 100, total)) : 0;
    return figures;
}

QString weekdayName(int day)
{
    static const char *const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // `day` must be 0 (Monday) to 6 (Sunday), as it indexes the array directly.
    return QString::fromLatin1(names[day]);
}

QString weekdayShortName(int day)
{
    return weekdayName(day).left(3);
}

PeriodRange lastMonthsRange(const QDateTime &now, int months)
{
    const QDate today = now.date();
    // Month numbers may leave 1 to 12, and makeLocal() has to carry them into the neighbouring
    // year. In March 2025, 12 months give month -8, April 2024, and the exclusive end is 1 April
    // 2025.
    return PeriodRange(calendar::makeLocal(today.year(), today.month() - months + 1, 1),
        calendar::makeLocal(today.year(), today.month() + 1, 1));
}

YearLineFigures YearLineFigures::build(const QList<MonthTotal> &months)
{
    YearLineFigures figures;
    qint64 largest = 0;
    for (qsizetype i = 0; i < months.size(); ++i) {
        const MonthTotal &month = months[i];
        largest = std::max({largest, month.income, month.spent});
        figures.incomes.append(double(month.income));
        figures.spends.append(double(std::max<qint64>(0, month.spent)));
        // Every second month is named; the others add an empty label, so that all three lists keep
        // the same length.
        figures.labels.append(i % 2 == 0 ? date_patterns::format(month.month.date(), u"MMM") : QString());
    }
    // Leaves 15 % above the highest point: 2000 gives 2300.
    figures.maxY = largest > 0 ? double(largest) * 1.15 : 1;
    return figures;
}

} // namespace tallyn
