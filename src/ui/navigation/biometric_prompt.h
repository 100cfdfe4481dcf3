#pragma once

#include "app_export.h"
#include "platform/biometrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The device's biometrics with the interface's prompt around them. The
// fingerprint reader shows nothing itself, so while a confirmation runs the
// navigator's prompt layer shows its reason and "Cancel" above every other
// layer, the lock screen included. The session store is given this object as
// its biometrics: sign-in, the lock screen and the biometric settings all
// confirm through this one prompt.
class TALLYN_APP_EXPORT BiometricPrompt : public QObject, public DeviceBiometrics {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The prompt is created with the application's services")
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)

public:
    explicit BiometricPrompt(DeviceBiometrics &device, QObject *parent = nullptr);

    QCoro::Task<bool> isAvailable() override;
    // Shows the prompt with the reason while the device confirms. Answers
    // false at once, showing nothing, when biometrics are unavailable or a
    // confirmation already runs (one prompt at a time).
    QCoro::Task<bool> authenticate(QString reason) override;
    // The prompt's "Cancel": the device stops, and the confirmation answers
    // false.
    Q_INVOKABLE void cancel() override;

    // The prompt shows.
    bool isActive() const { return m_active; }
    // What it shows while active: why the owner is asked.
    QString reason() const { return m_reason; }

signals:
    void changed();

private:
    void show(bool active, const QString &reason);

    DeviceBiometrics &m_device;
    // A confirmation runs, from its availability check on.
    bool m_running = false;
    bool m_active = false;
    QString m_reason;
};

} // namespace tallyn
