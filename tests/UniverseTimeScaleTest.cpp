/*
 * Checks that the time scale moves along a ladder of numbers with a single nonzero digit: 1 to 9,
 * 10 to 90, 100 to 900 and so on. One test takes a single step each way from a table of starting
 * values, some of them between rungs or out of range. Another climbs from 1 to 100,000,000 and
 * back, each step starting from the last result. The scale lives in Globals, so the fixture resets
 * that before every test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Globals.h"
#include "SpaceObjects/Universe.h"

namespace {

class TimeScaleLadder : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
};

struct StepCase {
    int64_t scale;
    int64_t down;  ///< after reduceTimeScale
    int64_t up;    ///< after increaseTimeScale
};

// Takes the reset from the plain fixture and adds GetParam through the interface class, which
// avoids a second ::testing::Test base.
class TimeScaleSteps : public TimeScaleLadder, public ::testing::WithParamInterface<StepCase> {};

// A step works on the leading digit and drops the rest. From 3456 the digit 3 becomes 4 or 2,
// giving 4000 or 2000, so a step down skips 3000. A leading 1 goes down to the 9 of the decade
// below, as in 19 to 9. At the ends 1 stays 1, and anything from 900,000,000 up steps "up" to
// 900,000,000.
TEST_P(TimeScaleSteps, MoveToTheNextLeadingDigitAndClearTheLock) {
    const StepCase& c = GetParam();

    Globals::timeScale = c.scale;
    Globals::timeLock = true;
    Universe::reduceTimeScale();
    EXPECT_EQ(Globals::timeScale, c.down) << "down from " << c.scale;
    EXPECT_FALSE(Globals::timeLock);

    // The step down changed the scale and cleared the lock, so both are set again.
    Globals::timeScale = c.scale;
    Globals::timeLock = true;
    Universe::increaseTimeScale();
    EXPECT_EQ(Globals::timeScale, c.up) << "up from " << c.scale;
    EXPECT_FALSE(Globals::timeLock);
}

INSTANTIATE_TEST_SUITE_P(
    Universe, TimeScaleSteps,
    ::testing::Values(StepCase{1, 1, 2}, StepCase{2, 1, 3}, StepCase{9, 8, 10}, StepCase{10, 9, 20},
                      StepCase{19, 9, 20}, StepCase{99, 80, 100},
                      // Powers of ten are where a floating log10 slips below the integer.
                      StepCase{100, 90, 200}, StepCase{1000, 900, 2000},
                      StepCase{1'000'000, 900'000, 2'000'000},
                      StepCase{10'000'000, 9'000'000, 20'000'000},
                      // Off the ladder, as the time slider leaves it.
                      StepCase{3456, 2000, 4000}, StepCase{999, 800, 1000},
                      StepCase{90'000'000, 80'000'000, 100'000'000},
                      StepCase{100'000'000, 90'000'000, 200'000'000},
                      StepCase{900'000'000, 800'000'000, 900'000'000},
                      StepCase{950'000'000, 800'000'000, 900'000'000},
                      // Below the ladder reads as 1.
                      StepCase{0, 1, 2}, StepCase{-5, 1, 2}));

// The full ladder built independently: 1..9, 10..90, …, up to 100,000,000.
std::vector<int64_t> expectedLadder() {
    std::vector<int64_t> ladder;
    // Powers 1 to 10,000,000 give eight decades of nine rungs; with the final 100,000,000 the
    // ladder has 73.
    for (int64_t power = 1; power < 100'000'000; power *= 10)
        for (int64_t digit = 1; digit <= 9; ++digit) ladder.push_back(digit * power);
    ladder.push_back(100'000'000);
    return ladder;
}

TEST_F(TimeScaleLadder, StepsUpThroughEveryRungAndBackDown) {
    const std::vector<int64_t> ladder = expectedLadder();

    Globals::timeScale = 1;
    for (std::size_t i = 1; i < ladder.size(); ++i) {
        Universe::increaseTimeScale();
        ASSERT_EQ(Globals::timeScale, ladder[i]) << "rung " << i;
    }
    // The condition compares before it decrements, so the body sees size − 2 down to 0 and the
    // unsigned index never wraps inside it.
    for (std::size_t i = ladder.size() - 1; i-- > 0;) {
        Universe::reduceTimeScale();
        ASSERT_EQ(Globals::timeScale, ladder[i]) << "rung " << i;
    }
    Universe::reduceTimeScale();
    EXPECT_EQ(Globals::timeScale, 1);
}

}  // namespace
