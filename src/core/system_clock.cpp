/*
 * Reads the wall clock in microseconds since the epoch; setting the clock can move it backwards.
 */
#include "core/system_clock.h"

#include <chrono>

namespace tallyn {

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace tallyn
