#include "platform/runtime/RealTimeClock.h"

#include <chrono>

#include "platform/runtime/DateTime.h"

// The one place that reads the operating system's clock. The system clock counts from the
// Unix epoch (UTC, leap seconds not counted, as in the calendar of DateTime); a clock set
// absurdly far from now is kept inside the calendar rather than wrapped.
int64_t SystemClock::nowTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (sinceEpoch > DateTime::MaxTicks - DateTime::UnixEpochTicks) return DateTime::MaxTicks;
    if (sinceEpoch < DateTime::MinTicks - DateTime::UnixEpochTicks) return DateTime::MinTicks;
    return sinceEpoch + DateTime::UnixEpochTicks;
}
