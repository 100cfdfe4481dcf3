#pragma once

#include "base/instant.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace tallyn {

// How many days ahead reminders are kept scheduled.
inline constexpr int reminderDays = 14;

// The local times of the reminders of the next 14 days at hour:minute, in
// order: today's only when nothing is logged today and it is still ahead of
// now, then one on each of the 13 days after.
QList<QDateTime> upcomingReminders(int hour, int minute, bool loggedToday, const QDateTime &now);

// Whether a transaction occurred on the local calendar day. newestFirst are
// the occurrence times of every wallet's live transactions, newest first; the
// walk stops at the first one before the day.
bool loggedOn(const QList<Instant> &newestFirst, QDate day);

} // namespace tallyn
