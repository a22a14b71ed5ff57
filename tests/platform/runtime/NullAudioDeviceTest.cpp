/*
 * Checks an audio device that makes no sound but keeps track of which voices would still be
 * playing. Time comes from a clock the tests move by hand, so the end of a clip can be checked to
 * the tick without waiting. Playing gives a nonzero voice, which is then used to query, change or
 * stop it; zero means nothing was played.
 */
#include "platform/runtime/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/AudioClip.h"
#include "platform/runtime/RealTimeClock.h"

namespace {

constexpr int64_t Second = 10'000'000;

// Two seconds of mono at 100 Hz.
std::shared_ptr<const AudioClip> twoSeconds() {
    // 200 samples at 100 per second last 2 seconds, the source of the 2 * Second limits in the
    // tests.
    return std::make_shared<AudioClip>("two", 100, 1, std::vector<float>(200, 0.1f));
}

class NullDevice : public ::testing::Test {
protected:
    // Must stay declared before the device, which takes its address: members are built in this
    // order and destroyed in reverse.
    SteppedClock clock{1000 * Second};
    NullAudioDevice device{&clock};
};

}  // namespace

TEST_F(NullDevice, IsSilent) {
    EXPECT_TRUE(device.silent());
}

TEST_F(NullDevice, VoicesEndAfterTheClipUnlessLooping) {
    // The end is exclusive: one tick before 2 seconds the voice still plays, at exactly 2 seconds
    // it does not.
    struct Case {
        bool loop;
        int64_t after;
        bool playing;
    } cases[] = {
        {false, 0, true},           {false, 2 * Second - 1, true},
        {false, 2 * Second, false}, {false, 60 * Second, false},
        {true, 2 * Second, true},   {true, 3600 * Second, true},
    };
    // The clock is not set back between cases, so each time counts from that case's own play call.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " after " << c.after);
        auto voice = device.play(twoSeconds(), 1.0f, c.loop);
        ASSERT_NE(voice, 0u);
        clock.advance(c.after);
        EXPECT_EQ(device.isPlaying(voice), c.playing);
        // For cases whose clip has run out, this also checks that stopping an ended voice does no
        // harm.
        device.stop(voice);
        EXPECT_FALSE(device.isPlaying(voice));
    }
    EXPECT_EQ(device.playingVoices(), 0);
}

TEST_F(NullDevice, StopEndsOnlyItsOwnVoice) {
    auto a = device.play(twoSeconds(), 1.0f, true);
    auto b = device.play(twoSeconds(), 1.0f, true);
    EXPECT_NE(a, b);
    device.stop(a);
    // Neither a second stop nor a stop of a voice that was not handed out may affect b.
    device.stop(a);
    device.stop(12345);
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_TRUE(device.isPlaying(b));
    EXPECT_EQ(device.playingVoices(), 1);
}

TEST_F(NullDevice, MissingOrEmptyClipsDoNotPlay) {
    EXPECT_EQ(device.play(nullptr, 1.0f, true), 0u);
    EXPECT_EQ(device.play(std::make_shared<AudioClip>(), 1.0f, true), 0u);
    EXPECT_FALSE(device.isPlaying(0));
}

TEST_F(NullDevice, VolumeIsKeptWithinZeroAndOne) {
    struct Case {
        // NaN fails every comparison, so a clamp built from comparisons alone could let it
        // through; it has to become 0.
        float given, kept;
    } cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto voice = device.play(twoSeconds(), c.given, true);
        EXPECT_FLOAT_EQ(device.volume(voice), c.kept);
        device.setVolume(voice, c.given);
        EXPECT_FLOAT_EQ(device.volume(voice), c.kept);
        device.stop(voice);
    }
}

TEST_F(NullDevice, ALoopThatStopsRepeatingFinishesItsPass) {
    auto voice = device.play(twoSeconds(), 1.0f, true);
    clock.advance(5 * Second);  // half way through the third pass
    device.setLooping(voice, false);
    // The third pass runs from 4 to 6 seconds. With looping turned off at 5, the voice has one
    // second left and ends at 6, not at once, although the clip's length is long past.
    clock.advance(Second - 1);
    EXPECT_TRUE(device.isPlaying(voice));
    clock.advance(1);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST(NullDeviceWithoutClock, PlaysUntilStopped) {
    NullAudioDevice device;
    auto voice = device.play(twoSeconds(), 1.0f, false);
    EXPECT_TRUE(device.isPlaying(voice));
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}
