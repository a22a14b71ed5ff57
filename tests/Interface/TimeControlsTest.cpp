// The time controls of the main view: the speed and date labels, the direction and lock
// buttons with their pictures, and the fast-forward towards the next launch window.

#include "Buttons/TimeDirectionButton.h"
#include "Buttons/TimeFastForwardControl.h"
#include "Buttons/TimeLockButton.h"
#include "Interface/CurrentDate.h"
#include "Interface/TimeScale.h"
#include "Utils.h"
#include "platform/ui/Button.h"

#include "InterfaceFixture.h"

#include <algorithm>

namespace {

// Pins the clock, the camera target and both ends of the launch window, so that dates computed in
// a test depend on that test's own changes alone.
class TimeControlsTest : public InterfaceFixture {
protected:
    // The base set-up runs first, so the values assigned here have the last word over whatever it
    // sets.
    void SetUp() override {
        InterfaceFixture::SetUp();
        // A fixed date that the tests measure from: "30 days ahead" or "one day behind" is counted
        // from this midnight. The result of fromCivil is dereferenced unchecked, which holds
        // because 1 January 2030 is a valid date.
        Globals::date = *DateTime::fromCivil(2030, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
        look(earth);
        Globals::launchWindowOrigin = earth;
        Globals::launchWindowDestination = planet(3);  // Mars
    }

    /// A control with two pressable pictures as children 0 and 1.
    template <class T>
    T& twoPictures(const std::string& name) {
        // The children and their buttons are in place before T is added, so T can look them up by
        // index at any time. Each call points first and second at the new pair; a test that needs
        // an earlier pair must save the pointers beforehand.
        GameObject& o = scene.createObject(name);
        first = &o.createChild(name + " 0");
        first->addComponent<Button>();
        second = &o.createChild(name + " 1");
        second->addComponent<Button>();
        return o.addComponent<T>();
    }
    /// Which of the two pictures are shown: "first", "second", "none" or "both".
    std::string shown() const {
        const bool a = first->activeSelf(), b = second->activeSelf();
        return a && b ? "both" : a ? "first" : b ? "second" : "none";
    }

    // The pair made by the latest twoPictures() call. Both are null until then, and shown()
    // follows them unchecked.
    GameObject* first = nullptr;
    GameObject* second = nullptr;
};

TEST_F(TimeControlsTest, ReversingTimeClearsTheLaunchWindowAndReversingBackRecomputesIt) {
    // The expected window is computed before the button exists. The date does not move during the
    // test, so computing it again later must give the same two dates.
    Utils::calculateNextLaunchWindow();
    const DateTime start = Globals::nextLaunchWindowDate;
    const DateTime end = Globals::nextLaunchWindowEnd;
    // A start in 2030 or later cannot equal minValue(), so the clearing checked below is a real
    // change.
    ASSERT_GE(start, Globals::date);
    ASSERT_GT(end, start);

    twoPictures<TimeDirectionButton>("Direction");
    scene.update();
    ASSERT_TRUE(first->getComponent<Button>()->press());  // the forward picture
    EXPECT_EQ(Globals::timeDirection, -1);
    // minValue() marks "no window". No frame runs between the press and this check, so the click
    // itself has to clear the dates.
    EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime::minValue());
    EXPECT_EQ(Globals::nextLaunchWindowEnd, DateTime::minValue());
    scene.update();
    EXPECT_EQ(shown(), "second");

    ASSERT_TRUE(second->getComponent<Button>()->press());
    EXPECT_EQ(Globals::timeDirection, 1);
    // Again no frame in between: the click recomputes the window, from the same date and the same
    // two bodies as at the start.
    EXPECT_EQ(Globals::nextLaunchWindowDate, start);
    EXPECT_EQ(Globals::nextLaunchWindowEnd, end);
}

TEST_F(TimeControlsTest, ForwardsWithoutACameraTargetLeavesTheWindowEmpty) {
    look(nullptr);
    // The first click turns 1 into -1, the second turns it back to 1. That second click would
    // normally compute a window, but with no camera target the date stays at the empty mark.
    TimeDirectionButton::click();
    TimeDirectionButton::click();
    EXPECT_EQ(Globals::timeDirection, 1);
    EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime::minValue());
}

