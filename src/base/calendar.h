#pragma once

#include <QDate>
#include <QDateTime>

// Local calendar arithmetic. Dates built from year, month and day numbers roll
// over the way the rules of the ledger expect: month 13 is January of the next
// year, month 0 December of the year before, day 0 the last day of the month
// before. QDate itself refuses such numbers and QDate::addMonths clamps, so
// every rule builds its dates here.
namespace tallyn::calendar {

QDate epochDate();

// The date of year/month/day with roll-over of month and day.
QDate makeDate(int year, int month, int day);

// Local time of year/month/day hour:minute:second with roll-over of every
// field; a time that does not exist locally (a daylight-saving gap) moves
// forward past the gap, and one the clocks pass twice is the earlier. Like
// every local date-time here it holds the offset in force (see local_zone.h).
QDateTime makeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Local midnight at the start of the date (the first instant of the day when
// midnight itself falls into a daylight-saving gap); invalid for an invalid date.
QDateTime startOfDay(QDate date);

// The Monday on or before the date.
QDate startOfWeek(QDate date);

} // namespace tallyn::calendar
