#include "platform/runtime/LocalTimeZone.h"

#include <ctime>
#include <limits>

namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t UnixEpochSeconds = 62'135'596'800;  // 1970-01-01 in seconds since 0001-01-01
constexpr int64_t SecondsPerDay = 86'400;

struct Probe {
    int64_t offset = 0;
    bool summer = false;
};

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The C library answers only for instants its time_t can hold (and localtime_r may refuse some
// of those); outside that the zone is taken to keep the offset of the nearest instant it can
// answer for. With a 64-bit time_t the whole calendar range is answered directly.
Probe probe(int64_t unixSeconds) {
    constexpr auto lowest = static_cast<int64_t>(std::numeric_limits<time_t>::min());
    constexpr auto highest = static_cast<int64_t>(std::numeric_limits<time_t>::max());
    if (unixSeconds < lowest) unixSeconds = lowest;
    if (unixSeconds > highest) unixSeconds = highest;
    const auto t = static_cast<time_t>(unixSeconds);
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr) return Probe{};
    return Probe{static_cast<int64_t>(fields.tm_gmtoff), fields.tm_isdst > 0};
}

int64_t unixSecondsOf(int64_t ticks) {
    return floorDiv(ticks, TicksPerSecond) - UnixEpochSeconds;
}

}  // namespace

int64_t LocalTimeZone::offsetAtUtc(int64_t utcTicks) {
    // localtime_r is not required to look at TZ again; tzset makes it.
    tzset();
    return probe(unixSecondsOf(utcTicks)).offset;
}

int64_t LocalTimeZone::offsetForWallTime(int64_t wallTicks) {
    tzset();
    const int64_t wall = unixSecondsOf(wallTicks);
    // A UTC instant u shows wall time w when offset(u) = w − u. Zones change their offset by
    // at most a day's worth and rarely more than once a day, so the offsets in force a day
    // before and a day after (and at w itself, read as UTC) are the only candidates.
    const int64_t candidates[3] = {probe(wall - SecondsPerDay).offset, probe(wall).offset,
                                   probe(wall + SecondsPerDay).offset};
    bool found = false;
    Probe chosen;
    int64_t chosenUtc = 0;
    for (const int64_t offset : candidates) {
        const int64_t utc = wall - offset;
        const Probe p = probe(utc);
        if (p.offset != offset) continue;
        // Two candidates fit when the wall clock was set back and shows this hour twice:
        // standard time wins, then the earlier instant.
        const bool better = !found || (chosen.summer && !p.summer) ||
                            (chosen.summer == p.summer && utc < chosenUtc);
        if (better) {
            found = true;
            chosen = p;
            chosenUtc = utc;
        }
    }
    if (found) return chosen.offset;
    // No instant shows this wall time: the clock jumped over it.
    return candidates[0];
}
