/*
 * Keeps the state of a message bar that holds one message at a time: a new one replaces the old
 * and restarts the display time, and dismiss hides it when the time ends or the action runs.
 */
#include "ui/widgets/message_bar_host.h"

namespace tallyn {

MessageBarHost::MessageBarHost(QObject *parent) : QObject(parent)
{
    // A value animation only to count the display time on the animation clock.
    m_display.setStartValue(0.0);
    m_display.setEndValue(1.0);
    connect(&m_display, &QAbstractAnimation::finished, this, &MessageBarHost::dismiss);
}

void MessageBarHost::show(const QString &message, Options options)
{
    // Stopping does not emit finished, so the old message's timer cannot dismiss the new one.
    m_display.stop();
    m_message = message;
    m_options = std::move(options);
    m_shown = true;
    ++m_serial;
    if (!m_options.persistent) {
        m_display.setDuration(m_options.displayMs > 0 ? m_options.displayMs : standardDisplayMs);
        m_display.start();
    }
    emit changed();
}

void MessageBarHost::show(const QString &message, const QJSValue &options)
{
    Options parsed;
    if (options.isObject()) {
        const QJSValue label = options.property(QStringLiteral("actionLabel"));
        // A label that is null or missing means no action button, not "null".
        if (!label.isUndefined() && !label.isNull())
            parsed.actionLabel = label.toString();
        const QJSValue onAction = options.property(QStringLiteral("onAction"));
        if (onAction.isCallable())
            parsed.onAction = [onAction]() mutable { onAction.call(); };
        parsed.persistent = options.property(QStringLiteral("persistent")).toBool();
        // A missing time reads as 0, which show turns into the standard time.
        parsed.displayMs = options.property(QStringLiteral("displayMs")).toInt();
    }
    show(message, std::move(parsed));
}

void MessageBarHost::triggerAction()
{
    if (!m_shown || !hasAction())
        return;
    // The action is copied and the bar dismissed first, because the action may show a message of
    // its own: that would replace `m_options`, and a later dismiss would hide it.
    const std::function<void()> action = m_options.onAction;
    dismiss();
    action();
}

void MessageBarHost::dismiss()
{
    m_display.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

} // namespace tallyn
