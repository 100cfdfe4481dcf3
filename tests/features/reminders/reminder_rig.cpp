#include "context/app_context.h"
#include "ledger/finance_store.h"
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"

#include "support/await_task.h"
#include "support/fake_local_notifications.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml>

#include <memory>

namespace {

using namespace tallyn;

// `ReminderRig` for the reminder card's view tests: the program's reminders
// over notifications kept in memory, on Friday 7 March 2025 at 20:59 local
// time, and a ledger store with one wallet, in a run context of their own
// for the view that holds the card.
class ReminderRig : public QObject {
    Q_OBJECT
    Q_PROPERTY(tallyn::AppContext *appContext READ appContext CONSTANT)
    Q_PROPERTY(tallyn::Reminders *reminders READ reminders CONSTANT)
    // What the user answers when asked for leave to notify.
    Q_PROPERTY(bool permission READ permission WRITE setPermission)

public:
    explicit ReminderRig(QObject *parent = nullptr)
        : QObject(parent), m_clock(QDateTime(QDate(2025, 3, 7), QTime(20, 59), Qt::LocalTime))
    {
        m_store->addWallet(QStringLiteral("Cash"), QStringLiteral("INR"));
    }

    AppContext *appContext() { return &m_context; }
    Reminders *reminders() { return &m_reminders; }
    bool permission() const { return m_permission; }
    void setPermission(bool granted)
    {
        m_permission = granted;
        m_notifications.setPermission(granted);
    }

    // Loads the settings as stored: on or off, minutes after midnight.
    Q_INVOKABLE void start(bool enabled, int minutes)
    {
        m_preferences.setBool(Reminders::enabledKey, enabled);
        m_preferences.setInteger(Reminders::timeKey, minutes);
        test::await(m_reminders.init(&m_preferences));
        m_notifications.clearLog();
    }
    Q_INVOKABLE int minutes() const { return m_reminders.time().hour() * 60 + m_reminders.time().minute(); }
    // Calls made on the notifications since start.
    Q_INVOKABLE QStringList log() const { return m_notifications.log(); }
    Q_INVOKABLE int scheduledCount() const { return int(m_notifications.pending().size()); }
    // The first scheduled reminder in local time, "2025-03-08T07:30".
    Q_INVOKABLE QString firstScheduled() const
    {
        if (m_notifications.pending().empty())
            return {};
        return Instant::fromMicros(m_notifications.pending().begin()->second.atMicros)
            .toLocal()
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    }

private:
    test::FixedClock m_clock;
    test::MemoryPreferences m_preferences;
    test::MemoryPreferences m_ledgerPreferences;
    std::unique_ptr<FinanceStore> m_store = FinanceStore::load(m_ledgerPreferences, m_clock);
    test::FakeLocalNotifications m_notifications;
    LocalNotificationScheduler m_scheduler {m_notifications};
    Reminders m_reminders {m_scheduler, m_clock};
    AppContext m_context {m_clock, {.store = m_store.get(), .reminders = &m_reminders}};
    bool m_permission = true;
};

void registerReminderRig()
{
    qmlRegisterType<ReminderRig>("TallynReminderTest", 1, 0, "ReminderRig");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerReminderRig)

#include "reminder_rig.moc"
