/*
 * Checks the simulation clock by moving a real-time clock by hand and running one scene update per
 * frame. An update turns the elapsed real ticks into a step (times scale, direction and Lorentz
 * factor), cuts the step at the ends of the calendar, moves Globals::date and derives the shown
 * local date from the light time to the camera target. Clock settings and results live in the
 * statics of Globals, Universe and Utils, so the fixtures put them back between tests. The first
 * update starts the clock, so tests that measure steps build on the fixture that has already run
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "Utils.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/Scene.h"

namespace {

// Ticks are 100 ns, so this is 10,000,000, and a millisecond is the 10'000 that appears below.
constexpr int64_t Second = DateTime::TicksPerSecond;
constexpr int64_t Hour = DateTime::TicksPerHour;

// The date must exist in the calendar: the result of fromCivil is dereferenced without a check.
int64_t civilTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromCivil(year, month, day, hour, minute, second)->ticks();
}

// A scene holding only the clock, on a real-time clock the test moves by hand.
class ClockScene : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetForTests();
        Utils::blinkingTime = 0;
        // No camera target unless a test sets one up: the shown date then stays as it is.
        Universe::clear();
        // Set before the component is created, because the clock takes its starting date from here
        // on its first frame.
        clock.set(civilTicks(2024, 3, 1, 12));
        timeManager = &scene.createObject("Clock").addComponent<TimeManager>();
    }
    void TearDown() override {
        Utils::blinkingTime = 0;
        Universe::clear();
    }

    /// One frame after `realTicks` of real time.
    void frame(int64_t realTicks) {
        // Time has to move before the update, which measures the ticks since the previous one.
        // Zero and negative steps are possible as well, and the frame rate test uses them.
        clock.advance(realTicks);
        scene.update();
    }

    SteppedClock clock{0};
    // Holds a pointer to the stepped clock, so it must stay declared after it: built later and
    // destroyed earlier.
    Scene scene{Services{&clock}};
    TimeManager* timeManager = nullptr;
};

// The clock after its first frame, which starts it: the usual state of a running program.
class RunningClock : public ClockScene {
protected:
    // The extra update uses up the starting frame, so the next call to frame() measures exactly
    // the ticks it is given.
    void SetUp() override {
        ClockScene::SetUp();
        scene.update();
        startTicks = Globals::date.ticks();
    }
    int64_t startTicks = 0;
};

// --- Start ---

TEST_F(ClockScene, StartsAtTheRealTimeInUtc) {
    const int64_t now = clock.nowTicks();
    scene.update();

    EXPECT_EQ(timeManager->minDate, DateTime(civilTicks(50, 12, 31, 22, 59, 59)));
    EXPECT_EQ(Globals::date.ticks(), now);
    EXPECT_EQ(Globals::date.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(Globals::localDate, Globals::date);
    EXPECT_EQ(Globals::localDate.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(Globals::timeMs, now / 10'000);
    // The real time of this frame is remembered as the point from which the next one counts.
    EXPECT_EQ(Globals::oldTime, now);
    EXPECT_NEAR(Utils::blinkingValues[22], 3.0f, 1e-3f);
}

TEST_F(ClockScene, FirstUpdateWithNoCapYetStopsTheClampAtOne) {
    // maxTimeScale is 0 until an update ends; the ladder cannot go below 1.
    timeManager->Start();
    ASSERT_EQ(Globals::maxTimeScale, 0);
    const int64_t start = Globals::date.ticks();
    clock.advance(2 * Second);
    // Start and Update are called by hand because a scene update would run further than the state
    // wanted here, in which the cap is still 0.
    timeManager->Update();

    EXPECT_EQ(Globals::timeScale, 1);
    EXPECT_EQ(Globals::timeIncrement, 2 * Second);
    EXPECT_EQ(Globals::date.ticks(), start + 2 * Second);
    // The cap is set while the update runs, so the next frame is already limited by its normal
    // value.
    EXPECT_EQ(Globals::maxTimeScale, Constants::MAX_TIME_SCALE);
}

// --- Increment ---

struct IncrementCase {
    const char* name;
    int64_t scale;
    int direction;
    // Stretches the step only when it is above 1.00005; up to there it is ignored.
    double lorentzFactor;
    int64_t realTicks;
    int64_t increment;
};

class ClockIncrement : public RunningClock, public ::testing::WithParamInterface<IncrementCase> {};

// Apart from the step itself, this checks that a scale within the cap is left alone and that the
// millisecond count follows the new date rather than the old one.
TEST_P(ClockIncrement, IsRealTicksTimesScaleDirectionAndLorentzFactor) {
    const IncrementCase& c = GetParam();
    Globals::timeScale = c.scale;
    Globals::timeDirection = c.direction;
    Globals::lorentzFactor = c.lorentzFactor;
    const DateTime shownBefore = Globals::localDate;

    frame(c.realTicks);

    EXPECT_EQ(Globals::timeIncrement, c.increment);
    EXPECT_EQ(Globals::date.ticks(), startTicks + c.increment);
    EXPECT_EQ(Globals::date.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(Globals::timeMs, Globals::date.ticks() / 10'000);
    EXPECT_EQ(Globals::timeScale, c.scale);
    EXPECT_EQ(Globals::oldTime, clock.nowTicks());
    // No camera target yet: the shown date is left as it was.
    EXPECT_EQ(Globals::localDate, shownBefore);
}

// Fractions are cut towards zero in both directions: 3 × 7 × 1.5 = 31.5 gives 31, and -7 × 1.5 =
// -10.5 gives -10. At the threshold of 1.00005 the factor is dropped, otherwise 1,000,000 ticks
// would become 1,000,050. The largest scale here equals the cap, so the clamp does not touch it.
INSTANTIATE_TEST_SUITE_P(
    TimeManager, ClockIncrement,
    ::testing::Values(
        IncrementCase{"RealTimeExactly", 1, 1, 1.0, 166'667, 166'667},
        IncrementCase{"OneTick", 1, 1, 1.0, 1, 1},
        IncrementCase{"Thousandfold", 1000, 1, 1.0, Second, 1000 * Second},
        IncrementCase{"Backwards", 1, -1, 1.0, 500, -500},
        IncrementCase{"HourPerSecondBackwards", 3600, -1, 1.0, Second, -Hour},
        IncrementCase{"LargestScale", 100'000'000, 1, 1.0, Second, 100'000'000 * Second},
        IncrementCase{"LorentzTwoDoubles", 1, 1, 2.0, 1000, 2000},
        IncrementCase{"LorentzAtThresholdNotScaled", 1, 1, 1.00005, 1'000'000, 1'000'000},
        IncrementCase{"LorentzJustAboveThreshold", 1, 1, 1.0001, 1'000'000, 1'000'100},
        IncrementCase{"LorentzTruncates", 3, 1, 1.5, 7, 31},
        IncrementCase{"LorentzTruncatesTowardZero", 1, -1, 1.5, 7, -10}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Range limits ---

struct LimitCase {
    const char* name;
    int64_t date;  ///< simulation date before the frame
    int direction;
    int64_t scale;
    int64_t realTicks;
    int64_t landsOn;
    const char* message;  ///< nullptr: none posted
};

const int64_t MinClockTicks = TimeManager::MinClockDate.ticks();
const int64_t MaxTicks = DateTime::MaxTicks;

class ClockLimits : public RunningClock, public ::testing::WithParamInterface<LimitCase> {};

// The step is shortened to the distance that is left, and Globals::timeIncrement reports the
// shortened step, so whatever follows it stays in line with the date. The message belongs to the
// frame that reaches the limit; later frames against the limit add nothing and stay silent.
TEST_P(ClockLimits, StopOnTheLimitWithOneMessageThenAddNothing) {
    const LimitCase& c = GetParam();
    Globals::date = DateTime(c.date, DateTime::Kind::Utc);
    Globals::timeDirection = c.direction;
    Globals::timeScale = c.scale;

    frame(c.realTicks);
    EXPECT_EQ(Globals::date.ticks(), c.landsOn);
    EXPECT_EQ(Globals::timeIncrement, c.landsOn - c.date);
    if (c.message) {
        EXPECT_TRUE(Globals::newMessage);
        EXPECT_EQ(Globals::newMessageText, c.message);
    } else {
        EXPECT_FALSE(Globals::newMessage);
    }

    // The message widget takes the message; later frames in the same direction stay put.
    Globals::newMessage = false;
    for (int i = 0; i < 3; ++i) {
        frame(c.realTicks);
        EXPECT_EQ(Globals::date.ticks(), c.landsOn);
        EXPECT_EQ(Globals::timeIncrement, 0);
        EXPECT_FALSE(Globals::newMessage);
    }
}

// An hour's step with 10 seconds left moves 10 seconds. A date already before the minimum is held
// where it is, not pulled up to it. In the overflow cases 1e12 ticks × 1e8 is 1e20, above the
// 9.2e18 that 64 signed bits can hold, so the product must be limited before it becomes a date.
INSTANTIATE_TEST_SUITE_P(
    TimeManager, ClockLimits,
    ::testing::Values(
        LimitCase{"MinDateShortensTheStep", MinClockTicks + 10 * Second, -1, 3600, Second,
                  MinClockTicks, "Min Date reached"},
        LimitCase{"MaxDateShortensTheStep", MaxTicks - 10 * Second, 1, 3600, Second, MaxTicks,
                  "Max Date reached"},
        LimitCase{"AtMinDate", MinClockTicks, -1, 3600, Second, MinClockTicks, nullptr},
        LimitCase{"BeforeMinDate", civilTicks(20, 6, 1), -1, 1, Second, civilTicks(20, 6, 1),
                  nullptr},
        LimitCase{"AtMaxDate", MaxTicks, 1, 1, Second, MaxTicks, nullptr},
        // Hundreds of millions at a long real pause overflow 64 bits; the date must not wrap.
        LimitCase{"OverflowingForwardStep", civilTicks(2024, 3, 1), 1, 100'000'000,
                  1'000'000'000'000, MaxTicks, "Max Date reached"},
        LimitCase{"OverflowingBackwardStep", civilTicks(2024, 3, 1), -1, 100'000'000,
                  1'000'000'000'000, MinClockTicks, "Min Date reached"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message depends on a step being cut short, not on the date standing at the limit: one that
// fits exactly is taken whole and stays silent.
TEST_F(RunningClock, LandingExactlyOnALimitPostsNothing) {
    struct Case {
        int64_t date;
        int direction;
    };
    for (const Case c : {Case{MinClockTicks + Second, -1}, Case{MaxTicks - Second, 1}}) {
        Globals::date = DateTime(c.date, DateTime::Kind::Utc);
        Globals::timeDirection = c.direction;
        Globals::newMessage = false;
        frame(Second);
        EXPECT_EQ(Globals::date.ticks(), c.date + c.direction * Second);
        EXPECT_FALSE(Globals::newMessage) << "direction " << c.direction;
    }
}

// 1e300 × 10,000,000 ticks fits a double but no 64-bit integer, so it has to be limited before the
// conversion.
TEST_F(RunningClock, HugeLorentzFactorSaturatesAtTheLatestDate) {
    Globals::lorentzFactor = 1e300;
    frame(Second);
    EXPECT_EQ(Globals::date.ticks(), MaxTicks);
    EXPECT_EQ(Globals::newMessageText, "Max Date reached");
}

// --- Scale cap ---

TEST_F(RunningClock, ClampBringsTheScaleBackUnderTheCapInTheSameFrame) {
    struct Case {
        int64_t scale;
        bool stepUpFirst;  ///< reach it through increaseTimeScale, as the time controls do
    };
    for (const Case c :
         {Case{100'000'000, true}, Case{250'000'000, false}, Case{999'999'999, false}}) {
        // Each case moves the date by 1e8 seconds, a little over three years, so it is put back to
        // the same start.
        Globals::date = DateTime(startTicks, DateTime::Kind::Utc);
        Globals::timeScale = c.scale;
        if (c.stepUpFirst) {
            // One step up the ladder from 100,000,000 leads to 200,000,000, so the controls can
            // pass the cap and the next update has to bring the scale back.
            Universe::increaseTimeScale();
            ASSERT_EQ(Globals::timeScale, 200'000'000);
        }
        frame(Second);
        EXPECT_EQ(Globals::timeScale, 100'000'000) << c.scale;
        // The step is already computed with the reduced scale, so the clamp must come before the
        // increment within a frame.
        EXPECT_EQ(Globals::timeIncrement, 100'000'000 * Second) << c.scale;
        EXPECT_EQ(Globals::maxTimeScale, 100'000'000);
    }
}

// --- Frame rate ---

TEST_F(RunningClock, FrameRateAveragesWithShortFramesCountingAsFifty) {
    // The new value is the mean of the old rate and that of this frame. A frame of 10,000 ticks (1
    // ms) or less, negative ones included, counts as 50: (100 + 50) / 2 = 75. One of 1,000,000
    // ticks is a tenth of a second, so (100 + 10) / 2 = 55.
    struct Case {
        int64_t realTicks;
        float fps;
    };
    for (const Case c : {Case{0, 75.0f}, Case{10'000, 75.0f}, Case{-5'000, 75.0f},
                         Case{10'001, (10'000'000.0f / 10'001.0f + 100.0f) / 2.0f},
                         Case{1'000'000, 55.0f}, Case{Second, 50.5f}}) {
        Globals::fps = 100.0f;
        frame(c.realTicks);
        EXPECT_FLOAT_EQ(Globals::fps, c.fps) << "frame of " << c.realTicks << " ticks";
    }
}

// --- Freezing ---

struct FreezeCase {
    const char* name;
    bool movingCamera;
    bool mainScreenView;
};

// Either condition alone is enough to freeze the clock: a gliding camera, or a screen other than
// the main one.
class ClockFreeze : public RunningClock, public ::testing::WithParamInterface<FreezeCase> {};

// While frozen, the clock must go on noting the real time, although it adds nothing to the date.
// Otherwise the five frozen seconds would be made up at once on resuming.
TEST_P(ClockFreeze, HoldsTheDateAndResumesWithoutAJump) {
    Globals::timeScale = 1000;
    frame(Second);
    const DateTime frozenAt = Globals::date;

    Globals::movingCamera = GetParam().movingCamera;
    Globals::mainScreenView = GetParam().mainScreenView;
    for (int i = 0; i < 5; ++i) {
        Globals::fps = 100.0f;
        frame(Second);
        EXPECT_EQ(Globals::date, frozenAt);
        EXPECT_EQ(Globals::timeIncrement, 0);
        EXPECT_FLOAT_EQ(Globals::fps, 50.5f);  // the frame rate still follows real time
    }

    Globals::movingCamera = false;
    Globals::mainScreenView = true;
    frame(Second / 2);
    // Half a second at scale 1000 gives 500 seconds; had the pause been counted too, it would be
    // 5,500.
    EXPECT_EQ(Globals::date.ticks(), frozenAt.ticks() + 1000 * (Second / 2));
}

INSTANTIATE_TEST_SUITE_P(TimeManager, ClockFreeze,
                         ::testing::Values(FreezeCase{"CameraGliding", true, true},
                                           FreezeCase{"OtherScreen", false, false},
                                           FreezeCase{"Both", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunningClock, BlinkingPhaseAdvancesEveryFrameFrozenOrNot) {
    // Taken after the fixture's first frame, so only the two frames below are counted, one running
    // and one frozen. The phase wraps around at the length of the table.
    const int afterStart = Utils::blinkingTime;
    frame(Second);
    Globals::mainScreenView = false;
    frame(Second);
    EXPECT_EQ(Utils::blinkingTime, (afterStart + 2) % Utils::totalBlinkingValues);
}

// --- Local date ---

struct LightCase {
    const char* name;
    double metres;
    int64_t earlierMs;  ///< -1: no date is shown
};

class LocalDate : public ::testing::TestWithParam<LightCase> {};

// Works on the static function alone, without a scene. A default DateTime is its sign for "no
// date", so the result is compared with that where no date is expected.
TEST_P(LocalDate, IsTheDateMinusWholeMillisecondsOfLightTime) {
    const LightCase& c = GetParam();
    // Far enough from 0001-01-01 for light times up to the 2,500-year limit.
    const DateTime date(civilTicks(5000, 3, 1, 12), DateTime::Kind::Utc);
    const DateTime shown = TimeManager::localDateFor(date, c.metres);
    if (c.earlierMs < 0) {
        EXPECT_EQ(shown, DateTime());
    } else {
        EXPECT_EQ(date - shown, c.earlierMs * 10'000);
        EXPECT_EQ(shown.kind(), DateTime::Kind::Utc);
    }
}

// Light times are cut to whole milliseconds: 1.496e11 / 299,792,448 is 499.0119 s, giving 499,011
// and not 499,012. The limit of 2,500 light years is itself excluded, and a distance that is
// infinite or not a number has to end as "no date" too, before it reaches an integer conversion.
INSTANTIATE_TEST_SUITE_P(
    TimeManager, LocalDate,
    ::testing::Values(LightCase{"AtEarth", 0.0, 0}, LightCase{"OneAU", 1.496e11, 499'011},
                      LightCase{"OneLightSecond", 299'792'448.0, 1000},
                      LightCase{"JustUnderALightSecondTruncates", 299'792'447.0, 999},
                      LightCase{"ThousandLightYears", 1000.0 * 9.460731e15, 31'557'602'811'929},
                      LightCase{"JustUnder2500LightYears", 2.365182552253137e19 * (1.0 - 1e-15),
                                78'894'000'433'697},
                      LightCase{"At2500LightYears", 2.365182552253137e19, -1},
                      LightCase{"ThreeThousandLightYears", 3000.0 * 9.460731e15, -1},
                      LightCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), -1},
                      LightCase{"Infinite", std::numeric_limits<double>::infinity(), -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The shifted date has to lie after tick 0, because tick 0 is the default DateTime that stands for
// "no date". One second of light time from a date one second in gives exactly 0 and is not shown;
// a single tick more is. Likewise June of year 1 lies less than a light year's travel from the
// start, while year 3 has room.
TEST(LocalDateNearTheStartOfTime, LightTimeLongerThanTheCalendarShowsNoDate) {
    struct Case {
        int64_t dateTicks;
        double metres;
        bool shown;
    };
    const double lightYear = 9.460731e15;
    for (const Case c :
         {Case{civilTicks(1, 6, 1), lightYear, false}, Case{civilTicks(3, 1, 1), lightYear, true},
          Case{Second, 299'792'448.0, false}, Case{Second + 1, 299'792'448.0, true}}) {
        const DateTime shown = TimeManager::localDateFor(DateTime(c.dateTicks), c.metres);
        EXPECT_EQ(shown != DateTime(), c.shown) << c.dateTicks;
    }
}

TEST_F(RunningClock, ShownDateLagsByTheLightTimeFromEarthToTheTarget) {
    // Positions are relative to the camera target, so Earth 1 AU from the origin is 1 AU
    // from the target; neither object is in the scene, so only the clock runs.
    GameObject earthObject("Earth");
    GameObject targetObject("Mars");
    SpaceObject& earth = earthObject.addComponent<SpaceObject>();
    SpaceObject& target = targetObject.addComponent<SpaceObject>();
    earthObject.transform().setLocalPosition(glm::vec3(1.496e11f, 0.0f, 0.0f));
    SpaceCamera camera;
    // The target stays at the origin, where positions relative to the camera target put it.
    camera.targetComponent = &target;
    Universe::earth = &earth;
    Universe::spaceCameraComponent = &camera;

    frame(Second);
    const double lagSeconds =
        static_cast<double>(Globals::date - Globals::localDate) / DateTime::TicksPerSecond;
    // The tolerance covers the frame's rounding to milliseconds and the float in which Earth's
    // position is stored.
    EXPECT_NEAR(lagSeconds, 499.01, 0.01);
    EXPECT_EQ((Globals::date - Globals::localDate) % 10'000, 0);  // whole milliseconds

    // Must happen inside the test: the camera and both objects are locals that are gone before
    // TearDown runs, and Universe would still point to them.
    Universe::clear();
}

// Calls the calculation directly, with an unmistakable date in place. Without a target there is no
// distance, so the old value stays instead of being replaced by the simulation date or by "no
// date".
TEST_F(RunningClock, LocalTimeLeftAloneWithoutACameraTarget) {
    Globals::localDate = DateTime(civilTicks(1999, 1, 1));
    TimeManager::calculateLocalTime();
    EXPECT_EQ(Globals::localDate, DateTime(civilTicks(1999, 1, 1)));
}

}  // namespace
