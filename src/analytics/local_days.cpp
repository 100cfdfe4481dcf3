/*
 * Finds an instant's local calendar day by integer arithmetic on its UTC offset.
 */
#include "analytics/local_days.h"

#include "base/local_zone.h"

namespace tallyn {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// Julian day number of 1970-01-01.
constexpr qint64 epochJulianDay = 2'440'588;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Division truncates toward zero, so times before 1970 need the step down: -1 ms gives day -1,
    // not 0.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

QDate LocalDays::dateOf(Instant time) const
{
    const qint64 msecs = time.msecs();
    const qint64 local = msecs + qint64(local_zone::offsetAt(msecs)) * 1000;
    return QDate::fromJulianDay(floorDiv(local, msecsPerDay) + epochJulianDay);
}

} // namespace tallyn
