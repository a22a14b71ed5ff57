#pragma once
// Whole milliseconds since 0001-01-01, the clock the orbits run on. A type of its own, so that
// a count of ticks (100 ns) or a mean anomaly in radians cannot be passed where milliseconds are
// meant: the conversion from a date is spelled out, Milliseconds::of(date).

#include "platform/runtime/DateTime.h"

#include <compare>
#include <cstdint>

struct Milliseconds {
    int64_t count = 0;

    constexpr Milliseconds() = default;
    constexpr explicit Milliseconds(int64_t milliseconds) : count(milliseconds) {}
    /// The date's whole milliseconds (truncated towards 0001-01-01).
    static constexpr Milliseconds of(DateTime date) {
        return Milliseconds(date.ticks() / DateTime::TicksPerMillisecond);
    }

    friend constexpr auto operator<=>(Milliseconds, Milliseconds) = default;
};
