#pragma once

#include "platform/local_notifications.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <map>

namespace tallyn {

class Clock;

// Scheduled notifications shown through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Linux keeps no schedule
// of notifications for a program, so the schedule lives in this object: a
// notification is shown only while the program runs, and what is pending
// when it quits is gone.
//
// The due times are wall-clock times. The timer never waits longer than a
// minute before it looks at the clock again, so a suspended computer or a
// changed clock delays a notification by a minute at most. Notifications that
// came due together (the computer slept through them) are shown once, as the
// latest of them.
class LinuxLocalNotifications final : public QObject, public LocalNotifications {
    Q_OBJECT

public:
    static const QString serviceName; // "org.freedesktop.Notifications"
    static const QString objectPath; // "/org/freedesktop/Notifications"

    // With no clock, the machine's wall clock.
    explicit LinuxLocalNotifications(
        QDBusConnection bus = QDBusConnection::sessionBus(), const Clock *clock = nullptr, QObject *parent = nullptr);

    // Fails when there is no session bus.
    QCoro::Task<> initialize() override;
    // Nothing to ask on Linux: given when the notification service is running
    // or can be started by the bus.
    QCoro::Task<bool> requestPermission() override;
    QCoro::Task<> schedule(int id, qint64 atMicros, QString title, QString body) override;
    QCoro::Task<> cancel(int id) override;

private:
    struct Pending {
        qint64 atMicros;
        QString title;
        QString body;
    };

    qint64 nowMicros() const;
    void rearm();
    void deliverDue();
    void show(const Pending &notification);

    QDBusConnection m_bus;
    const Clock *m_clock;
    std::map<int, Pending> m_pending;
    QTimer m_timer;
};

} // namespace tallyn
