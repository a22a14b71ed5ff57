// The staged model's own rules that need no flight: the re-entry glow's ramp.

#include "SpaceObjects/SpaceshipAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SpaceshipAnimation, TheReentryGlowRampsUpToTheAirsDensityAndDownAgain) {
    struct Case {
        double x;  ///< distance from the centre over the radius
        float glow;  ///< for a density of 1
    };
    const Case cases[] = {
        {1.0, 0},         {1.0086232, 0},  {1.0098, 0.5f}, {1.010975, 1},
        {1.0117590, 0.5f}, {1.012543, 0}, {1.02, 0},       {0.5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SpaceshipAnimation::reentryGlow(c.x, 1.0f), c.glow, 0.01f) << c.x;
        // A thinner atmosphere glows less, in proportion.
        EXPECT_NEAR(SpaceshipAnimation::reentryGlow(c.x, 0.3f), 0.3f * c.glow, 0.01f) << c.x;
    }
    EXPECT_EQ(SpaceshipAnimation::reentryGlow(std::nan(""), 1.0f), 0.0f);
}