TEST_F(TimeControlsTest, TheDirectionAndLockPicturesFollowTheState) {
    // The last two columns use the words of shown(). A lock hides both direction pictures and
    // shows the first lock picture; fast-forwarding and full cinematic mode hide all four.
    const struct {
        const char* what;
        CinematicModeStatus mode;
        int direction;
        bool locked, fastforward;
        const char* direction_shown;
        const char* lock_shown;
    } cases[] = {
        {"forwards", CinematicModeStatus::Inactive, 1, false, false, "first", "second"},
        {"backwards", CinematicModeStatus::Inactive, -1, false, false, "second", "second"},
        {"locked", CinematicModeStatus::Inactive, 1, true, false, "none", "first"},
        {"fast-forwarding", CinematicModeStatus::Inactive, 1, false, true, "none", "none"},
        {"cinematic, not full", CinematicModeStatus::Active, 1, true, false, "none", "first"},
        {"full cinematic", CinematicModeStatus::Full, 1, false, false, "none", "none"},
    };
    twoPictures<TimeDirectionButton>("Direction");
    // The next twoPictures() call overwrites first and second, so the direction pair is put aside
    // here.
    GameObject* forward = first;
    GameObject* backward = second;
    twoPictures<TimeLockButton>("Lock");
    for (const auto& c : cases) {
        Globals::cinematicModeStatus = c.mode;
        Globals::timeDirection = c.direction;
        Globals::timeLock = c.locked;
        Globals::fastforward = c.fastforward;
        // Keep the fast-forward flag alive: no control here switches it off.
        scene.update();
        EXPECT_EQ(shown(), c.lock_shown) << c.what;
        // shown() looks at first and second, so the direction pair is swapped in for one check and
        // swapped out again. Without the second swap the next case would compare the wrong pair,
        // and so would the presses after the loop.
        std::swap(first, forward);
        std::swap(second, backward);
        EXPECT_EQ(shown(), c.direction_shown) << c.what;
        std::swap(first, forward);
        std::swap(second, backward);
    }
    // The last case leaves the lock off and both pictures hidden. The presses are expected to work
    // all the same: the second picture sets the lock and the first releases it.
    ASSERT_TRUE(second->getComponent<Button>()->press());
    EXPECT_TRUE(Globals::timeLock);
    ASSERT_TRUE(first->getComponent<Button>()->press());
    EXPECT_FALSE(Globals::timeLock);
}

TEST_F(TimeControlsTest, TheSpeedLabelShowsTheSignedSpeedAndComesBackAfterFullCinematicMode) {
    UiTextLabel* label = nullptr;
    Globals::timeScale = 1000;
    TimeScale& speed = widget<TimeScale>("Time speed", &label);
    scene.update();
    EXPECT_EQ(label->text, "Time speed x 1000");
    EXPECT_EQ(speed.storedTimeScale, 1000);

    // The scale stays at 1000, so the minus sign can come from the direction alone.
    Globals::timeDirection = -1;
    scene.update();
    EXPECT_EQ(label->text, "Time speed x -1000");

    Globals::cinematicModeStatus = CinematicModeStatus::Full;
    scene.update();
    EXPECT_EQ(label->text, "");
    // Unchanged speed: the label still comes back on the first frame after Full.
    Globals::cinematicModeStatus = CinematicModeStatus::Active;
    scene.update();
    EXPECT_EQ(label->text, "Time speed x -1000");

    // Speed and direction change in the same frame, and the nine digits must appear in full,
    // without separators or an exponent.
    Globals::timeScale = 100'000'000;
    Globals::timeDirection = 1;
    scene.update();
    EXPECT_EQ(label->text, "Time speed x 100000000");
}

