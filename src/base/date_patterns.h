#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

// Calendar days and times of day written for the interface's one locale,
// en_US, with CLDR patterns ("d MMM y") or skeletons ("yMMMd", "jm"). A day
// has no time of day and a time of day no day, so no zone or daylight-saving
// change can move either. Times carry a plain space before AM/PM where ICU
// 72 puts U+202F NARROW NO-BREAK SPACE.
//
// Each thread builds the formatter of a pattern or skeleton once and keeps
// it: building one costs a hundred times more than writing with it.
namespace tallyn::date_patterns {

// The day written with an explicit pattern: "d MMM y" gives 7 Mar 2025.
QString format(QDate day, QStringView pattern);

// The day written with the locale's best pattern for a skeleton: "yMMMd"
// gives Mar 7, 2025.
QString formatSkeleton(QDate day, QStringView skeleton);

// The time of day written with the locale's best pattern for a skeleton:
// "jm" gives 9:00 PM.
QString formatSkeleton(QTime time, QStringView skeleton);

// A day and a time of day written with an explicit pattern, as a wall clock
// shows them: "d MMM y, h:mm a" gives 7 Mar 2025, 6:30 PM.
QString format(const QDateTime &wallClock, QStringView pattern);

// A day and a time of day together, as a wall clock shows them (the zone of
// the value is not looked at): "yMMMdjm" gives Mar 7, 2025, 9:00 PM.
QString formatSkeleton(const QDateTime &wallClock, QStringView skeleton);

} // namespace tallyn::date_patterns
