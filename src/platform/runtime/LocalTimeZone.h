#pragma once
// The process's local time zone as the C library knows it; the TZ variable is read again on
// every call, so a change of zone takes effect at once.

#include <cstdint>

class LocalTimeZone {
public:
    /// Offset of local time from UTC, in seconds (east positive), at a UTC instant given in
    /// ticks of 100 ns since 0001-01-01.
    static int64_t offsetAtUtc(int64_t utcTicks);
    /// The offset, in seconds, that turns the local wall time (ticks since 0001-01-01) into
    /// UTC as utc = wall − offset. A wall time skipped by a forward change takes the offset in
    /// force before the change; a repeated wall time takes standard (non-summer) time.
    static int64_t offsetForWallTime(int64_t wallTicks);
};
