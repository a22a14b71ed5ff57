#include "platform/runtime/Random.h"

#include <algorithm>

// The engine's output sequence is fixed by the C++ standard, but the standard distributions
// are not (each library maps the bits its own way). Mapping the bits here keeps a seeded run
// identical on every platform the program builds for.

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^64 mod span are rejected so that every residue is equally likely.
    const uint64_t rejectBelow = (0 - span) % span;
    uint64_t draw = engine_();
    while (draw < rejectBelow) draw = engine_();
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    // 24 bits fill a float's significand; dividing by 2^24 − 1 reaches both ends.
    constexpr double steps = static_cast<double>((1u << 24) - 1);
    const double unit = static_cast<double>(engine_() >> 40) / steps;
    const double lo = minInclusive;
    const double hi = maxInclusive;
    const double value = lo + (hi - lo) * unit;
    // Rounding to float may step just outside the bounds; the bounds are promised.
    return std::clamp(static_cast<float>(value), std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}
