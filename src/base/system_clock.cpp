/*
 * Reads the system's wall clock and its boot clock as whole microseconds.
 */
#include "base/system_clock.h"

#include <chrono>
#include <ctime>

namespace tallyn {

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    // Wall time can jump either way when the system clock is set.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 SystemClock::bootMicros() const
{
#ifdef CLOCK_BOOTTIME
    constexpr clockid_t source = CLOCK_BOOTTIME;
#else
    // macOS: its monotonic clock counts while the machine sleeps.
    constexpr clockid_t source = CLOCK_MONOTONIC;
#endif
    timespec reading {};
    clock_gettime(source, &reading);
    // Nanoseconds are cut, not rounded: 5 s and 2,500,999 ns give 5,002,500.
    return qint64(reading.tv_sec) * 1'000'000 + reading.tv_nsec / 1000;
}

} // namespace tallyn
