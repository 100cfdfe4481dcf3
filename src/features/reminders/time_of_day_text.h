#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace tallyn {

// A time of day as the interface writes it: en_US's short time, "9:00 PM"
// (date_patterns' "jm", with a plain space before AM/PM), or "21:00" on a
// 24-hour clock.
QString timeOfDayText(QTime time, bool use24Hour);

// Whether the system's locale writes times on a 24-hour clock: its short
// time format has no AM/PM marker.
bool usesTwentyFourHourClock(const QLocale &system);

} // namespace tallyn
