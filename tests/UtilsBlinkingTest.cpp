/*
 * Checks a 90-entry table that holds one sine period, the lookup relative to a running phase, and
 * the phase counter itself. Table and phase are static, so the fixture rebuilds them for each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Utils.h"

namespace {

class BlinkingTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Lies outside the range 0 to 3, so an entry that initBlinkingValues skips fails the range
        // check.
        Utils::blinkingValues.fill(-1.0f);
        Utils::initBlinkingValues();
        Utils::blinkingTime = 0;
    }
    void TearDown() override { Utils::blinkingTime = 0; }
};

// Entries follow 1.5 + 1.5·sin(4° · i): entry 22 is at 88°, just short of the top at 2.9991.
TEST_F(BlinkingTable, HoldsOneSinePeriodBetweenZeroAndThree) {
    struct Entry {
        int index;
        float value;
    };
    // Quarter points of the period: mid, top, mid, bottom.
    for (const Entry e : {Entry{0, 1.5f}, Entry{22, 2.9991f}, Entry{45, 1.5f}, Entry{67, 0.0009f},
                          Entry{89, 1.3953f}}) {
        EXPECT_NEAR(Utils::blinkingValues[e.index], e.value, 1e-4f) << "entry " << e.index;
    }
    for (int i = 0; i < Utils::totalBlinkingValues; ++i) {
        EXPECT_GE(Utils::blinkingValues[i], 0.0f) << i;
        EXPECT_LE(Utils::blinkingValues[i], 3.0f) << i;
    }
}

// The entry is (time + index) modulo 90, kept non-negative: 3 − 4 = -1 reads entry 89. The
// extremes of short are included.
TEST_F(BlinkingTable, ReadsRelativeToThePhaseAndWrapsBothWays) {
    struct Case {
        int time;
        short index;
        int entry;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, -1, 89}, Case{0, -90, 0}, Case{0, -91, 89},
                         Case{10, 5, 15}, Case{89, 1, 0}, Case{50, 100, 60}, Case{3, -4, 89},
                         Case{0, -32768, 82}, Case{0, 32767, 7}}) {
        Utils::blinkingTime = c.time;
        EXPECT_EQ(Utils::getBlinkingValue(c.index), Utils::blinkingValues[c.entry])
            << "time " << c.time << " index " << c.index;
    }
}

TEST_F(BlinkingTable, PhaseAdvancesOneEntryAndWrapsAfterTheLast) {
    for (int frame = 1; frame <= 2 * Utils::totalBlinkingValues + 3; ++frame) {
        Utils::updateBlinkingTime();
        ASSERT_EQ(Utils::blinkingTime, frame % Utils::totalBlinkingValues) << "frame " << frame;
    }
}

}  // namespace
