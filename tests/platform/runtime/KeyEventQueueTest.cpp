/*
 * Checks how queued key events are spread over frames. Events are queued in the order they
 * happened, and each deliver call moves some of them into a snapshot. A frame takes the presses of
 * one key together with the characters and releases that follow, and a press of a different key
 * waits for the next frame. Repeated taps of one key share a frame as long as each is released
 * before the next.
 */
#include "platform/runtime/KeyEventQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::set<KeyName> down;
    std::string typed;
    std::set<KeyName> held;
};

// The frames' inputs until the queue is empty, each started the way a window starts one.
std::vector<Frame> frames(KeyEventQueue& queue) {
    std::vector<Frame> out;
    // One snapshot serves all the frames, so a key stays held from frame to frame until its
    // release is delivered.
    InputSnapshot input;
    // The limit of 64 turns a queue that never empties into a failed size check instead of an
    // endless loop.
    for (int i = 0; i < 64 && !queue.empty(); ++i) {
        input.beginFrame();
        queue.deliver(input);
        out.push_back({input.keysDown, input.textTyped, input.keysHeld});
    }
    return out;
}

TEST(KeyEventQueue, EachFrameTakesOnePressWithTheCharactersAndReleasesAfterIt) {
    // "/" then "Mo" typed within one frame, the way a quick typist or a paste sends them.
    KeyEventQueue q;
    q.press("slash");
    q.type("/");
    q.release("slash");
    q.press("left shift");
    q.press("m");
    q.type("M");
    q.release("m");
    q.release("left shift");
    q.press("o");
    q.type("o");
    const std::vector<Frame> f = frames(q);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].down, std::set<KeyName>{"slash"});
    EXPECT_EQ(f[0].typed, "/");
    EXPECT_TRUE(f[0].held.empty());
    EXPECT_EQ(f[1].down, std::set<KeyName>{"left shift"});
    EXPECT_EQ(f[1].typed, "");
    // The shift press had frame 1 to itself because m is another key. Frame 2 then takes m, its
    // character and both releases, and stops at the press of o.
    EXPECT_EQ(f[2].down, std::set<KeyName>{"m"});
    EXPECT_EQ(f[2].typed, "M");
    EXPECT_TRUE(f[2].held.empty()) << "both released in the frame of the m";
    EXPECT_EQ(f[3].down, std::set<KeyName>{"o"});
    EXPECT_EQ(f[3].typed, "o");
    EXPECT_EQ(f[3].held, std::set<KeyName>{"o"});
}

TEST(KeyEventQueue, FivePressesOfOneKeyInASlowFrameAreFivePressesOfOneFrame) {
    KeyEventQueue q;
    for (int i = 0; i < 5; ++i) {
        q.press("period");
        q.type(".");
        q.release("period");
    }
    InputSnapshot input;
    int presses = 0, frames = 0;
    while (!q.empty() && frames < 64) {
        input.beginFrame();
        q.deliver(input);
        // Presses are summed over all frames, so a lost press shows in the sum and a delayed one
        // in the frame count.
        presses += input.getKeyPresses("period");
        ++frames;
    }
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(frames, 1) << "one slow frame, not five";
}

TEST(KeyEventQueue, HeldKeysRepeatsAndEscapeKeepTheirMeaning) {
    KeyEventQueue q;
    // Characters that come before any press (a repeat of a held key) go with the next press.
    q.type("aa");
    // Two presses without a release between them do not share a frame: the first leaves escape
    // held, and the second arrives one frame later with the release.
    q.press("escape");
    q.press("escape");
    q.release("escape");
    const std::vector<Frame> f = frames(q);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].typed, "aa");
    EXPECT_EQ(f[0].held, std::set<KeyName>{"escape"});
    EXPECT_EQ(f[1].down, std::set<KeyName>{"escape"}) << "the second press is not lost";
    EXPECT_TRUE(f[1].held.empty());

    KeyEventQueue back;
    back.press("escape");
    InputSnapshot input;
    back.deliver(input);
    EXPECT_TRUE(input.backPressed);
}

TEST(KeyEventQueue, CodePointsAreTypedAsUtf8) {
    KeyEventQueue q;
    // One code point for each UTF-8 length, from one byte for 0x41 to four for 0x1F680.
    for (unsigned int cp : {0x41u, 0xE9u, 0x20ACu, 0x1F680u}) q.typeCodePoint(cp);
    InputSnapshot input;
    q.deliver(input);
    EXPECT_EQ(input.textTyped, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80");
}

}  // namespace
