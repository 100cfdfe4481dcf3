/*
 * Turns the reminder settings and the day's records into scheduled notifications. setEnabled() and
 * setTime() keep the new value, notify and force a refresh(), which otherwise goes on only when
 * the state's signature has changed. It leaves a numbered request in m_pending; the first caller
 * drains that slot in schedulePending(), while callers arriving meanwhile overwrite it and suspend
 * until m_settled reaches their number. init() only loads the settings, so a refresh() has to
 * follow before they reach the platform.
 */
#include "services/reminders/reminders.h"

#include "platform/clock.h"
#include "platform/preferences.h"
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminder_times.h"

#include <QDebug>

#include <exception>

namespace tallyn {

namespace {

// The % operator keeps the sign of the value; for a positive divisor this result stays within 0 to
// divisor - 1, so floorMod(-30, 60) is 30.
qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// Rounds down, not towards zero: floorDiv(-30, 60) is (-30 - 30) / 60 = -1.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    return (value - floorMod(value, divisor)) / divisor;
}

// Kept out of the coroutines: g++ 12 cannot compile QStringLiteral there.
void logScheduleFailure(const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("Reminders: could not schedule: ") + QString::fromUtf8(error.what());
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

const QString Reminders::enabledKey = QStringLiteral("tallyn.reminder.enabled");
const QString Reminders::timeKey = QStringLiteral("tallyn.reminder.time");
const QString Reminders::title = QStringLiteral("Anything to add today?");
const QString Reminders::body = QStringLiteral("Note today's spending in Tallyn while you still remember it.");

Reminders::Reminders(ReminderScheduler &scheduler, const Clock &clock, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_clock(clock)
{
}

QCoro::Task<> Reminders::init(Preferences *preferences)
{
    if (preferences) {
        m_preferences = preferences;
        const PreferenceValue enabled = preferences->value(enabledKey);
        m_enabled = std::holds_alternative<bool>(enabled) && std::get<bool>(enabled);
        const PreferenceValue minutes = preferences->value(timeKey);
        // Any stored integer wraps into a valid time: 1290 gives 21:30 and -30 gives 23:30. A
        // value of another kind leaves m_time as it was.
        if (const qint64 *stored = std::get_if<qint64>(&minutes))
            m_time = QTime(int(floorMod(floorDiv(*stored, 60), 24)), int(floorMod(*stored, 60)));
    }
    emit changed();
    co_return;
}

QString Reminders::signature(bool enabled, QTime time, QDate day, bool loggedToday)
{
    return yesNo(enabled) + QLatin1Char('|') + QString::number(time.hour()) + QLatin1Char(':')
        + QString::number(time.minute()) + QLatin1Char('|') + QString::number(day.year()) + QLatin1Char('-')
        + QString::number(day.month()) + QLatin1Char('-') + QString::number(day.day()) + QLatin1Char('|')
        + yesNo(loggedToday);
}

QCoro::Task<> Reminders::refresh(TransactionTimes ledger, bool force)
{
    const QDateTime now = Instant::fromMicros(m_clock.nowMicros()).toLocal();
    const bool loggedToday = m_enabled && loggedOn(ledger(), now.date());
    const QString current = signature(m_enabled, m_time, now.date(), loggedToday);
    if (!force && m_lastSignature == current)
        co_return;
    // Recorded before scheduling, so that after a failure schedulePending() can tell whether a
    // later state has been asked for.
    m_lastSignature = current;

    const quint64 ticket = ++m_issued;
    // While the reminder is off the list is empty, so the replace() cancels and schedules nothing.
    m_pending = Request {ticket,
        m_enabled ? upcomingReminders(m_time.hour(), m_time.minute(), loggedToday, now) : QList<QDateTime>(), current};
    if (m_scheduling) {
        SettledWait settled {*this, ticket};
        co_await settled;
        co_return;
    }
    co_await schedulePending();
}

// Runs until no request is left; requests that arrive meanwhile replace the
// one waiting, so only the latest of them is scheduled.
QCoro::Task<> Reminders::schedulePending()
{
    m_scheduling = true;
    while (m_pending) {
        // Emptied before the await: a request arriving during the replace() fills the slot again
        // and the loop takes another turn.
        const Request request = std::move(*m_pending);
        m_pending.reset();
        try {
            co_await m_scheduler.replace(request.times, title, body);
        } catch (const std::exception &error) {
            // Unless a later state has been asked for, the next refresh
            // schedules this one again.
            if (m_lastSignature == request.signature)
                m_lastSignature.reset();
            logScheduleFailure(error);
        }
        // Settled after a failure too, or the waiting refreshes would stay suspended. If 2 and
        // then 3 arrive while 1 runs, 3 overwrites 2 and settling 3 releases both.
        m_settled = request.ticket;
        resumeSettled();
    }
    m_scheduling = false;
}

void Reminders::resumeSettled()
{
    std::vector<std::coroutine_handle<>> ready;
    std::erase_if(m_waiters, [&](const auto &waiter) {
        if (waiter.first > m_settled)
            return false;
        ready.push_back(waiter.second);
        return true;
    });
    // Resumed only once they are off m_waiters, because a resumed refresh runs on inside this call
    // and may lead to new waiters being added. m_scheduling is still true here, so a refresh begun
    // now queues its request for the running loop.
    for (const std::coroutine_handle<> waiter : ready)
        waiter.resume();
}

QCoro::Task<bool> Reminders::setEnabled(bool on, TransactionTimes ledger)
{
    if (on) {
        // Not in one condition with `on`: g++ 12 miscompiles a co_await
        // inside a && expression.
        const bool granted = co_await m_scheduler.requestPermission();
        if (!granted)
            co_return false;
    }
    m_enabled = on;
    if (m_preferences)
        m_preferences->setBool(enabledKey, on);
    emit changed();
    co_await refresh(std::move(ledger), true);
    co_return true;
}

QCoro::Task<> Reminders::setTime(QTime time, TransactionTimes ledger)
{
    // Seconds are dropped, as the setting holds whole minutes: 21:30:45 is stored as 21 * 60 + 30
    // = 1290.
    m_time = QTime(time.hour(), time.minute());
    if (m_preferences)
        m_preferences->setInteger(timeKey, qint64(m_time.hour()) * 60 + m_time.minute());
    emit changed();
    co_await refresh(std::move(ledger), true);
}

} // namespace tallyn
