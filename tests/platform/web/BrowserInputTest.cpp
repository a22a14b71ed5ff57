// The page's touches become the snapshot's touches with the phases a phone's engine gives:
// a press, its motion and its end, in device pixels from the bottom-left corner.
#include "platform/web/BrowserInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = BrowserInput::TouchEvent::Kind;

struct Frames {
    std::deque<BrowserInput::TouchEvent> pending;
    std::map<int, double> pressedAtMs;
    InputSnapshot input;
    static constexpr double Ratio = 3.0;
    static constexpr int Height = 2532;

    void add(Kind kind, int id, double x, double y, double ms = 0) {
        pending.push_back({kind, id, x, y, ms});
    }
    const InputSnapshot& next() {
        input.beginFrame();
        BrowserInput::applyTouches(pending, input, Ratio, Height, pressedAtMs);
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

TEST(BrowserInputTouches, EachFingerIsTimedByItsOwnEvents) {
    Frames f;
    f.add(Kind::Start, 1, 10, 10, 1000.0);
    f.add(Kind::Start, 2, 50, 50, 1100.0);
    EXPECT_FLOAT_EQ(f.next().touches.at(0).heldSeconds, 0.0f);
    f.add(Kind::Move, 2, 60, 50, 1400.0);
    f.add(Kind::End, 1, 10, 10, 1030.0);  // reported late: its own time counts
    const InputSnapshot& in = f.next();
    EXPECT_EQ(in.touches.at(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(in.touches.at(0).heldSeconds, 0.03f);
    EXPECT_EQ(in.touches.at(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(in.touches.at(1).heldSeconds, 0.3f);
    // The same finger id pressed again is timed from its new press.
    f.add(Kind::Start, 1, 10, 10, 5000.0);
    f.add(Kind::End, 1, 10, 10, 5100.0);
    f.next();
    EXPECT_FLOAT_EQ(f.next().touches.at(1).heldSeconds, 0.1f);
}

TEST(BrowserInputPixels, TheCanvasIsDrawnAtMostAtTwiceItsCssSize) {
    // device pixel ratio -> drawn pixels per CSS pixel
    const struct {
        double device, drawn;
    } cases[] = {{0.5, 1.0}, {1.0, 1.0}, {1.5, 1.5}, {2.0, 2.0}, {2.625, 2.0}, {3.0, 2.0},
                 {0.0, 1.0}, {-1.0, 1.0}, {std::nan(""), 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(BrowserInput::drawnPixelRatio(c.device), c.drawn) << c.device;
}
