/*
 * Maps a list of reminder times onto a fixed range of notification numbers. Both public calls
 * first pass through initialize(), which sets the platform up once. An exception leaves replace()
 * for its caller, while requestPermission() turns it into false.
 */
#include "services/reminders/reminder_scheduler.h"

#include "platform/local_notifications.h"

#include <QDebug>

#include <exception>

namespace tallyn {

namespace {

// Kept out of the coroutines: g++ 12 cannot compile QStringLiteral there.
void logPermissionFailure(const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("Reminders: permission request failed: ") + QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<> LocalNotificationScheduler::initialize()
{
    if (m_initialized)
        co_return;
    co_await m_notifications.initialize();
    // Set only after the await succeeds, so a set-up that threw is tried again by the next call.
    m_initialized = true;
}

QCoro::Task<> LocalNotificationScheduler::replace(QList<QDateTime> times, QString title, QString body)
{
    co_await initialize();
    for (int id = firstId; id <= lastId; ++id)
        co_await m_notifications.cancel(id);
    const qsizetype count = std::min<qsizetype>(times.size(), lastId - firstId + 1);
    // Milliseconds times 1000 give microseconds since the epoch; the third time (k = 2) goes out
    // under 7102.
    for (qsizetype k = 0; k < count; ++k)
        co_await m_notifications.schedule(firstId + int(k), times[k].toMSecsSinceEpoch() * 1000, title, body);
}

QCoro::Task<bool> LocalNotificationScheduler::requestPermission()
{
    try {
        co_await initialize();
        co_return co_await m_notifications.requestPermission();
    } catch (const std::exception &error) {
        logPermissionFailure(error);
    }
    co_return false;
}

} // namespace tallyn
