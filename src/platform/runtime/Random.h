#pragma once
// The one random source of the program: seedable so runs and tests repeat exactly.

#include <cstdint>
#include <random>

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed'a57'0ab1eULL) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float rangeFloat(float minInclusive, float maxInclusive);

private:
    std::mt19937_64 engine_;
};
