#include "platform/runtime/AudioLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

TEST(AudioLibrary, SynthesizesEachTrackOnceByItsName) {
    AudioLibrary library(8000, 3.0);
    for (const char* name : {"Halvorsk - Frozen Star", "Halvorsk - Thunder Dreams"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library.has(name));
        auto first = library.clip(name);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->name(), name);
        EXPECT_EQ(first->sampleRate(), 8000);
        EXPECT_EQ(first->frames(), 3 * 8000);
        EXPECT_GT(first->peak(), 0.1f);
        EXPECT_EQ(library.clip(name), first);  // kept, not rendered again
    }
    EXPECT_NE(library.clip("Halvorsk - Frozen Star")->samples(),
              library.clip("Halvorsk - Thunder Dreams")->samples());
}

// A track prepared ahead on its own thread is the one rendered on request, sample for sample,
// and a clip registered meanwhile still takes the name's place.
TEST(AudioLibrary, APreparedTrackIsTheTrackRenderedOnRequest) {
    AudioLibrary direct(8000, 3.0), ahead(8000, 3.0);
    ahead.prepare("Halvorsk - Frozen Star");
    ahead.prepare("Halvorsk - Frozen Star");  // once only
    ahead.prepare("Halvorsk - Thunder Dreams");
    ahead.prepare("engine");  // not a track: nothing to do
    EXPECT_FALSE(ahead.has("engine"));
    for (const char* name : {"Halvorsk - Frozen Star", "Halvorsk - Thunder Dreams"}) {
        SCOPED_TRACE(name);
        auto prepared = ahead.clip(name);
        ASSERT_TRUE(prepared);
        EXPECT_EQ(prepared->samples(), direct.clip(name)->samples());
        EXPECT_EQ(ahead.clip(name), prepared);
    }
    auto beep = std::make_shared<AudioClip>("beep", 8000, 1, std::vector<float>(80, 0.5f));
    AudioLibrary replaced(8000, 3.0);
    replaced.prepare("Halvorsk - Frozen Star");
    replaced.add("Halvorsk - Frozen Star", beep);
    EXPECT_EQ(replaced.clip("Halvorsk - Frozen Star"), beep);
}

// What a scene asks for each frame while the track is synthesized ahead: nothing until it is
// done, never a wait, then the track itself; a track nobody prepared is rendered at once.
TEST(AudioLibrary, ATrackSynthesizedAheadIsGivenWithoutWaitingOnceItIsDone) {
    AudioLibrary direct(8000, 3.0), ahead(8000, 3.0);
    const std::string name = "Halvorsk - Thunder Dreams";
    ahead.prepare(name);
    std::shared_ptr<const AudioClip> got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(got = ahead.clipIfReady(name)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pcm(), direct.clip(name)->pcm());
    EXPECT_EQ(ahead.clip(name), got);

    AudioLibrary cold(8000, 3.0);
    auto now = cold.clipIfReady("Halvorsk - Frozen Star");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->frames(), 3 * 8000);
    EXPECT_EQ(cold.clipIfReady("engine"), nullptr);
}

// A screen asks for its track each frame from the first it is seen: the first request starts
// the synthesis instead of rendering the track on the frame's thread, and the track comes
// once it is done.
TEST(AudioLibrary, ATrackAskedForWhenReadyIsStartedAheadAndNotRenderedOnTheSpot) {
    if (!AudioLibrary::SynthesizesAhead) GTEST_SKIP() << "no threads to synthesize on";
    // A track long enough (about a tenth of a second to render) that the first answer cannot
    // come after the rendering even on a loaded machine that pauses this thread for a while.
    AudioLibrary direct(8000, 60.0), asked(8000, 60.0);
    const std::string name = "Halvorsk - Frozen Star";
    EXPECT_EQ(asked.clipWhenReady(name), nullptr);
    std::shared_ptr<const AudioClip> got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(got = asked.clipWhenReady(name)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pcm(), direct.clip(name)->pcm());
    EXPECT_EQ(asked.clipWhenReady(name), got);
    EXPECT_EQ(asked.clipWhenReady("engine"), nullptr);
}

TEST(AudioLibrary, UnknownNamesGiveNoClipAndSaySo) {
    AudioLibrary library(8000, 2.0);
    for (const char* name : {"", "Halvorsk - Frozen", "halvorsk - frozen star", "engine"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library.has(name));
        EXPECT_EQ(library.clip(name), nullptr);
        EXPECT_NE(library.lastError().find(std::string("\"") + name + "\""), std::string::npos);
    }
}

TEST(AudioLibrary, RegisteredClipsAreFoundAndCanReplaceATrack) {
    AudioLibrary library(8000, 2.0);
    auto beep = std::make_shared<AudioClip>("beep", 8000, 1, std::vector<float>(80, 0.5f));
    library.add("engine", beep);
    EXPECT_TRUE(library.has("engine"));
    EXPECT_EQ(library.clip("engine"), beep);

    library.add("Halvorsk - Frozen Star", beep);
    EXPECT_EQ(library.clip("Halvorsk - Frozen Star"), beep);

    library.add("engine", nullptr);  // removes it
    EXPECT_FALSE(library.has("engine"));
}
