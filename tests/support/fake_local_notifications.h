#pragma once

#include "platform/local_notifications.h"

#include <QObject>
#include <QStringList>

#include <map>
#include <optional>

namespace tallyn::test {

// Notifications kept in memory: what is pending by number, and a log of the
// calls in order ("initialize", "permission", "cancel 7100",
// "schedule 7100 2025-03-07T20:00:00.000Z"). A test can make calls fail,
// or hold every call until it lets them go, to see what overlaps.
class FakeLocalNotifications final : public QObject, public LocalNotifications {
    Q_OBJECT

public:
    struct Scheduled {
        qint64 atMicros;
        QString title;
        QString body;
    };

    QCoro::Task<> initialize() override;
    QCoro::Task<bool> requestPermission() override;
    QCoro::Task<> schedule(int id, qint64 atMicros, QString title, QString body) override;
    QCoro::Task<> cancel(int id) override;

    const std::map<int, Scheduled> &pending() const { return m_pending; }
    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

    // What requestPermission answers, or nothing to make it fail.
    void setPermission(std::optional<bool> answer) { m_permission = answer; }
    void setInitializeFails(bool fails) { m_initializeFails = fails; }
    // The schedule call with this position (from 0, counted from now) fails.
    void failScheduleAt(int position) { m_failScheduleAt = position; }

    // Calls made while holding wait until release().
    void hold() { m_holding = true; }
    void release();
    bool isHolding() const { return m_holding; }

signals:
    void released();

private:
    QCoro::Task<> waitIfHeld();

    std::map<int, Scheduled> m_pending;
    QStringList m_log;
    std::optional<bool> m_permission = true;
    bool m_initializeFails = false;
    std::optional<int> m_failScheduleAt;
    bool m_holding = false;
};

} // namespace tallyn::test