TEST_F(TimeControlsTest, TheDateLabelWaitsForTheFirstLocalDate) {
    UiTextLabel* label = nullptr;
    widget<CurrentDate>("Date", &label);
    scene.update();
    EXPECT_EQ(label->text, "");
    // The label was empty although Globals::date was already set, so it is localDate that it waits
    // for.
    Globals::localDate = Globals::date;
    scene.update();
    EXPECT_EQ(label->text, Utils::dateToString(Globals::date));
    Globals::cinematicModeStatus = CinematicModeStatus::Full;
    scene.update();
    EXPECT_EQ(label->text, "");
}

// The lag is in ticks, 10,000,000 to the second: 12,800,000 ticks are 1.28 s and read "1.3 s". 499
// s are 8.3 minutes and read "8 min". Minutes still serve at 71, while 4.1 hours are written as
// hours, so the change of unit lies somewhere between them.
TEST(LightTimeNote, SaysHowLongAgoTheShownDateWasSeenFromEarth) {
    const int64_t second = DateTime::TicksPerSecond;
    const struct {
        int64_t lag;
        const char* note;
    } cases[] = {
        {0, ""},                                       // Earth itself
        {second - 1, ""},                              // under a second: nothing worth a note
        {12'800'000, "seen from Earth, 1.3 s ago"},    // the Moon
        {499 * second, "seen from Earth, 8 min ago"},  // the Sun
        {71 * 60 * second, "seen from Earth, 71 min ago"},
        {int64_t(4.1 * 3600) * second, "seen from Earth, 4.1 h ago"},
        {int64_t(20 * 86400) * second, "seen from Earth, 20 days ago"},
        {int64_t(4.246 * 365.25 * 86400) * second, "seen from Earth, 4.2 years ago"},  // Proxima
        {int64_t(2400 * 365.25 * 86400) * second, "seen from Earth, 2400 years ago"},
        {-5 * second, ""},  // the shown date is never ahead; if it were, no note
    };
    for (const auto& c : cases) EXPECT_EQ(CurrentDate::lightTimeNote(c.lag), c.note) << c.lag;
}

TEST_F(TimeControlsTest, FastForwardIsOfferedOnlyWithAnEventAheadAndTheClockFree) {
    const int64_t second = DateTime::TicksPerSecond;
    const DateTime ahead = Globals::date.addDays(30);
    const DateTime behind = Globals::date.addDays(-1);
    // The lift-off rows put the window behind the clock, so toLaunch alone can bring the offer.
    // One second plus one tick is enough and exactly one second is not, whereas a window counts
    // even when it opens at the current instant.
    const struct {
        const char* what;
        int64_t toLaunch;
        DateTime window;
        bool locked;
        int direction;
        CinematicModeStatus mode;
        bool offered;
    } cases[] = {
        {"a window ahead", 0, ahead, false, 1, CinematicModeStatus::Inactive, true},
        {"a window opening now", 0, Globals::date, false, 1, CinematicModeStatus::Inactive, true},
        {"a lift-off more than a second away", second + 1, behind, false, 1,
         CinematicModeStatus::Inactive, true},
        {"a lift-off one second away", second, behind, false, 1, CinematicModeStatus::Inactive,
         false},
        {"nothing ahead", 0, behind, false, 1, CinematicModeStatus::Inactive, false},
        {"locked", 0, ahead, true, 1, CinematicModeStatus::Inactive, false},
        {"backwards", 0, ahead, false, -1, CinematicModeStatus::Inactive, false},
        {"full cinematic", 0, ahead, false, 1, CinematicModeStatus::Full, false},
        {"cinematic, not full", 0, ahead, false, 1, CinematicModeStatus::Active, true},
    };
    twoPictures<TimeFastForwardControl>("Fast-forward");
    for (const auto& c : cases) {
        Globals::timeToNextLaunch = c.toLaunch;
        Globals::nextLaunchWindowDate = c.window;
        Globals::timeLock = c.locked;
        Globals::timeDirection = c.direction;
        Globals::cinematicModeStatus = c.mode;
        // Each case starts with fast-forward off at speed 1, because the second half of the
        // previous one may have left it running.
        Globals::fastforward = false;
        Globals::timeScale = 1;
        EXPECT_EQ(TimeFastForwardControl::offered(), c.offered) << c.what;
        scene.update();
        EXPECT_EQ(shown(), c.offered ? "first" : "none") << c.what;

        // The same conditions with fast-forward already running: one frame must keep it where it
        // is offered and switch it off where it is not. Speed 50 makes the reset to 1 visible.
        Globals::fastforward = true;
        Globals::timeScale = 50;
        scene.update();
        EXPECT_EQ(Globals::fastforward, c.offered) << c.what;
        if (!c.offered) {
            EXPECT_EQ(Globals::timeScale, 1) << c.what << ": switching off resets";
        } else {
            EXPECT_EQ(shown(), "second") << c.what;
        }
    }
}

