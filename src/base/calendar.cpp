/*
 * Builds local dates and times with roll-over: out-of-range numbers are first normalised into
 * whole months or days, then carried over with addDays.
 */
#include "base/calendar.h"

#include "base/local_zone.h"

namespace tallyn::calendar {

namespace {

// C++ division rounds toward zero, but month 0 needs rounding down: -1 / 12 must be -1, not 0, so
// that makeDate turns 2024/0 into December 2023.
int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

QDate epochDate()
{
    return QDate(1970, 1, 1);
}

QDate makeDate(int year, int month, int day)
{
    const int monthIndex = month - 1;
    const int y = year + floorDiv(monthIndex, 12);
    const int m = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
    return QDate(y, m, 1).addDays(day - 1);
}

QDateTime makeLocal(int year, int month, int day, int hour, int minute, int second)
{
    const qint64 seconds = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    qint64 dayShift = seconds / 86400;
    qint64 inDay = seconds % 86400;
    // Hour -1 gives -3600 seconds: inDay becomes 82800 and dayShift -1, so 23:00 the day before.
    if (inDay < 0) {
        inDay += 86400;
        --dayShift;
    }
    const QDate date = makeDate(year, month, day).addDays(dayShift);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(inDay * 1000));
    std::optional<qint64> local = local_zone::msecsOf(date, time);
    // Inside a daylight-saving gap: step forward a minute at a time until
    // the wall clock exists again (gaps are at most a few hours).
    for (int step = 1; step <= 24 * 60 && !local; ++step)
        local = local_zone::msecsOf(date, time.addSecs(step * 60));
    return local ? local_zone::dateTimeAt(*local) : QDateTime(date, time, Qt::LocalTime);
}

QDateTime startOfDay(QDate date)
{
    if (!date.isValid())
        return QDateTime();
    return local_zone::dateTimeAt(local_zone::startOfDayMsecs(date));
}

QDate startOfWeek(QDate date)
{
    // Monday is 1 and stays; Sunday is 7 and goes back six days.
    return date.addDays(1 - date.dayOfWeek());
}

} // namespace tallyn::calendar
