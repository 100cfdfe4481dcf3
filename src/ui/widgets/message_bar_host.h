#pragma once

#include "app_export.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tallyn {

// The state of a screen's plain message bar: one message at a time, a new
// one replacing the one shown. It stays the standard 4 s, or the time given,
// or until dismissed when it has no timeout. The time runs on Qt's animation
// clock, like the bar's own animations.
class TALLYN_APP_EXPORT MessageBarHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    Q_PROPERTY(bool persistent READ isPersistent NOTIFY changed)

public:
    static constexpr int standardDisplayMs = 4000;

    struct Options {
        QString actionLabel;
        std::function<void()> onAction;
        // No timeout: shown until dismissed or replaced.
        bool persistent = false;
        // Replaces the standard time when above 0.
        int displayMs = 0;
    };

    explicit MessageBarHost(QObject *parent = nullptr);

    void show(const QString &message, Options options);
    // For QML: options is an object with any of actionLabel, onAction,
    // persistent and displayMs.
    Q_INVOKABLE void show(const QString &message, const QJSValue &options = QJSValue());
    // Hides the bar and then runs its action.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();

    bool isShown() const { return m_shown; }
    int serial() const { return m_serial; }
    QString message() const { return m_message; }
    QString actionLabel() const { return m_options.actionLabel; }
    bool hasAction() const { return !m_options.actionLabel.isEmpty() && m_options.onAction; }
    bool isPersistent() const { return m_options.persistent; }

signals:
    void changed();

private:
    bool m_shown = false;
    int m_serial = 0;
    QString m_message;
    Options m_options;
    QVariantAnimation m_display;
};

} // namespace tallyn
