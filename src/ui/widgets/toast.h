#pragma once

#include "app_export.h"
#include "ui/theme/app_theme.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <QQuickItem>

namespace tallyn {

// The kind of a toast; QML names it by these words.
enum class ToastKind { success, error, warning, info };

TALLYN_APP_EXPORT QString toastKindName(ToastKind kind);
TALLYN_APP_EXPORT std::optional<ToastKind> toastKindFromName(QStringView name);
// The Material icon name that stands for the kind.
TALLYN_APP_EXPORT QString toastKindIcon(ToastKind kind);
// The colour of the kind's icon, its circle and the card's border.
TALLYN_APP_EXPORT QColor toastAccent(ToastKind kind, const AppTheme &theme);

struct ToastOptions {
    ToastKind kind = ToastKind::info;
    // Replaces the kind's icon when given.
    QString icon;
    // A label keeps the toast up for 5 s instead of 3.2 s; the button shows
    // only when there is an action as well.
    QString actionLabel;
    std::function<void()> onAction;
};

// The window's host of transient messages: one toast at a time. A new toast
// drops the one waiting and sends the one shown away; it appears once that
// one has left. Timing runs on Qt's animation clock, like the toast's own
// enter and exit animations (animations that only wait would run on a plain
// timer, so the display and exit times are value animations).
//
// The toast layer shows `ToastView { controller: Toasts.hostOf(this) }`; the
// view binds to these properties and plays its exit animation while `shown`
// is false with a message still held.
class TALLYN_APP_EXPORT ToastController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use Toasts.hostOf(item): one host per window")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(int serial READ serial NOTIFY toastChanged)
    Q_PROPERTY(QString message READ message NOTIFY toastChanged)
    Q_PROPERTY(QString kind READ kindName NOTIFY toastChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY toastChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY toastChanged)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY toastChanged)
    Q_PROPERTY(int displayMs READ displayMs NOTIFY toastChanged)
    Q_PROPERTY(int exitDuration READ exitDuration CONSTANT)

public:
    static constexpr int plainDisplayMs = 3200;
    static constexpr int actionDisplayMs = 5000;
    // How long a leaving toast takes before the next one appears; the view's
    // exit animation lasts as long.
    static constexpr int exitMs = 200;

    explicit ToastController(QObject *parent = nullptr);

    // The host of the window, created on first use; null without a window.
    static ToastController *forWindow(QQuickWindow *window);

    void show(const QString &message, ToastOptions options = {});
    // Hides the toast shown and then runs its action.
    Q_INVOKABLE void triggerAction();
    // Sends the toast shown away; the next waiting one follows.
    Q_INVOKABLE void hide();

    bool isShown() const { return m_phase == Phase::Shown; }
    bool isLeaving() const { return m_phase == Phase::Leaving; }
    int serial() const { return m_serial; }
    QString message() const { return m_current.message; }
    ToastKind kind() const { return m_current.options.kind; }
    QString kindName() const { return toastKindName(kind()); }
    QString icon() const;
    QString actionLabel() const { return m_current.options.actionLabel; }
    bool hasAction() const;
    int displayMs() const;
    int exitDuration() const { return exitMs; }

signals:
    void shownChanged();
    void toastChanged();

private:
    enum class Phase { Idle, Shown, Leaving };
    struct Toast {
        QString message;
        ToastOptions options;
    };

    void present(Toast toast);
    void leave();
    void onLeft();

    Phase m_phase = Phase::Idle;
    Toast m_current;
    std::optional<Toast> m_waiting;
    int m_serial = 0;
    QVariantAnimation m_display;
    QVariantAnimation m_exit;
};

// Shows a toast through the given host; nothing when there is none.
TALLYN_APP_EXPORT void showToast(ToastController *host, const QString &message, ToastOptions options = {});
// The same with the host of the item's window.
TALLYN_APP_EXPORT void showToastOf(const QQuickItem *context, const QString &message, ToastOptions options = {});

// Toasts for QML, as `Toasts`. Options are an object with any of kind
// ("success", "error", "warning", "info"), icon, actionLabel and onAction.
class TALLYN_APP_EXPORT ToastUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Toasts)
    QML_SINGLETON

public:
    // Take the host before an asynchronous step, so the toast still shows
    // when the screen has gone in between.
    Q_INVOKABLE static tallyn::ToastController *hostOf(QQuickItem *context);
    Q_INVOKABLE static void show(
        tallyn::ToastController *host, const QString &message, const QJSValue &options = QJSValue());
    Q_INVOKABLE static void showOf(QQuickItem *context, const QString &message, const QJSValue &options = QJSValue());
    Q_INVOKABLE static QColor accent(const QString &kind, const tallyn::AppTheme &theme);

    static ToastOptions optionsFrom(const QJSValue &options);
};

} // namespace tallyn
