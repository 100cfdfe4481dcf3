/*
 * Works out the coming reminder times and whether a day already has an entry, from the values
 * passed in, without reading a clock.
 */
#include "services/reminders/reminder_times.h"

#include "base/calendar.h"

namespace tallyn {

QList<QDateTime> upcomingReminders(int hour, int minute, bool loggedToday, const QDateTime &now)
{
    const QDate today = now.date();
    QList<QDateTime> times;
    times.reserve(reminderDays);
    for (int d = 0; d < reminderDays; ++d) {
        // The day number can run past the month's end (31 + 13 = 44), which relies on makeLocal to
        // carry it over.
        const QDateTime at = calendar::makeLocal(today.year(), today.month(), today.day() + d, hour, minute, 0);
        if (d == 0 && (loggedToday || at <= now))
            continue;
        times.append(at);
    }
    return times;
}

bool loggedOn(const QList<Instant> &newestFirst, QDate day)
{
    const qint64 dayStart = calendar::startOfDay(day).toMSecsSinceEpoch() * 1000;
    for (const Instant occurred : newestFirst) {
        if (occurred.micros() < dayStart)
            return false;
        // Entries dated after the day pass the check above but fail here, so the walk goes on to
        // older ones.
        if (occurred.toLocal().date() == day)
            return true;
    }
    return false;
}

} // namespace tallyn
