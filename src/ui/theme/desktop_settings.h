#pragma once

#include "app_export.h"

#include <QObject>

#include <optional>

#include <QDBusVariant>

namespace tallyn {

// The desktop's appearance preferences that the application follows: the
// colour scheme (for the system theme mode) and the request to reduce motion.
// Both are false until the desktop says otherwise, and stay false when it
// gives no answer.
class TALLYN_APP_EXPORT DesktopSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool prefersDark READ prefersDark NOTIFY prefersDarkChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    explicit DesktopSettings(QObject *parent = nullptr);

    bool prefersDark() const { return m_prefersDark; }
    bool reduceMotion() const { return m_reduceMotion; }
    // Whether the desktop has given its first answer on the colour scheme,
    // or cannot give one (no session bus, no portal): from then on
    // prefersDark holds what the desktop prefers.
    bool hasAnswered() const { return m_answered; }

    // The environment's TALLYN_REDUCE_MOTION ("1"/"true" or "0"/"false"),
    // which fixes reduceMotion whatever the desktop says; tests set it.
    static std::optional<bool> reduceMotionOverride();

    // Reads the preferences from the XDG settings portal on the session bus
    // and follows its change signal. Answers arrive later on the event loop;
    // answered() tells when the colour scheme's has come (or failed).
    void watchPortal();

    void setPrefersDark(bool dark);
    void setReduceMotion(bool reduce);

signals:
    void prefersDarkChanged();
    void reduceMotionChanged();
    void answered();

private slots:
    void onPortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void readPortal(const QString &group, const QString &key);
    void applyPortalValue(const QString &group, const QString &key, const QVariant &value);
    void setAnswered();

    bool m_prefersDark = false;
    bool m_reduceMotion = false;
    bool m_reduceMotionFixed = false;
    bool m_answered = false;
};

} // namespace tallyn
