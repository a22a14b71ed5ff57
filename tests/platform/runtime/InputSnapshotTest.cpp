/*
 * Checks what an input snapshot carries from one frame to the next. Tests fill a snapshot directly
 * or through pressKey and releaseKey, call beginFrame, and compare what was dropped with what
 * stayed. Events of a single frame, such as presses, releases, scroll and typed text, must be gone
 * afterwards, while lasting state such as held keys, the pointer and the screen size must survive.
 * Touches fall between the two: finished ones are removed, and the rest stay but come to rest.
 */
#include "platform/runtime/InputSnapshot.h"

#include <gtest/gtest.h>

namespace {

struct PhaseCase {
    TouchPhase before;
    bool kept;
};

// gtest picks this overload up when it prints a parameter, so a failing case shows its phase
// number instead of raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << "phase " << static_cast<int>(c.before);
}

class BeginFrameTouches : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(BeginFrameTouches, EndedFingersGoAndOthersComeToRest) {
    InputSnapshot s;
    Touch t;
    t.fingerId = 3;
    t.position = {200.0f, 100.0f};
    t.deltaPosition = {15.0f, -4.0f};
    t.phase = GetParam().before;
    s.touches.push_back(t);

    s.beginFrame();

    if (!GetParam().kept) {
        EXPECT_TRUE(s.touches.empty());
        return;
    }
    // Ends the test on a wrong count, because the checks below index touches[0].
    ASSERT_EQ(s.touchCount(), 1);
    EXPECT_EQ(s.touches[0].fingerId, 3);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
    // The movement belongs to the frame that has passed: the finger stays at (200, 100), but its
    // delta of (15, -4) must not be applied a second time.
    EXPECT_EQ(s.touches[0].position, glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(s.touches[0].deltaPosition, glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, BeginFrameTouches,
                         ::testing::Values(PhaseCase{TouchPhase::Began, true},
                                           PhaseCase{TouchPhase::Moved, true},
                                           PhaseCase{TouchPhase::Stationary, true},
                                           PhaseCase{TouchPhase::Ended, false},
                                           PhaseCase{TouchPhase::Canceled, false}));

TEST(BeginFrame, KeepsOrderOfRemainingTouches) {
    InputSnapshot s;
    // The finished touches sit between kept ones, at 1 and 3. A removal that moved the last touch
    // into the gap would leave 0, 4, 2 instead of 0, 2, 4.
    const TouchPhase phases[] = {TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Began,
                                 TouchPhase::Canceled, TouchPhase::Stationary};
    for (int i = 0; i < 5; ++i) {
        Touch t;
        t.fingerId = i;
        t.phase = phases[i];
        s.touches.push_back(t);
    }
    s.beginFrame();
    ASSERT_EQ(s.touchCount(), 3);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[1].fingerId, 2);
    EXPECT_EQ(s.touches[2].fingerId, 4);
}

TEST(BeginFrame, ClearsEdgesAndKeepsHeldState) {
    InputSnapshot s;
    for (int b = 0; b < 3; ++b) {
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
        s.mouseUp[b] = true;
    }
    s.mousePosition = {640.0f, 360.0f};
    s.mousePresent = true;
    s.scroll = {1.0f, -3.0f};
    s.keysHeld = {"lshift", "a"};
    s.keysDown = {"a"};
    // Two presses are recorded, so the count must be reset along with the keysDown set.
    s.keyPresses = {{"a", 2}};
    s.keysUp = {"space"};
    s.textTyped = "Mars";
    s.backPressed = true;
    s.quitRequested = true;
    s.screenWidth = 800;
    s.screenHeight = 600;

    s.beginFrame();

    for (int b = 0; b < 3; ++b) {
        EXPECT_FALSE(s.mouseDown[b]) << b;
        EXPECT_FALSE(s.mouseUp[b]) << b;
        EXPECT_TRUE(s.mouseHeld[b]) << b;
    }
    EXPECT_EQ(s.scroll, glm::vec2(0.0f));
    EXPECT_TRUE(s.keysDown.empty());
    EXPECT_EQ(s.getKeyPresses("a"), 0);
    EXPECT_TRUE(s.keysUp.empty());
    EXPECT_TRUE(s.textTyped.empty());
    EXPECT_FALSE(s.backPressed);

    EXPECT_EQ(s.keysHeld, (std::set<KeyName>{"a", "lshift"}));
    EXPECT_EQ(s.mousePosition, glm::vec2(640.0f, 360.0f));
    EXPECT_TRUE(s.mousePresent);
    // A close request is not an edge: the window stays asked to close.
    EXPECT_TRUE(s.quitRequested);
    EXPECT_EQ(s.screenWidth, 800);
    EXPECT_EQ(s.screenHeight, 600);
}

TEST(KeyPresses, EveryPressOfAFrameCounts) {
    // Five quick presses of "." and two of Escape land in one slow frame, one key stays held.
    InputSnapshot s;
    for (int i = 0; i < 5; ++i) {
        s.pressKey("period");
        s.releaseKey("period");
    }
    s.pressKey("escape");
    s.releaseKey("escape");
    // With no release after it, this second press leaves escape both counted twice and still held.
    s.pressKey("escape");
    s.pressKey("lshift");

    EXPECT_EQ(s.getKeyPresses("period"), 5);
    // Edges and held state are separate: a key tapped within the frame reports down and up, yet is
    // not held at the end.
    EXPECT_TRUE(s.getKeyDown("period"));
    EXPECT_TRUE(s.getKeyUp("period"));
    EXPECT_FALSE(s.getKey("period"));
    EXPECT_EQ(s.getKeyPresses("escape"), 2);
    // Nothing in this test sets the flag itself; pressing escape raises it.
    EXPECT_TRUE(s.backPressed);
    EXPECT_TRUE(s.getKey("escape"));
    EXPECT_EQ(s.getKeyPresses("comma"), 0);
    EXPECT_FALSE(s.getKeyDown("comma"));

    // A key taken by the interface is gone from the frame, every press of it.
    s.consumeKey("escape");
    EXPECT_EQ(s.getKeyPresses("escape"), 0);
    EXPECT_FALSE(s.getKeyDown("escape"));

    // The next frame starts with no presses, the held key still held.
    s.beginFrame();
    EXPECT_EQ(s.getKeyPresses("period"), 0);
    EXPECT_EQ(s.getKeyPresses("lshift"), 0);
    EXPECT_TRUE(s.getKey("lshift"));
    s.pressKey("period");
    // Counting starts afresh at 1 and does not go on from the 5 of the frame before.
    EXPECT_EQ(s.getKeyPresses("period"), 1);
}

}  // namespace
