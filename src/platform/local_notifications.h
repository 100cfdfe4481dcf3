#pragma once

#include <QString>

#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace tallyn {

// Why the notification service could not do what it was asked.
class LocalNotificationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Notifications shown by the desktop at a set time, each under a number of
// the caller's choosing. Failures raise LocalNotificationError.
class LocalNotifications {
public:
    static constexpr const char *serviceKey = "LocalNotifications";

    virtual ~LocalNotifications() = default;

    // Readies the service without asking the user anything.
    virtual QCoro::Task<> initialize() = 0;
    // Asks for leave to show notifications with sound; whether it was given.
    virtual QCoro::Task<bool> requestPermission() = 0;
    // Shows the notification once, at atMicros (UTC microseconds since the
    // epoch), in place of any pending one under the same number. A time that
    // is not in the future is refused.
    virtual QCoro::Task<> schedule(int id, qint64 atMicros, QString title, QString body) = 0;
    // Drops the pending notification of that number, if any.
    virtual QCoro::Task<> cancel(int id) = 0;
};

} // namespace tallyn
