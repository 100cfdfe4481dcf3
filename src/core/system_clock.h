#pragma once

#include "platform/clock.h"

namespace tallyn {

// The wall clock of the machine.
class SystemClock final : public Clock {
public:
    qint64 nowMicros() const override;
};

} // namespace tallyn
