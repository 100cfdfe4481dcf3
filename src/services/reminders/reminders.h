#pragma once

#include "base/instant.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTime>

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace tallyn {

class Clock;
class Preferences;
class ReminderScheduler;

// Gives the occurrence times of every wallet's live transactions, newest
// first (the ledger's allTransactions); asked only while the reminder is on.
using TransactionTimes = std::function<QList<Instant>()>;

// The daily reminder to note the day's spending: off until the user turns it
// on, at a time of their choice (21:00 at first), skipped on a day on which
// something was recorded. No timer runs for it: the next 14 days of
// notifications are kept scheduled with the platform and replaced whenever
// the switch, the time, the day or the answer to "recorded today?" changed.
class Reminders : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QTime time READ time NOTIFY changed)

public:
    static const QString enabledKey; // "tallyn.reminder.enabled"
    static const QString timeKey; // "tallyn.reminder.time", minutes after midnight
    static const QString title;
    static const QString body;

    Reminders(ReminderScheduler &scheduler, const Clock &clock, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    QTime time() const { return m_time; }

    // Reads both settings; without preferences (null) the defaults stay and
    // later changes live in memory only. Notifies either way.
    QCoro::Task<> init(Preferences *preferences);

    // Replaces the scheduled reminders when the state differs from the one
    // last scheduled, or always when forced. Never fails: a failure of the
    // platform goes to the debug log and the next refresh tries again.
    //
    // Refreshes that overlap run one after the other, and one that finds a
    // later refresh waiting leaves the scheduling to it, so what remains
    // scheduled is always the latest state. Each call returns once the state
    // it saw (or a later one) has been scheduled.
    QCoro::Task<> refresh(TransactionTimes ledger, bool force = false);

    // False, with nothing changed, when turning on is refused by the user.
    QCoro::Task<bool> setEnabled(bool on, TransactionTimes ledger);
    QCoro::Task<> setTime(QTime time, TransactionTimes ledger);

    // "enabled|hour:minute|year-month-day|loggedToday", as in
    // "true|21:0|2025-3-7|false".
    static QString signature(bool enabled, QTime time, QDate day, bool loggedToday);

signals:
    void changed();

private:
    struct Request {
        quint64 ticket;
        QList<QDateTime> times;
        QString signature;
    };

    // Suspends the calling refresh until the request with its ticket has
    // been handled.
    struct SettledWait {
        Reminders &reminders;
        quint64 ticket;
        bool await_ready() const noexcept { return reminders.m_settled >= ticket; }
        void await_suspend(std::coroutine_handle<> waiter) { reminders.m_waiters.emplace_back(ticket, waiter); }
        void await_resume() const noexcept { }
    };

    QCoro::Task<> schedulePending();
    void resumeSettled();

    ReminderScheduler &m_scheduler;
    const Clock &m_clock;
    Preferences *m_preferences = nullptr;
    bool m_enabled = false;
    QTime m_time {21, 0};
    std::optional<QString> m_lastSignature;

    // The latest state to schedule, while a replace is running or about to.
    std::optional<Request> m_pending;
    bool m_scheduling = false;
    quint64 m_issued = 0;
    quint64 m_settled = 0;
    std::vector<std::pair<quint64, std::coroutine_handle<>>> m_waiters;
};

} // namespace tallyn
