#pragma once

#include "platform/biometrics.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

#include <optional>

namespace tallyn {

// Fingerprint confirmation through the fprintd daemon's D-Bus API. Available
// when the daemon answers, has a default reader and the user has enrolled at
// least one finger with it. Without a daemon, a reader or enrolled fingers,
// and on any D-Bus error, biometrics count as unavailable.
class FprintdBiometrics final : public DeviceBiometrics {
public:
    // fprintd listens on the system bus; tests hand in a bus of their own.
    explicit FprintdBiometrics(QDBusConnection bus = QDBusConnection::systemBus());

    QCoro::Task<bool> isAvailable() override;
    // fprintd shows nothing itself: the reader waits for a finger and the
    // calling screen shows the reason.
    QCoro::Task<bool> authenticate(QString reason) override;

private:
    // The default reader's object path, none when there is none.
    QCoro::Task<std::optional<QString>> defaultDevice();
    QCoro::Task<bool> hasEnrolledFingers(QString device);
    // Whether a finger matched; none when the daemon left the bus before
    // its final status.
    QCoro::Task<std::optional<bool>> verify(QString device);
    // Calls a method; none when the call fails.
    QCoro::Task<std::optional<QDBusMessage>> call(
        QString path, QString interface, QString method, QVariantList arguments = {});

    QDBusConnection m_bus;
};

} // namespace tallyn
