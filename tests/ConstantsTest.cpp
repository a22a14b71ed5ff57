/*
 * Pins the numbers and types that the game's formulas draw from Constants. Compile-time assertions
 * fix the declared type of selected constants, so a wrong type stops the build before a test runs.
 * The float values then pass as FloatCase rows through two parameterised suites, one comparing
 * them with literals and the other with products of other constants, both by exact equality. A
 * last test ties the tick and angle conversions to each other. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "Constants.h"

namespace {

// T is given by the caller and U is deduced from the argument, which drops the constant's const
// and lets no conversion take place. Passing 0.5 with T as float deduces U as double and yields
// false.
template <class T, class U>
constexpr bool declaredAs(const U&) {
    return std::is_same_v<T, U>;
}

// A constant declared double (or as a double literal narrowed late) would still print the same
// figure but compare differently in the float formulas that use it.
static_assert(declaredAs<float>(Constants::c));
static_assert(declaredAs<float>(Constants::AU));
static_assert(declaredAs<float>(Constants::InterstellarSpace));
static_assert(declaredAs<float>(Constants::MaxDeltaV));
static_assert(declaredAs<float>(Constants::MinEpsilon));
static_assert(declaredAs<int>(Constants::MaxSpriteRadius));
static_assert(declaredAs<double>(Constants::lorentzFactorThreshold));
static_assert(declaredAs<double>(Constants::lorentzSpeedThreshold));
static_assert(declaredAs<double>(Constants::minOrbitRadius));
static_assert(declaredAs<double>(Constants::MaxEccentricity));
static_assert(declaredAs<double>(Constants::ticksToMs));
static_assert(declaredAs<double>(Constants::degToRad));
static_assert(declaredAs<double>(Constants::PIx2));
// Tick counts need 64 bits: at 10,000,000 ticks a second, a 32-bit int would overflow after about
// 214 seconds.
static_assert(declaredAs<int64_t>(Constants::secondsToTicks));
static_assert(declaredAs<int64_t>(Constants::millisecondsToTicks));
static_assert(declaredAs<int64_t>(Constants::MAX_TIME_SCALE));
static_assert(!Constants::DEBUG_MODE && !Constants::SHOW_FPS && Constants::MUSIC_ENABLED);

// The name serves both as failure text and as the generated test name, so it must be unique within
// its suite and hold just letters, digits and underscores.
struct FloatCase {
    const char* name;
    float value;
    float expected;  ///< the single-precision number the declaration must yield
};

class SinglePrecisionValues : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SinglePrecisionValues, HoldTheFloatTheTableStates) {
    // Exact on purpose: EXPECT_FLOAT_EQ would let through a value several float steps away, and
    // one step at the size of an AU is already 16384 m.
    EXPECT_EQ(GetParam().value, GetParam().expected) << GetParam().name;
}

// Expected values are the rounded floats: 299792458 becomes 299792448 for c, because floats of
// that size lie 32 apart. Names such as SolarSystemLimit may return in the next suite because the
// fixture name keeps them apart.
INSTANTIATE_TEST_SUITE_P(
    Constants, SinglePrecisionValues,
    ::testing::Values(
        FloatCase{"c", Constants::c, 299792448.0f}, FloatCase{"c2", Constants::c2, 8.9875515e16f},
        FloatCase{"HubbleConstant", Constants::HubbleConstant, 2.1941747e-18f},
        FloatCase{"Rsun", Constants::Rsun, 696342016.0f},
        FloatCase{"AU2", Constants::AU2, 2.2380159e22f},
        FloatCase{"SolarSystemLimit", Constants::SolarSystemLimit, 2.9919998e13f},
        FloatCase{"InterstellarSpace", Constants::InterstellarSpace, 1.4959999e14f},
        FloatCase{"LocalInterstellarCloud", Constants::LocalInterstellarCloud, 9.4607306e17f},
        FloatCase{"OrionSpiralArm", Constants::OrionSpiralArm, 3.784292e19f},
        FloatCase{"SuperClusterSpace", Constants::SuperClusterSpace, 4.7303652e23f},
        FloatCase{"MaxDeltaV", Constants::MaxDeltaV, 2.9679453e8f},
        FloatCase{"MaxWarpSpeed", Constants::MaxWarpSpeed, 2.9979244e12f},
        FloatCase{"MinEpsilon", Constants::MinEpsilon, 0.2617994f},
        FloatCase{"MinPhaseDiff", Constants::MinPhaseDiff, 0.7853982f},
        FloatCase{"MinDwarfPlanetInclination", Constants::MinDwarfPlanetInclination, 0.17453294f},
        FloatCase{"launchOrbitRadius", Constants::launchOrbitRadius, 1.0156786f},
        FloatCase{"sqrt2", Constants::sqrt2, 1.4142135f}),
    [](const auto& info) { return std::string(info.param.name); });

// The bands are named after the distances they stand for; in single precision the products
// must give exactly the stored values, or a band would switch a hair away from its name.
class DistanceBands : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DistanceBands, EqualTheirMultipleInSinglePrecision) {
    EXPECT_EQ(GetParam().value, GetParam().expected) << GetParam().name;
}

// The multipliers carry the f suffix so that the product is rounded in single precision. With a
// plain 0.99 the product would be formed in double and could narrow to a neighbouring float.
INSTANTIATE_TEST_SUITE_P(
    Constants, DistanceBands,
    ::testing::Values(
        FloatCase{"PlanetNeighborhood", Constants::PlanetNeighborhood, 0.5f * Constants::AU},
        FloatCase{"SolarSystemLimit", Constants::SolarSystemLimit, 200.0f * Constants::AU},
        FloatCase{"InterstellarSpace", Constants::InterstellarSpace, 1000.0f * Constants::AU},
        FloatCase{"LocalInterstellarCloud", Constants::LocalInterstellarCloud,
                  100.0f * Constants::ly},
        FloatCase{"OrionSpiralArm", Constants::OrionSpiralArm, 4000.0f * Constants::ly},
        FloatCase{"IntergalacticSpace", Constants::IntergalacticSpace, 30000.0f * Constants::ly},
        FloatCase{"ExtragalacticSpace", Constants::ExtragalacticSpace, 1e6f * Constants::ly},
        FloatCase{"SuperClusterSpace", Constants::SuperClusterSpace, 5e7f * Constants::ly},
        FloatCase{"AU2", Constants::AU2, Constants::AU* Constants::AU},
        FloatCase{"c2", Constants::c2, Constants::c* Constants::c},
        FloatCase{"MaxDeltaV", Constants::MaxDeltaV, 0.99f * Constants::c},
        FloatCase{"MaxWarpSpeed", Constants::MaxWarpSpeed, 10000.0f * Constants::c},
        FloatCase{"liftOffAcceleration", Constants::liftOffAcceleration, 2.0f * Constants::g0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConstantsConversions, AgreeWithTheTickUnit) {
    EXPECT_EQ(Constants::secondsToTicks, 10'000'000);
    EXPECT_EQ(Constants::millisecondsToTicks, 10'000);
    EXPECT_EQ(Constants::MAX_TIME_SCALE, 100'000'000);
    // The reciprocals have no exact binary form, so these products are allowed a few rounding
    // steps, unlike the integer factors above.
    EXPECT_DOUBLE_EQ(Constants::ticksToS * Constants::secondsToTicks, 1.0);
    EXPECT_DOUBLE_EQ(Constants::ticksToMs * Constants::millisecondsToTicks, 1.0);
    EXPECT_DOUBLE_EQ(Constants::degToRad * 180.0, Constants::PIx2 / 2.0);
}

}  // namespace
