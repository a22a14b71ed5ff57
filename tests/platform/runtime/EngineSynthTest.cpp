// The engine's roar: the same samples every time, loud but never clipped, a loop with no
// click where its end runs into its start.

#include "platform/runtime/EngineSynth.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EngineSynth, TheRoarIsARepeatableUnclippedLoopWithoutAClick) {
    const AudioClip a = EngineSynth::render(22050, 2.0);
    const AudioClip b = EngineSynth::render(22050, 2.0);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_EQ(a.channels(), 1);
    EXPECT_EQ(a.frames(), 44100);
    EXPECT_EQ(a.name(), EngineSynth::ClipName);
    EXPECT_NEAR(a.peak(), 0.7f, 1e-4f);
    // The step across the seam is no bigger than the steps inside the loop.
    const std::vector<float> s = a.samples();
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    // Mostly low: its loudness sits in the rumble, not in a hiss (adjacent samples agree).
    double same = 0, energy = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        same += double(s[i]) * s[i - 1];
        energy += double(s[i]) * s[i];
    }
    EXPECT_GT(same / energy, 0.8);
    // Out-of-range requests are clamped, never empty.
    EXPECT_EQ(EngineSynth::render(10, 0.1).sampleRate(), 8000);
    EXPECT_EQ(EngineSynth::render(10, 0.1).frames(), 8000);
}
