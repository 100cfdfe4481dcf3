#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace tallyn {

// Confirmation by the device owner's biometrics, with no fallback to a
// password. Neither operation fails: any error of the platform counts as
// "unavailable" or "not confirmed".
class DeviceBiometrics {
public:
    static constexpr const char *serviceKey = "DeviceBiometrics";

    virtual ~DeviceBiometrics() = default;

    // The device has a biometric reader and the owner has enrolled with it.
    virtual QCoro::Task<bool> isAvailable() = 0;
    // Asks the owner to confirm, telling them why; true only when they did.
    // When biometrics are unavailable, answers false without asking.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
    // Stops the confirmation in progress, whose authenticate then answers
    // false, and frees the reader. Does nothing when none is in progress.
    virtual void cancel() = 0;
};

} // namespace tallyn
