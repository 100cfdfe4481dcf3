/*
 * Runs the toasts of a window as a small state machine and gives C++ and QML their ways to reach
 * it. A toast goes from shown to leaving when its display time ends, or earlier when it is hidden
 * or replaced. The end of the exit time then presents the waiting toast or returns to idle. The
 * helper functions find the window's host, turn a JavaScript object into options where needed, and
 * end in the controller's show method.
 */
#include "ui/widgets/toast.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <iterator>

namespace tallyn {

namespace {

const char *const hostObjectName = "tallynToastHost";

// Each kind with its name in QML and its icon.
struct KindFacts {
    ToastKind kind;
    const char *name;
    const char *icon;
};

// Info must stay in the last row, because factsOf falls back to that row.
constexpr KindFacts kindFacts[] = {
    {ToastKind::success, "success", "check_rounded"},
    {ToastKind::error, "error", "error_outline_rounded"},
    {ToastKind::warning, "warning", "warning_amber_rounded"},
    {ToastKind::info, "info", "info_outline_rounded"},
};

const KindFacts &factsOf(ToastKind kind)
{
    for (const KindFacts &facts : kindFacts) {
        if (facts.kind == kind)
            return facts;
    }
    // A value outside the enumeration reads as info, the last.
    return kindFacts[std::size(kindFacts) - 1];
}

} // namespace

QString toastKindName(ToastKind kind)
{
    return QString::fromLatin1(factsOf(kind).name);
}

std::optional<ToastKind> toastKindFromName(QStringView name)
{
    for (const KindFacts &facts : kindFacts) {
        if (name == QLatin1StringView(facts.name))
            return facts.kind;
    }
    return std::nullopt;
}

QString toastKindIcon(ToastKind kind)
{
    return QString::fromLatin1(factsOf(kind).icon);
}

QColor toastAccent(ToastKind kind, const AppTheme &theme)
{
    switch (kind) {
    case ToastKind::success:
        return theme.finance.income;
    case ToastKind::error:
        return theme.finance.expense;
    case ToastKind::warning:
        return theme.finance.warning;
    case ToastKind::info:
        // Info shares the return below with values outside the enumeration, matching the fallback
        // in factsOf.
        break;
    }
    return theme.scheme.inversePrimary;
}

ToastController::ToastController(QObject *parent) : QObject(parent)
{
    // Nothing here reads the animated values; the two animations serve as timers, and only their
    // finished signals matter.
    for (QVariantAnimation *span : {&m_display, &m_exit}) {
        span->setStartValue(0.0);
        span->setEndValue(1.0);
    }
    m_exit.setDuration(exitMs);
    connect(&m_display, &QAbstractAnimation::finished, this, &ToastController::leave);
    connect(&m_exit, &QAbstractAnimation::finished, this, &ToastController::onLeft);
}

ToastController *ToastController::forWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    const QString name = QString::fromLatin1(hostObjectName);
    // The name and the window's direct children are the only record of the host, so a host made
    // below needs both to be found again. As a child, it is deleted with the window.
    if (auto *host = window->findChild<ToastController *>(name, Qt::FindDirectChildrenOnly))
        return host;
    auto *host = new ToastController(window);
    host->setObjectName(name);
    return host;
}

void ToastController::show(const QString &message, ToastOptions options)
{
    Toast toast {message, std::move(options)};
    switch (m_phase) {
    case Phase::Idle:
        present(std::move(toast));
        break;
    case Phase::Shown:
        // Stored before the exit starts, so that onLeft finds it when the exit ends.
        m_waiting = std::move(toast);
        leave();
        break;
    case Phase::Leaving:
        // Overwrites a toast that is already waiting: when A, B and C are shown in quick
        // succession, A leaves early, B never appears and C follows.
        m_waiting = std::move(toast);
        break;
    }
}

