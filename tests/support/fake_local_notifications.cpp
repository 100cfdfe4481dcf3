/*
 * Stands in for the notification service by writing each call to a log and keeping scheduled
 * entries in a map. While a test holds the calls, schedule and cancel suspend before they log or
 * change anything, and release() resumes them through a signal; the other two calls do not wait.
 */
#include "fake_local_notifications.h"

#include "base/instant.h"

#include <qcoro/qcorosignal.h>

namespace tallyn::test {

namespace {

// Kept out of the coroutines: g++ 12 cannot compile QStringLiteral there.
QString entry(const char *call, int id = 0, std::optional<qint64> atMicros = std::nullopt)
{
    QString text = QString::fromLatin1(call);
    if (id)
        text += QLatin1Char(' ') + QString::number(id);
    if (atMicros)
        text += QLatin1Char(' ') + Instant::fromMicros(*atMicros).toIsoString();
    return text;
}

} // namespace

QCoro::Task<> FakeLocalNotifications::waitIfHeld()
{
    // Tested again after each wake-up, since a test may hold once more before this coroutine
    // resumes.
    while (m_holding)
        co_await qCoro(this, &FakeLocalNotifications::released);
}

void FakeLocalNotifications::release()
{
    // Must precede the signal: a waiter resumed by it checks this flag and would otherwise wait
    // again.
    m_holding = false;
    emit released();
}

QCoro::Task<> FakeLocalNotifications::initialize()
{
    m_log.append(entry("initialize"));
    if (m_initializeFails)
        throw LocalNotificationError("initialisation refused");
    co_return;
}

QCoro::Task<bool> FakeLocalNotifications::requestPermission()
{
    m_log.append(entry("permission"));
    if (!m_permission)
        throw LocalNotificationError("permission service gone");
    co_return *m_permission;
}

QCoro::Task<> FakeLocalNotifications::schedule(int id, qint64 atMicros, QString title, QString body)
{
    co_await waitIfHeld();
    // Counts down per schedule call. With failScheduleAt(1) the first call succeeds and leaves 0,
    // the second throws and clears the counter, and the third succeeds. The failing call is
    // neither logged nor stored.
    if (m_failScheduleAt) {
        if (*m_failScheduleAt == 0) {
            m_failScheduleAt.reset();
            throw LocalNotificationError("time refused");
        }
        --*m_failScheduleAt;
    }
    m_log.append(entry("schedule", id, atMicros));
    m_pending[id] = Scheduled {atMicros, std::move(title), std::move(body)};
}

QCoro::Task<> FakeLocalNotifications::cancel(int id)
{
    co_await waitIfHeld();
    m_log.append(entry("cancel", id));
    // An id that is not pending is simply ignored, though the call is still logged.
    m_pending.erase(id);
}

} // namespace tallyn::test
