/*
 * Drives an audio source in a small scene and checks when it counts as playing, both through the
 * source itself and through the number of voices on a silent device. Time moves only when a test
 * advances the stepped clock, so the end of a clip can be checked without waiting. Other tests
 * cover clips that arrive late, changes made during playback, copies and destruction.
 */
#include "platform/scene/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/runtime/AudioClip.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/scene/Scene.h"

namespace {

// One second in the clock's units: a clip from clipOf(1) has ended once the clock has advanced
// this far.
constexpr int64_t Second = 10'000'000;

std::shared_ptr<const AudioClip> clipOf(double seconds) {
    // At 100 frames a second and two channels, clipOf(2) holds 200 * 2 = 400 samples.
    return std::make_shared<AudioClip>("c", 100, 2,
                                       std::vector<float>(size_t(seconds * 100) * 2, 0.1f));
}

// A scene on a silent device and a stepped clock, with one object carrying a source.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : device(&clock), scene(services()) {
        source = &scene.createObject("camera").addComponent<AudioSource>();
    }
    Services services() {
        Services s;
        s.clock = &clock;
        s.audio = &device;
        return s;
    }
    // The order of these members matters: the device takes the clock's address and the scene takes
    // both, so the scene must be built last and destroyed first.
    SteppedClock clock{0};
    NullAudioDevice device;
    Scene scene;
    // Owned by the scene, so it dangles once its object is destroyed.
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysAndStopsItsClip) {
    source->setClip(clipOf(2));
    source->setLoop(true);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // Five times the clip's length, so only looping can keep it going.
    clock.advance(10 * Second);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.playingVoices(), 0);
}

TEST_F(AudioSourceTest, AOneShotEndsOnTheClock) {
    source->setClip(clipOf(1));
    source->play();
    // Exactly the clip's length already counts as ended.
    clock.advance(Second);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsRatherThanLayering) {
    source->setClip(clipOf(2));
    source->play();
    clock.advance(Second + Second / 2);
    source->play();
    EXPECT_EQ(device.playingVoices(), 1);
    // This is 2.5 s after the first start but only 1 s into the second, so the 2 s clip is still
    // playing.
    clock.advance(Second);  // the first start would have ended by now
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndTheSameClipDoesNot) {
    // Equal in content but separate objects, so it is identity that makes a clip new.
    auto a = clipOf(5), b = clipOf(5);
    source->setClip(a);
    source->play();
    source->setClip(a);
    EXPECT_TRUE(source->isPlaying());
    source->setClip(b);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.playingVoices(), 0);
    EXPECT_EQ(source->clip(), b);
}

// A track still being synthesized: playing each frame stays silent until it is there, then
// plays it; a clip given meanwhile takes its place for good.
TEST_F(AudioSourceTest, APendingClipPlaysOnceItArrives) {
    std::shared_ptr<const AudioClip> arrived;
    int asked = 0;
    // The source is given a function to ask for its clip; while that returns null there is nothing
    // to play.
    source->setClip([&] {
        ++asked;
        return arrived;
    });
    source->setLoop(true);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
    arrived = clipOf(2);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), arrived);
    source->play();
    // The first play asked and got null, the second got the clip, and the third used the one it
    // had.
    EXPECT_EQ(asked, 2);  // asked no more once it came

    source->setClip([] { return clipOf(3); });
    EXPECT_FALSE(source->isPlaying());
    auto given = clipOf(1);
    // Replaces the function before it was ever asked, so its 3 s clip must not turn up later.
    source->setClip(given);
    source->play();
    EXPECT_EQ(source->clip(), given);
}

TEST_F(AudioSourceTest, VolumeAndLoopReachAPlayingSound) {
    source->setClip(clipOf(2));
    source->play();
    source->setVolume(0.25f);
    source->setLoop(true);
    // The 2 s clip would be long over if the loop flag had not reached the sound already started.
    clock.advance(30 * Second);
    EXPECT_TRUE(source->isPlaying());
    source->setVolume(4.0f);
    // Volume is capped at 1.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(device.playingVoices(), 1);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrADevice) {
    source->play();
    EXPECT_FALSE(source->isPlaying());

    Scene quiet;  // no audio service
    auto& s = quiet.createObject("camera").addComponent<AudioSource>();
    s.setClip(clipOf(2));
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ACopyDoesNotPlayAndADestroyedSourceFallsSilent) {
    source->setClip(clipOf(2));
    source->setLoop(true);
    source->play();
    GameObject& copy = scene.instantiate(source->gameObject());
    auto* copied = copy.getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // The copy shares the same clip object and keeps the loop setting, but not the playback.
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->isPlaying());

    scene.destroyImmediate(source->gameObject());
    // Asked of the device, because source no longer points to a live object.
    EXPECT_EQ(device.playingVoices(), 0);
}
