#pragma once

#include "base/calendar.h"
#include "base/instant.h"

#include <QDateTime>

// Wall-clock times of the test's pinned zone; days roll over (day 32 of
// January is 1 February).
namespace tallyn::test {

inline QDateTime local(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(calendar::makeDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

inline Instant at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return Instant::fromDateTime(local(year, month, day, hour, minute));
}

} // namespace tallyn::test
