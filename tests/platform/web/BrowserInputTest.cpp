// The page's touches become the snapshot's touches with the phases a phone's engine gives:
// a press, its motion and its end, in device pixels from the bottom-left corner.
#include "platform/web/BrowserInput.h"

#include <gtest/gtest.h>

namespace {

using Kind = BrowserInput::TouchEvent::Kind;

struct Frames {
    std::deque<BrowserInput::TouchEvent> pending;
    InputSnapshot input;
    static constexpr double Ratio = 3.0;
    static constexpr int Height = 2532;

    void add(Kind kind, int id, double x, double y) { pending.push_back({kind, id, x, y}); }
    const InputSnapshot& next() {
        input.beginFrame();
        BrowserInput::applyTouches(pending, input, Ratio, Height);
        return input;
    }
};

TEST(BrowserInputTouches, PositionsBecomeDevicePixelsFromTheBottomLeft) {
    Frames f;
    f.add(Kind::Start, 7, 100, 200);
    const InputSnapshot& in = f.next();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches[0].fingerId, 7);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 300.0f);
    EXPECT_FLOAT_EQ(in.touches[0].position.y, 2532.0f - 600.0f);
}

TEST(BrowserInputTouches, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Frames f;
    f.add(Kind::Start, 1, 10, 10);
    f.add(Kind::End, 1, 10, 10);
    EXPECT_EQ(f.next().touches.at(0).phase, TouchPhase::Began);
    const InputSnapshot& second = f.next();
    ASSERT_EQ(second.touchCount(), 1);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.next().touchCount(), 0);
}

TEST(BrowserInputTouches, MovesAddUpWithinAFrameAndRestAfterwards) {
    Frames f;
    f.add(Kind::Start, 1, 10, 10);
    f.next();
    f.add(Kind::Move, 1, 20, 10);
    f.add(Kind::Move, 1, 30, 10);
    const Touch moved = f.next().touches.at(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.deltaPosition.x, 60.0f);
    const Touch resting = f.next().touches.at(0);
    EXPECT_EQ(resting.phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(resting.deltaPosition.x, 0.0f);
}

TEST(BrowserInputTouches, TwoFingersKeepTheirOwnPhases) {
    Frames f;
    f.add(Kind::Start, 1, 10, 10);
    f.add(Kind::Start, 2, 50, 10);
    EXPECT_EQ(f.next().touchCount(), 2);
    f.add(Kind::Move, 2, 60, 10);
    f.add(Kind::Cancel, 1, 10, 10);
    const InputSnapshot& in = f.next();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(in.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(f.next().touchCount(), 1);
}

TEST(BrowserInputTouches, AFingerThatLiftsAndComesBackInOneFrameIsTwoPresses) {
    Frames f;
    f.add(Kind::Start, 1, 10, 10);
    f.next();
    f.add(Kind::End, 1, 10, 10);
    f.add(Kind::Start, 1, 40, 40);
    EXPECT_EQ(f.next().touches.at(0).phase, TouchPhase::Ended);
    const Touch again = f.next().touches.at(0);
    EXPECT_EQ(again.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(again.position.x, 120.0f);
}

TEST(BrowserInputTouches, EventsOfAFingerNeverSeenComingDownAreIgnored) {
    Frames f;
    f.add(Kind::Move, 9, 10, 10);
    f.add(Kind::End, 9, 10, 10);
    EXPECT_EQ(f.next().touchCount(), 0);
    EXPECT_TRUE(f.pending.empty());
}

}  // namespace
