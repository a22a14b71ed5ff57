#include "platform/audio/OpenAlDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/runtime/AudioClip.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/RealTimeClock.h"

namespace {

std::shared_ptr<const AudioClip> tone(double seconds, int channels) {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(seconds * rate) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] =
            0.2f * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * (i / channels) / rate));
    return std::make_shared<AudioClip>("tone", rate, channels, std::move(s));
}

// Waits (bounded) for a condition that the device's own playback clock makes true.
template <class F>
bool eventually(F condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// OpenAL's null backend: real timing, no sound card needed. It must be chosen before the
// library opens its first device in this process.
class SilentOutput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = OpenAlDevice::openOrSilent(&clock, log);
        ASSERT_TRUE(device);
        if (device->silent()) GTEST_SKIP() << "OpenAL's null backend is not available here";
    }
    SteppedClock clock{0};
    std::ostringstream log;
    std::unique_ptr<AudioDevice> device;
};

}  // namespace

TEST_F(SilentOutput, OpensWithoutAMessage) {
    EXPECT_EQ(log.str(), "");
}

TEST_F(SilentOutput, LoopingClipPlaysUntilStopped) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto voice = device->play(tone(0.05, channels), 0.5f, true);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device->isPlaying(voice));
        // Several lengths of the clip later it still repeats.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(device->isPlaying(voice));
        device->stop(voice);
        EXPECT_FALSE(device->isPlaying(voice));
        device->stop(voice);  // a second stop is harmless
    }
}

TEST_F(SilentOutput, OneShotClipEndsByItself) {
    auto voice = device->play(tone(0.1, 2), 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(eventually([&] { return !device->isPlaying(voice); }));
}

TEST_F(SilentOutput, ClearingLoopLetsTheClipEnd) {
    auto voice = device->play(tone(0.05, 1), 1.0f, true);
    ASSERT_NE(voice, 0u);
    device->setLooping(voice, false);
    EXPECT_TRUE(eventually([&] { return !device->isPlaying(voice); }));
}

TEST_F(SilentOutput, SharedClipPlaysOnSeveralVoices) {
    auto clip = tone(0.05, 2);
    auto a = device->play(clip, 1.0f, true);
    auto b = device->play(clip, 0.3f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    device->stop(a);
    EXPECT_FALSE(device->isPlaying(a));
    EXPECT_TRUE(device->isPlaying(b));
    device->stop(b);
}

TEST_F(SilentOutput, NothingPlaysForAMissingEmptyOrUnsupportedClip) {
    auto surround = std::make_shared<AudioClip>("six", 22050, 6, std::vector<float>(600, 0.1f));
    struct Case {
        const char* what;
        std::shared_ptr<const AudioClip> clip;
    } cases[] = {
        {"none", nullptr}, {"empty", std::make_shared<AudioClip>()}, {"six channels", surround}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto voice = device->play(c.clip, 1.0f, true);
        EXPECT_EQ(voice, 0u);
        EXPECT_FALSE(device->isPlaying(voice));
    }
}

// Long clips (music) are streamed from the clip through a few small buffers; here anything
// from 0.2 s is streamed, in chunks of 20 ms with four queued, so a clip of 0.3 s already
// needs the device's thread to refill the queue and to run the loop on into the clip's start.
class StreamedOutput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        OpenAlDevice::Streaming streaming;
        streaming.fromSeconds = 0.2;
        streaming.chunkSeconds = 0.02;
        streaming.chunks = 4;
        device = OpenAlDevice::openOrSilent(&clock, log, nullptr, streaming);
        ASSERT_TRUE(device);
        if (device->silent()) GTEST_SKIP() << "OpenAL's null backend is not available here";
    }
    SteppedClock clock{0};
    std::ostringstream log;
    std::unique_ptr<AudioDevice> device;
};

TEST_F(StreamedOutput, ALoopingStreamPlaysOnPastItsLengthUntilStopped) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto voice = device->play(tone(0.3, channels), 0.5f, true);
        ASSERT_NE(voice, 0u);
        // Three lengths of the clip, fifteen times what was queued at the start.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        EXPECT_TRUE(device->isPlaying(voice));
        device->stop(voice);
        EXPECT_FALSE(device->isPlaying(voice));
    }
}

TEST_F(StreamedOutput, AOneShotStreamPlaysItsWholeLengthThenEnds) {
    const auto start = std::chrono::steady_clock::now();
    auto voice = device->play(tone(0.3, 2), 1.0f, false);
    ASSERT_NE(voice, 0u);
    ASSERT_TRUE(eventually([&] { return !device->isPlaying(voice); }));
    // Not cut short after the chunks queued at the start (80 ms); a loaded machine can only
    // make it later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

TEST_F(StreamedOutput, ClearingLoopLetsAStreamEndAndSettingItAgainKeepsItGoing) {
    auto voice = device->play(tone(0.3, 1), 1.0f, true);
    ASSERT_NE(voice, 0u);
    device->setLooping(voice, false);
    device->setLooping(voice, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(device->isPlaying(voice));
    device->setLooping(voice, false);
    EXPECT_TRUE(eventually([&] { return !device->isPlaying(voice); }));
}

TEST(NoAudioDevice, FallsBackToSilenceWithOneMessage) {
    SteppedClock clock(0);
    std::ostringstream log;
    auto device = OpenAlDevice::openOrSilent(&clock, log, "Astrolabe test: no such device");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->silent());
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(log.str(), std::string(OpenAlDevice::NoDeviceMessage) + "\n");

    // The silent device still keeps time, and playing says nothing more.
    auto voice = device->play(tone(1.0, 2), 1.0f, false);
    EXPECT_TRUE(device->isPlaying(voice));
    clock.advance(20'000'000);
    EXPECT_FALSE(device->isPlaying(voice));
    EXPECT_EQ(log.str(), std::string(OpenAlDevice::NoDeviceMessage) + "\n");
}
