/*
 * A confirmation claims the prompt, asks the device whether it is available, shows the reason, and
 * hides it again once the device has answered.
 */
#include "ui/navigation/biometric_prompt.h"

#include <QPointer>

namespace tallyn {

BiometricPrompt::BiometricPrompt(DeviceBiometrics &device, QObject *parent) : QObject(parent), m_device(device)
{
}

QCoro::Task<bool> BiometricPrompt::isAvailable()
{
    co_return co_await m_device.isAvailable();
}

QCoro::Task<bool> BiometricPrompt::authenticate(QString reason)
{
    if (m_running)
        co_return false;
    const QPointer<BiometricPrompt> self(this);
    // Set before the first await, so a second call during the availability check is already
    // refused.
    m_running = true;
    // An unavailable reader is never shown as a prompt, not even briefly.
    const bool available = co_await m_device.isAvailable();
    if (!self)
        co_return false;
    if (!available) {
        m_running = false;
        co_return false;
    }
    show(true, reason);
    const bool confirmed = co_await m_device.authenticate(reason);
    if (self) {
        // Cleared before the change is signalled, so a handler of that signal can start the next
        // confirmation.
        m_running = false;
        show(false, QString());
    }
    co_return confirmed;
}

void BiometricPrompt::cancel()
{
    if (m_active)
        m_device.cancel();
}

void BiometricPrompt::show(bool active, const QString &reason)
{
    m_active = active;
    m_reason = reason;
    emit changed();
}

} // namespace tallyn
