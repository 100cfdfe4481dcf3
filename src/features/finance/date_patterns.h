#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Calendar days written for the interface's one locale, en_US, with CLDR
// patterns ("d MMM y") or skeletons ("yMMMd"). A day has no time of day, so
// no zone or daylight-saving change can move it to a neighbouring day.
namespace tallyn::date_patterns {

// The day written with an explicit pattern: "d MMM y" gives 7 Mar 2025.
QString format(QDate day, QStringView pattern);

// The day written with the locale's best pattern for a skeleton: "yMMMd"
// gives Mar 7, 2025.
QString formatSkeleton(QDate day, QStringView skeleton);

} // namespace tallyn::date_patterns