TEST_F(TimeControlsTest, FastForwardClimbsTheLadderWhileFarAndComesDownAsTheWindowNears) {
    twoPictures<TimeFastForwardControl>("Fast-forward");
    Globals::nextLaunchWindowDate = Globals::date.addDays(30);  // 2,592,000 s ahead
    scene.update();
    EXPECT_EQ(Globals::timeScale, 1) << "offered, not started: the speed stays";

    Globals::fastforward = true;
    // The speed after each of 100 frames; index 0 is the first frame after the start.
    std::vector<int64_t> speeds;
    for (int i = 0; i < 100; ++i) {
        scene.update();
        speeds.push_back(Globals::timeScale);
    }
    // One ladder step per frame up to the highest step below the wanted speed.
    EXPECT_EQ(speeds[0], 2);
    // Nine steps lead from 2 to 20, which fits a ladder of 2, 3 and so on to 10, then 20.
    EXPECT_EQ(speeds[9], 20);
    // At nine frames for each factor of ten, the fiftieth frame is still in the hundreds of
    // thousands, below the wanted 2,592,000, so no step down may occur yet.
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.begin() + 50));
    // The clock stands still here, so the speed settles around the wanted one, stepping
    // between the two ladder steps on either side of it.
    EXPECT_TRUE(speeds.back() == 2'000'000 || speeds.back() == 3'000'000) << speeds.back();
    // Two neighbouring frames must differ, which tells stepping to and fro from resting on one
    // step.
    EXPECT_NE(speeds[98], speeds[99]);

    // With 200 s left the wanted speed is 200. Sixty frames leave room to come down from the
    // millions, and the result may sit on 200 or one step above, at 300.
    Globals::date = Globals::nextLaunchWindowDate.addSeconds(-200);
    for (int i = 0; i < 60; ++i) scene.update();
    EXPECT_LE(Globals::timeScale, 300);
    EXPECT_GE(Globals::timeScale, 200);

    // Past the window, nothing is offered: fast-forward ends at speed 1.
    Globals::date = Globals::nextLaunchWindowDate.addSeconds(1);
    scene.update();
    EXPECT_FALSE(Globals::fastforward);
    EXPECT_EQ(Globals::timeScale, 1);
    EXPECT_EQ(shown(), "none");
}

TEST_F(TimeControlsTest, FastForwardAimsAtAPlannedLiftOffFirst) {
    Globals::nextLaunchWindowDate = Globals::date.addDays(30);
    // The window is 30 days off, so a result of 500 shows that the lift-off goes first. The 7
    // extra ticks are dropped: the wanted speed is the number of whole seconds left.
    Globals::timeToNextLaunch = 500 * DateTime::TicksPerSecond + 7;
    EXPECT_EQ(TimeFastForwardControl::wantedTimeScale(), 500);
    Globals::timeToNextLaunch = 0;
    EXPECT_EQ(TimeFastForwardControl::wantedTimeScale(), 30 * 86400);
    // With no lift-off planned and zero seconds to the window there is nothing to aim at, so the
    // current speed of 70 is kept.
    Globals::nextLaunchWindowDate = Globals::date;
    Globals::timeScale = 70;
    EXPECT_EQ(TimeFastForwardControl::wantedTimeScale(), 70);
}

}  // namespace
