/*
 * Checks that both ways of making a clip, from float samples and from ready 16-bit samples, agree
 * on frames, length and stored PCM. An incomplete last frame is dropped, and a rate or channel
 * count of zero gives an empty clip.
 */
#include "platform/runtime/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AudioClip, FramesAndLengthFollowRateAndChannels) {
    struct Case {
        int rate, channels;
        size_t samples;
        int64_t frames;
        double seconds;
    } cases[] = {
        {8000, 1, 8000, 8000, 1.0}, {8000, 2, 8000, 4000, 0.5},
        {8000, 2, 8001, 4000, 0.5},  // the half frame at the end is dropped
        {0, 2, 100, 0, 0.0},         // no rate: empty
        {8000, 0, 100, 0, 0.0},      // no channels: empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.samples);
        AudioClip clip("x", c.rate, c.channels, std::vector<float>(c.samples, 0.25f));
        EXPECT_EQ(clip.frames(), c.frames);
        EXPECT_DOUBLE_EQ(clip.lengthSeconds(), c.seconds);
        EXPECT_EQ(clip.pcm().size(), size_t(c.frames) * size_t(std::max(c.channels, 0)));
    }
}

TEST(AudioClip, SixteenBitSamplesAreClampedAndRounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioClip clip("x", 8000, 1, {0.0f, 1.0f, -1.0f, 2.5f, -7.0f, 0.5f, nan});
    // The scale is 32767 on both sides, so -32768 isn't produced: -7.0 is clamped to -1.0 and
    // becomes -32767. 0.5 gives 16383.5, which rounds to 16384, and NaN becomes silence.
    EXPECT_EQ(clip.pcm(), (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384, 0}));
    // Samples are read back from the 16-bit values, so 0.5 returns as about 0.500015.
    EXPECT_FLOAT_EQ(clip.sample(5), 16384.0f / 32767.0f);
    EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
}

TEST(AudioClip, SixteenBitSamplesAreTakenAsTheyStandButForAPartialFrame) {
    AudioClip stereo = AudioClip::fromPcm("s", 8000, 2, {1, -2, 3, -4, 5});
    EXPECT_EQ(stereo.pcm(), (std::vector<int16_t>{1, -2, 3, -4}));
    EXPECT_EQ(stereo.frames(), 2);
    EXPECT_EQ(stereo.name(), "s");
    for (const auto& [rate, channels] : {std::pair{0, 1}, std::pair{8000, 0}})
        EXPECT_EQ(AudioClip::fromPcm("x", rate, channels, {1, 2}).frames(), 0);
}
