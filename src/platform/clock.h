#pragma once

#include <QtGlobal>

namespace tallyn {

// The one source of "now" for every rule that reads the clock, so tests can
// pin it. Times are UTC microseconds since the Unix epoch.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMicros() const = 0;
};

} // namespace tallyn
