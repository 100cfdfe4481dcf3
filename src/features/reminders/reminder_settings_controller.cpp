/*
 * Connects a settings card to the reminders of its run context. start() finds the reminders and
 * the store, the getters read the reminders live, and one changed() signal refreshes the displayed
 * settings. The QML setters launch the coroutines detached, and these pass the change on together
 * with a reader of the store's transaction times.
 */
#include "features/reminders/reminder_settings_controller.h"

#include "base/detached_task.h"
#include "context/app_context.h"
#include "features/reminders/ledger_times.h"
#include "features/reminders/time_of_day_text.h"
#include "ui/widgets/message_bar_lookup.h"

#include <QLocale>

namespace tallyn {

namespace {

const QTime defaultTime(21, 0);

} // namespace

const QString ReminderSettingsController::refusedMessage
    = QStringLiteral("No notification service is running, so Tallyn can’t show reminders.");

ReminderSettingsController::ReminderSettingsController(QObject *parent)
    : QObject(parent), m_use24Hour(usesTwentyFourHourClock(QLocale::system()))
{
}

void ReminderSettingsController::start()
{
    if (m_reminders)
        return;
    // The card is looked at only when start() runs; setContext() does not repeat the lookup, so
    // the card has to be set before completion.
    const AppContext *context = AppContext::of(m_context ? static_cast<const QObject *>(m_context.data()) : this);
    if (!context || !context->reminders())
        return;
    m_reminders = context->reminders();
    m_store = context->store();
    connect(m_reminders, &Reminders::changed, this, &ReminderSettingsController::changed);
    // Qt clears QPointers before it emits destroyed, so bindings that read again here already get
    // off and 21:00.
    connect(m_reminders, &QObject::destroyed, this, &ReminderSettingsController::changed);
    emit changed();
}

void ReminderSettingsController::setMessageBar(MessageBarHost *messageBar)
{
    if (m_messageBar == messageBar)
        return;
    m_messageBar = messageBar;
    emit messageBarChanged();
}

void ReminderSettingsController::setUse24Hour(bool use24Hour)
{
    if (m_use24Hour == use24Hour)
        return;
    m_use24Hour = use24Hour;
    emit changed();
}

bool ReminderSettingsController::enabled() const
{
    return m_reminders && m_reminders->enabled();
}

QTime ReminderSettingsController::time() const
{
    return m_reminders ? m_reminders->time() : defaultTime;
}

QString ReminderSettingsController::timeText() const
{
    return timeOfDayText(time(), m_use24Hour);
}

void ReminderSettingsController::setContext(QQuickItem *context)
{
    if (m_context == context)
        return;
    m_context = context;
    emit contextChanged();
}

void ReminderSettingsController::setEnabled(bool on)
{
    startDetached(changeEnabled(on));
}

void ReminderSettingsController::setTime(int hour, int minute)
{
    startDetached(changeTime(QTime(hour, minute)));
}

QCoro::Task<bool> ReminderSettingsController::changeEnabled(bool on)
{
    // The controller may be destroyed while the coroutine is suspended, so what is needed after
    // the co_await is copied into locals first, and no member is touched afterwards.
    const QPointer<Reminders> reminders = m_reminders;
    const QPointer<MessageBarHost> chosenBar = m_messageBar;
    const QPointer<QQuickItem> context = m_context;
    if (!reminders)
        co_return false;
    const bool accepted = co_await reminders->setEnabled(on, transactionTimesOf(m_store));
    // A chosen bar that was destroyed during the wait also falls back to the lookup from the card.
    MessageBarHost *messageBar = accepted ? nullptr : chosenBar ? chosenBar.data() : messageBarOf(context);
    if (messageBar) {
        MessageBarHost::Options options;
        options.displayMs = refusedDisplayMs;
        messageBar->show(refusedMessage, std::move(options));
    }
    co_return accepted;
}

QCoro::Task<> ReminderSettingsController::changeTime(QTime time)
{
    const QPointer<Reminders> reminders = m_reminders;
    // Hours or minutes out of range, such as 24:00, make an invalid QTime and are ignored.
    if (reminders && time.isValid())
        co_await reminders->setTime(time, transactionTimesOf(m_store));
}

} // namespace tallyn