void ToastController::triggerAction()
{
    if (m_phase != Phase::Shown || !hasAction())
        return;
    // The copy keeps the function alive even if another toast replaces m_current while it runs.
    const std::function<void()> action = m_current.options.onAction;
    // Hiding first means that a toast shown by the action waits for this one to leave. It also
    // makes a second trigger during the exit do nothing, because of the phase check above.
    hide();
    action();
}

void ToastController::hide()
{
    if (m_phase == Phase::Shown)
        leave();
}

QString ToastController::icon() const
{
    return m_current.options.icon.isEmpty() ? toastKindIcon(kind()) : m_current.options.icon;
}

bool ToastController::hasAction() const
{
    return !m_current.options.actionLabel.isEmpty() && bool(m_current.options.onAction);
}

int ToastController::displayMs() const
{
    return m_current.options.actionLabel.isEmpty() ? plainDisplayMs : actionDisplayMs;
}

void ToastController::present(Toast toast)
{
    m_current = std::move(toast);
    // The serial rises even when the message repeats, so a view can tell two equal toasts apart.
    ++m_serial;
    // The content, serial and phase are all set before the signals, so handlers that read the
    // properties see the new toast.
    m_phase = Phase::Shown;
    emit toastChanged();
    emit shownChanged();
    m_display.setDuration(displayMs());
    m_display.start();
}

void ToastController::leave()
{
    // Reached both from the display timer and from callers; the check lets each toast leave only
    // once.
    if (m_phase != Phase::Shown)
        return;
    // Stopping early emits no finished signal; when the time has simply run out, the animation has
    // already stopped.
    m_display.stop();
    m_phase = Phase::Leaving;
    emit shownChanged();
    m_exit.start();
}

void ToastController::onLeft()
{
    if (m_waiting) {
        // The waiting slot is emptied before presenting, because a handler of the signals sent
        // there may show another toast, and a later reset would drop it.
        Toast next = std::move(*m_waiting);
        m_waiting.reset();
        present(std::move(next));
        return;
    }
    // m_current keeps the old message, and no signal is needed, since shown has been false since
    // the toast began to leave.
    m_phase = Phase::Idle;
}

void showToast(ToastController *host, const QString &message, ToastOptions options)
{
    if (host)
        host->show(message, std::move(options));
}

void showToastOf(const QQuickItem *context, const QString &message, ToastOptions options)
{
    // Without an item or a window the host is null, and the toast is dropped silently.
    showToast(context ? ToastController::forWindow(context->window()) : nullptr, message, std::move(options));
}

ToastController *ToastUtil::hostOf(QQuickItem *context)
{
    return context ? ToastController::forWindow(context->window()) : nullptr;
}

void ToastUtil::show(ToastController *host, const QString &message, const QJSValue &options)
{
    showToast(host, message, optionsFrom(options));
}

void ToastUtil::showOf(QQuickItem *context, const QString &message, const QJSValue &options)
{
    showToastOf(context, message, optionsFrom(options));
}

QColor ToastUtil::accent(const QString &kind, const AppTheme &theme)
{
    return toastAccent(toastKindFromName(kind).value_or(ToastKind::info), theme);
}

ToastOptions ToastUtil::optionsFrom(const QJSValue &options)
{
    ToastOptions result;
    // The default argument is undefined, which is not an object, so a call without options gives a
    // plain info toast.
    if (!options.isObject())
        return result;
    const QJSValue kind = options.property(QStringLiteral("kind"));
    // An unknown word reads as info; a value that is not a string leaves the default, which is
    // info too.
    if (kind.isString())
        result.kind = toastKindFromName(kind.toString()).value_or(ToastKind::info);
    const QJSValue icon = options.property(QStringLiteral("icon"));
    if (icon.isString())
        result.icon = icon.toString();
    const QJSValue label = options.property(QStringLiteral("actionLabel"));
    if (label.isString())
        result.actionLabel = label.toString();
    const QJSValue action = options.property(QStringLiteral("onAction"));
    // The lambda holds its own QJSValue, so the function can still be called after the options
    // object has gone.
    if (action.isCallable())
        result.onAction = [action]() mutable { action.call(); };
    return result;
}

} // namespace tallyn
