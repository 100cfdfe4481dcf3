#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace tallyn {

class LocalNotifications;

// Where the reminders go: the platform's scheduled notifications.
class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;

    // Puts exactly these reminders in place of every earlier one. Raises what
    // the platform raised; what was cancelled by then stays cancelled.
    virtual QCoro::Task<> replace(QList<QDateTime> times, QString title, QString body) = 0;
    // Asks the user for leave to show reminders; never raises.
    virtual QCoro::Task<bool> requestPermission() = 0;
};

// The reminders are the one-time notifications 7100 to 7130: the k-th time of
// a replace() is scheduled under 7100 + k.
class LocalNotificationScheduler final : public ReminderScheduler {
public:
    static constexpr int firstId = 7100;
    static constexpr int lastId = 7130;

    explicit LocalNotificationScheduler(LocalNotifications &notifications) : m_notifications(notifications) { }

    // Cancels all 31 numbers, whatever was scheduled, then schedules at most
    // 31 times in order, each call awaited before the next.
    QCoro::Task<> replace(QList<QDateTime> times, QString title, QString body) override;
    // A failure is written to the debug log and answers false.
    QCoro::Task<bool> requestPermission() override;

private:
    QCoro::Task<> initialize();

    LocalNotifications &m_notifications;
    bool m_initialized = false;
};

} // namespace tallyn
