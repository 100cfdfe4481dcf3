#pragma once

#include "platform/clock.h"

namespace tallyn {

// The machine's clocks: the wall clock, and the time since boot including
// suspend (CLOCK_BOOTTIME; steady_clock and QElapsedTimer stop while the
// machine sleeps).
class SystemClock final : public Clock {
public:
    qint64 nowMicros() const override;
    qint64 bootMicros() const override;
};

} // namespace tallyn
