#pragma once

#include <QtGlobal>

namespace tallyn {

// The one source of "now" for every rule that reads the clock, so tests can
// pin it.
class Clock {
public:
    virtual ~Clock() = default;
    // The wall clock: UTC microseconds since the Unix epoch.
    virtual qint64 nowMicros() const = 0;
    // A monotonic reading in microseconds from an arbitrary start, which
    // keeps counting while the machine sleeps and never jumps when the wall
    // clock is set: for how long something lasted, such as a time in the
    // background.
    virtual qint64 bootMicros() const = 0;
};

} // namespace tallyn
