/*
 * Checks a seeded random generator for its bounds, its spread and its repeatability. Integer
 * ranges leave out the upper bound, while float ranges allow both ends and accept them in either
 * order. The statistical checks use a fixed seed, so they do not change from run to run, and allow
 * five standard deviations, which ordinary scatter hardly ever exceeds.
 */
#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr uint64_t Seed = 12345;
// Sets the precision of the spread checks: over a range of six values each is expected 1000 times.
constexpr int Draws = 6000;

struct RangeCase {
    const char* name;
    int min;
    int maxExclusive;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, StaysWithinTheHalfOpenRange) {
    const RangeCase& c = GetParam();
    Random random(Seed);
    // The largest allowed result. From 0 to 1 it is 0; for an empty or reversed range, such as 7
    // to 3, it is the minimum, so every draw must be exactly 7.
    const int highest = c.maxExclusive > c.min ? c.maxExclusive - 1 : c.min;
    for (int i = 0; i < Draws; ++i) {
        const int value = random.range(c.min, c.maxExclusive);
        ASSERT_GE(value, c.min);
        ASSERT_LE(value, highest);
    }
}

// The range from IntMin up to IntMax holds 4294967295 values, more than an int can count, so the
// span cannot be computed in int.
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(Bounds, RandomRange,
                         ::testing::Values(RangeCase{"single_value", 0, 1},
                                           RangeCase{"empty", 5, 5}, RangeCase{"reversed", 7, 3},
                                           RangeCase{"around_zero", -3, 3},
                                           RangeCase{"whole_int", IntMin, IntMax},
                                           RangeCase{"top_of_int", IntMax - 1, IntMax},
                                           RangeCase{"bottom_of_int", IntMin, IntMin + 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomRangeValues, EmptyOrReversedRangesGiveTheMinimum) {
    Random random(Seed);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    // The widest reversed range, whose difference does not fit in an int, still gives its first
    // argument.
    EXPECT_EQ(random.range(IntMax, IntMin), IntMax);
    EXPECT_EQ(random.range(-4, -3), -4);
}

// Each value of a small range comes up about equally often: a count outside five standard
// deviations of the expected one means a biased or shifted mapping, not bad luck.
TEST(RandomRangeValues, SpreadsEvenlyOverEveryValue) {
    struct Spread {
        int min;
        int maxExclusive;
    };
    for (const Spread s : {Spread{0, 6}, Spread{-5, 5}, Spread{100, 103}}) {
        Random random(Seed);
        const int n = s.maxExclusive - s.min;
        std::vector<int> counts(n, 0);
        // Taking off the minimum turns a draw into an index: from -5 to 5, a -5 counts at 0 and a
        // 4 at 9. A draw outside the range would index outside counts.
        for (int i = 0; i < Draws; ++i) ++counts[random.range(s.min, s.maxExclusive) - s.min];
        const double expected = static_cast<double>(Draws) / n;
        // The standard deviation of a binomial count. From 0 to 6, 1000 are expected and sigma is
        // about 28.9, so counts from 856 to 1144 pass.
        const double sigma = std::sqrt(expected * (1.0 - 1.0 / n));
        for (int v = 0; v < n; ++v) {
            EXPECT_NEAR(counts[v], expected, 5 * sigma) << "value " << s.min + v;
        }
    }
}

// Over the whole int range the sign splits evenly; an overflow in the span would not.
TEST(RandomRangeValues, WholeIntRangeHasBothSignsEvenly) {
    Random random(Seed);
    int negative = 0;
    for (int i = 0; i < Draws; ++i) negative += random.range(IntMin, IntMax) < 0 ? 1 : 0;
    // Each draw is negative with a chance of about one half, a variance of 0.25. Sigma is about
    // 38.7, so roughly 3000 plus or minus 194 negatives pass.
    const double sigma = std::sqrt(Draws * 0.25);
    EXPECT_NEAR(negative, Draws / 2.0, 5 * sigma);
}

TEST(RandomSeeding, SameSeedRepeatsAndReseedingRestarts) {
    Random a(Seed), b(Seed), other(Seed + 1);
    std::vector<int> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int value = a.range(0, 1'000'000);
        first.push_back(value);
        EXPECT_EQ(b.range(0, 1'000'000), value);
        // A single difference is enough, since two seeds may agree on some draws by chance.
        differs = differs || other.range(0, 1'000'000) != value;
    }
    EXPECT_TRUE(differs);
    // The generator has moved on by 100 draws; seeding it again must discard that state and replay
    // the same values.
    a.seed(Seed);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1'000'000), first[i]);
}

struct FloatCase {
    const char* name;
    float min;
    float max;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloat, StaysWithinTheClosedRangeAndFillsIt) {
    const FloatCase& c = GetParam();
    Random random(Seed);
    // Sorted here because the ends may come reversed: the case from 5 to 1 must give values from 1
    // to 5.
    const float lo = std::fmin(c.min, c.max);
    const float hi = std::fmax(c.min, c.max);
    constexpr int Buckets = 10;
    std::vector<int> counts(Buckets, 0);
    double sum = 0;
    for (int i = 0; i < Draws; ++i) {
        const float value = random.rangeFloat(c.min, c.max);
        ASSERT_GE(value, lo);
        ASSERT_LE(value, hi);
        sum += value;
        // A range of a single point has no width, and the bucket formula would divide by zero.
        if (hi > lo) {
            // Computed in double because the width of the whole float range, twice the largest
            // float, would be infinite as a float.
            const int bucket = static_cast<int>((static_cast<double>(value) - lo) /
                                                (static_cast<double>(hi) - lo) * Buckets);
            // A draw equal to the upper end gives 10, one past the last bucket. The closed range
            // allows that value, so it counts in bucket 9.
            ++counts[bucket < Buckets ? bucket : Buckets - 1];
        }
    }
    const double mid = (static_cast<double>(lo) + hi) / 2.0;
    // The mean of a uniform draw has a standard deviation of width / sqrt(12 n).
    EXPECT_NEAR(sum / Draws, mid, 5 * (static_cast<double>(hi) - lo) / std::sqrt(12.0 * Draws));
    if (hi > lo) {
        // 600 draws are expected in each bucket, with a tolerance of about 122. The square root of
        // the expected count is slightly more than the exact deviation, so the check errs on the
        // loose side.
        const double expected = static_cast<double>(Draws) / Buckets;
        for (int b = 0; b < Buckets; ++b) {
            EXPECT_NEAR(counts[b], expected, 5 * std::sqrt(expected)) << "bucket " << b;
        }
    }
}

// Near one million, floats are 0.0625 apart, so far_from_zero has only 1024 steps to fill its
// buckets evenly.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomFloat,
    ::testing::Values(FloatCase{"unit", 0.0f, 1.0f}, FloatCase{"around_zero", -2.5f, 2.5f},
                      FloatCase{"reversed", 5.0f, 1.0f}, FloatCase{"single_point", 2.0f, 2.0f},
                      FloatCase{"far_from_zero", 1.0e6f, 1.0e6f + 64.0f},
                      FloatCase{"whole_float", -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
