#pragma once

#include "platform/biometrics.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

#include <optional>
#include <vector>

namespace tallyn {

class Verification;

// Fingerprint confirmation through the fprintd daemon's D-Bus API. Available
// when the daemon answers, has a default reader and the user has enrolled at
// least one finger with it. Without a daemon, a reader or enrolled fingers,
// and on any D-Bus error, biometrics count as unavailable.
class FprintdBiometrics final : public DeviceBiometrics {
public:
    // fprintd listens on the system bus; tests hand in a bus of their own.
    explicit FprintdBiometrics(QDBusConnection bus = QDBusConnection::systemBus());

    QCoro::Task<bool> isAvailable() override;
    // fprintd shows nothing itself: the reader waits for a finger while the
    // interface's biometric prompt shows the reason and a way to cancel.
    QCoro::Task<bool> authenticate(QString reason) override;
    // Stops a verification that runs (VerifyStop) and releases the reader; a
    // confirmation still on its way to the reader stops before it claims it.
    void cancel() override;

private:
    // The default reader's object path, none when there is none.
    QCoro::Task<std::optional<QString>> defaultDevice();
    QCoro::Task<bool> hasEnrolledFingers(QString device);
    // Whether a finger matched (false once cancelled); none when the daemon
    // left the bus before its final status.
    QCoro::Task<std::optional<bool>> verify(QString device, Verification &attempt);
    // Calls a method; none when the call fails.
    QCoro::Task<std::optional<QDBusMessage>> call(
        QString path, QString interface, QString method, QVariantList arguments = {});

    QDBusConnection m_bus;
    // The confirmations in progress, which cancel() stops.
    std::vector<Verification *> m_attempts;
};

} // namespace tallyn
