/*
 * Turns named periods, months and pairs of days into half-open spans of local time. The factories
 * build their bounds from local day starts, and the constructor also stores them as instants,
 * which contains and equality compare. PeriodSelection keeps only the choice and works out its
 * range for a given now, so the same selection covers other days as time passes unless its days
 * are custom.
 */
#include "analytics/period_range.h"

#include "base/argument_error.h"
#include "base/calendar.h"

namespace tallyn {

namespace {

// Callers pass months and days outside the calendar, such as month 13 or day 32, and count on
// makeDate to roll them over.
QDateTime dayStart(int year, int month, int day)
{
    return calendar::startOfDay(calendar::makeDate(year, month, day));
}

} // namespace

QString reportPeriodLabel(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::allTime:
        return QStringLiteral("All time");
    case ReportPeriod::today:
        return QStringLiteral("Today");
    case ReportPeriod::thisWeek:
        return QStringLiteral("This week");
    case ReportPeriod::thisMonth:
        return QStringLiteral("This month");
    case ReportPeriod::previousMonth:
        return QStringLiteral("Last month");
    case ReportPeriod::last3Months:
        return QStringLiteral("Last 3 months");
    case ReportPeriod::thisYear:
        return QStringLiteral("This year");
    case ReportPeriod::custom:
        return QStringLiteral("Custom range");
    }
    return {};
}

PeriodRange::PeriodRange(const QDateTime &start, const QDateTime &end)
    : m_start(start.toLocalTime()),
      m_end(end.toLocalTime()),
      m_startInstant(Instant::fromDateTime(start)),
      m_endInstant(Instant::fromDateTime(end))
{
}

PeriodRange PeriodRange::forPeriod(ReportPeriod period, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();
    switch (period) {
    case ReportPeriod::allTime:
        // Ends a century ahead so that entries dated in the future are included.
        return {dayStart(1970, 1, 1), dayStart(y + 100, 1, 1)};
    case ReportPeriod::today:
        return {dayStart(y, m, d), dayStart(y, m, d + 1)};
    case ReportPeriod::thisWeek: {
        const QDate monday = calendar::startOfWeek(today);
        // Adds calendar days, not 168 hours, so a week with a clock change still ends at the start
        // of a Monday.
        return {calendar::startOfDay(monday), calendar::startOfDay(monday.addDays(7))};
    }
    case ReportPeriod::thisMonth:
        return {dayStart(y, m, 1), dayStart(y, m + 1, 1)};
    case ReportPeriod::previousMonth:
        return {dayStart(y, m - 1, 1), dayStart(y, m, 1)};
    case ReportPeriod::last3Months:
        // The current month is the third: in January, m - 2 is -1, so the range starts on 1
        // November.
        return {dayStart(y, m - 2, 1), dayStart(y, m + 1, 1)};
    case ReportPeriod::thisYear:
        return {dayStart(y, 1, 1), dayStart(y + 1, 1, 1)};
    case ReportPeriod::custom:
        break;
    }
    throw ArgumentError(QStringLiteral("period"),
        QStringLiteral("A custom range has its own dates: use PeriodSelection."), reportPeriodLabel(period));
}

PeriodRange PeriodRange::monthRange(int year, int month)
{
    return {dayStart(year, month, 1), dayStart(year, month + 1, 1)};
}

PeriodRange PeriodRange::days(QDate first, QDate last)
{
    // The day after the last makes that day inclusive: 31 January becomes day 32, which is 1
    // February.
    return {dayStart(first.year(), first.month(), first.day()), dayStart(last.year(), last.month(), last.day() + 1)};
}

PeriodSelection PeriodSelection::custom(QDate start, QDate end)
{
    PeriodSelection selection(ReportPeriod::custom);
    selection.m_start = start;
    selection.m_end = end;
    return selection;
}

PeriodRange PeriodSelection::range(const QDateTime &now) const
{
    if (m_period == ReportPeriod::custom && m_start && m_end)
        return PeriodRange::days(*m_start, *m_end);
    // A custom selection without both days also gets here, and forPeriod throws for it.
    return PeriodRange::forPeriod(m_period, now);
}

size_t qHash(const PeriodSelection &selection, size_t seed)
{
    // A missing day hashes as -1; equality still compares the optionals, so a clash costs only
    // time.
    const auto julian = [](const std::optional<QDate> &day) { return day ? day->toJulianDay() : qint64(-1); };
    return qHashMulti(seed, int(selection.period()), julian(selection.start()), julian(selection.end()));
}

} // namespace tallyn
