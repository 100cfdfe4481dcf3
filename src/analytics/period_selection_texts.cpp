/*
 * Builds the wording and the choices for picking a period: titles, covered days, the sheet's rows
 * and the date picker's limits. Day texts come from the selection's own range at the given now, so
 * a row describes the same days that its selection would cover.
 */
#include "analytics/period_selection_texts.h"

#include "base/period_texts.h"

namespace tallyn {

namespace {

const QDate firstPickableDay(2015, 1, 1);

} // namespace

QString periodTitle(const PeriodSelection &selection)
{
    if (selection.period() == ReportPeriod::custom && selection.start() && selection.end())
        return dateRangeText(*selection.start(), *selection.end());
    return reportPeriodLabel(selection.period());
}

QString periodDates(const PeriodSelection &selection, const QDateTime &now)
{
    if (selection.isAllTime())
        return QStringLiteral("Everything recorded");
    const PeriodRange range = selection.range(now);
    // The range's end is exclusive, so the last day shown is the one before: this month in March
    // ends on 1 April and reads up to 31 March.
    return dateRangeText(range.start().date(), range.end().date().addDays(-1));
}

QString periodButtonTitle(const PeriodSelection &selection)
{
    return reportPeriodLabel(selection.period());
}

std::vector<PeriodSheetRow> periodSheetRows(const PeriodSelection &current, const QDateTime &now, bool offerAllTime)
{
    // Custom is left out because periodDates would throw for a custom selection without days.
    static constexpr ReportPeriod order[] = {ReportPeriod::allTime, ReportPeriod::today, ReportPeriod::thisWeek,
        ReportPeriod::thisMonth, ReportPeriod::previousMonth, ReportPeriod::last3Months, ReportPeriod::thisYear};
    std::vector<PeriodSheetRow> rows;
    for (const ReportPeriod period : order) {
        if (period == ReportPeriod::allTime && !offerAllTime)
            continue;
        const PeriodSelection selection(period);
        // While the current period is custom, no row is checked.
        rows.push_back({period, reportPeriodLabel(period), periodDates(selection, now), current.period() == period});
    }
    return rows;
}

QString pickDatesSubtitle(const PeriodSelection &current, const QDateTime &now)
{
    if (current.period() == ReportPeriod::custom)
        return periodDates(current, now);
    return QStringLiteral("Choose a start and end date");
}

CustomRangeOffer customRangeOffer(const PeriodSelection &current, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // On the 1st of a month, the initial start and end are the same day.
    CustomRangeOffer offer {firstPickableDay, today, QDate(today.year(), today.month(), 1), today};
    if (current.period() == ReportPeriod::custom && current.start() && current.end()) {
        offer.initialStart = *current.start();
        offer.initialEnd = *current.end();
    }
    return offer;
}

} // namespace tallyn
