// The date entry: what it reads and refuses, the clock's limits, and that the clock jumps
// with its invariants kept and runs on from the new date.

#include "Interface/DateEntry.h"

#include "Globals.h"
#include "Interface/KeyboardFocus.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The result is dereferenced without a check, so pass only dates that exist in the calendar.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::fromCivil(y, mo, d, h, mi, s, 0, DateTime::Kind::Utc);
}

// The present and the earliest date are passed in, so the table depends on no clock. An offset is
// subtracted to reach UTC, as 14:07:09+02:00 becomes 12:07:09. A date without a time means
// midnight, which is why 0050-12-31 is too early although 22:59:59 on that day is accepted.
TEST(DateEntryParse, ReadsIsoDatesAndNowAndRefusesTheRestWithAReason) {
    const DateTime now = utc(2026, 6, 1, 12, 30, 0);
    const DateTime minDate = TimeManager::MinClockDate;
    const struct {
        const char* text;
        std::optional<DateTime> expected;
        const char* errorStart;  // empty when accepted
    } cases[] = {
        {"2031-03-05", utc(2031, 3, 5), ""},
        {"2031-03-05 14:07", utc(2031, 3, 5, 14, 7), ""},
        {"2031-03-05t14:07:09z", utc(2031, 3, 5, 14, 7, 9), ""},
        {"2031-03-05T14:07:09+02:00", utc(2031, 3, 5, 12, 7, 9), ""},
        {"  2031-03-05  ", utc(2031, 3, 5), ""},
        {"now", now, ""},
        {" NoW ", now, ""},
        {"0050-12-31T22:59:59Z", minDate, ""},
        {"9999-12-31T23:59:59Z", utc(9999, 12, 31, 23, 59, 59), ""},
        {"", std::nullopt, "Type a date"},
        {"   ", std::nullopt, "Type a date"},
        {"yesterday", std::nullopt, "Not a date: \"yesterday\""},
        {"2031-02-30", std::nullopt, "Not a date"},
        {"2031-03-05T24:00", std::nullopt, "Not a date"},
        {"31/03/2031", std::nullopt, "Not a date"},
        {"0050-12-31", std::nullopt, "Too early: the clock goes back to 0050-12-31 22:59:59 UTC"},
        {"0001-01-01", std::nullopt, "Too early"},
        {"10000-01-01", std::nullopt, "Too late: the clock ends at 9999-12-31 23:59:59 UTC"},
    };
    for (const auto& c : cases) {
        const DateEntry::Parsed p = DateEntry::parse(c.text, now, minDate);
        EXPECT_EQ(p.date, c.expected) << '"' << c.text << '"';
        if (c.expected) {
            EXPECT_TRUE(p.error.empty()) << c.text << ": " << p.error;
            EXPECT_EQ(p.date->kind(), DateTime::Kind::Utc) << c.text;
        } else {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix and lets a row give just the beginning of the message.
            EXPECT_EQ(p.error.rfind(c.errorStart, 0), 0u) << c.text << ": " << p.error;
        }
    }
}

class DateEntryClock : public ::testing::Test {
protected:
    // The services must be filled in before the scene is built from them, and the time manager is
    // registered before the entry is built. One frame then runs so that the tests begin with a
    // clock already going.
    void SetUp() override {
        Globals::resetForTests();
        Universe::clear();
        Services services;
        services.clock = &clock;
        services.input = &input;
        scene = std::make_unique<Scene>(services);
        timeManager = &scene->createObject("TimeManager").addComponent<TimeManager>();
        Universe::timeManager = timeManager;
        entry = &DateEntry::build(scene->createObject("MainScreen"));
        frame();
    }
    // The scene goes first, while Universe and Globals still hold what its objects may refer to.
    void TearDown() override {
        scene.reset();
        Universe::clear();
        Globals::resetForTests();
    }
    // The scene sees the keys and text set beforehand; the input is then cleared so that they
    // count for one frame, and the clock moves on last, ready for the next update.
    void frame() {
        scene->update();
        input.beginFrame();
        clock.step();
    }
    void key(const std::string& name) {
        input.keysDown = {name};
        frame();
    }

    // With ticks of 100 ns this is about 16.7 ms, or 60 frames a second.
    static constexpr int64_t Step = 166'667;  // ticks of real time a frame
    // The clock and the input are declared before the scene, which holds pointers to them, so they
    // are destroyed after it.
    SteppedClock clock{638'000'000'000'000'000, Step};
    InputSnapshot input;
    std::unique_ptr<Scene> scene;
    TimeManager* timeManager = nullptr;
    DateEntry* entry = nullptr;
};

TEST_F(DateEntryClock, AJumpKeepsTheClockFieldsInStepAndTheClockRunsOnFromTheNewDate) {
    Globals::timeScale = 10;
    frame();
    // These two hold real time rather than the simulated date. A jump must leave them alone, or
    // the next frame would measure a false stretch of real time.
    const int64_t oldTime = Globals::oldTime;
    const int64_t newTime = Globals::newTime;
    const DateTime target = utc(2031, 3, 5, 14, 7, 9);

    DateEntry::jumpTo(target, DateEntry::clockMinDate());
    EXPECT_EQ(Globals::date, target);
    EXPECT_EQ(Globals::timeMs, target.ticks() / 10'000);
    EXPECT_EQ(Globals::localDate, target);  // no camera target: no light time
    EXPECT_EQ(Globals::oldTime, oldTime);
    EXPECT_EQ(Globals::newTime, newTime);
    // Asks for the launch window to be worked out again, since the old one belonged to the date
    // before the jump.
    EXPECT_TRUE(Globals::updateLaunchWindow);

    // At ten times speed the frame adds 10 * 166,667 = 1,666,670 ticks to the target, about a
    // sixth of a second.
    frame();
    // One frame of real time at 10×, not the years between the old and the new date.
    EXPECT_EQ(Globals::date.ticks(), target.ticks() + 10 * Step);
    EXPECT_EQ(Globals::timeMs, Globals::date.ticks() / 10'000);
}

TEST_F(DateEntryClock, TheClocksEarliestDateBoundsAJump) {
    EXPECT_EQ(DateEntry::clockMinDate(), timeManager->minDate);
    // Tick 0 lies before the earliest date, so the jump must stop at that limit instead of being
    // carried out as asked.
    DateEntry::jumpTo(DateTime(0, DateTime::Kind::Utc), DateEntry::clockMinDate());
    EXPECT_EQ(Globals::date, TimeManager::MinClockDate);
}

TEST_F(DateEntryClock, TypedDateJumpsOnEnterAndABadOneKeepsTheFieldOpenWithTheReason) {
    const DateTime before = Globals::date;
    key("g");
    // Fatal on failure, because the typing below means nothing if the field did not open.
    ASSERT_TRUE(entry->isOpen());
    EXPECT_TRUE(KeyboardFocus::heldBy(entry));
    EXPECT_EQ(entry->text, "");  // the "g" that opened it is not typed

    // Month 13 has the right shape but does not exist, so the refusal has to come from the
    // calendar check.
    input.textTyped = "1999-13-01";
    frame();
    key("enter");
    EXPECT_TRUE(entry->isOpen());
    EXPECT_EQ(entry->error.rfind("Not a date", 0), 0u) << entry->error;
    EXPECT_GE(Globals::date, before);  // the clock ran on, nothing jumped
    EXPECT_LT(Globals::date.year(), 2100);

    // Removes "13-01" and leaves "1999-", so the text typed next completes it to
    // 1999-07-20T20:17Z.
    for (int i = 0; i < 5; ++i) key("backspace");
    input.textTyped = "07-20T20:17Z";
    frame();
    EXPECT_TRUE(entry->error.empty());  // typing clears the refusal
    key("enter");
    EXPECT_FALSE(entry->isOpen());
    EXPECT_FALSE(KeyboardFocus::held());
    // Compared to the minute, so a frame's worth of running time cannot upset the result.
    EXPECT_EQ(Globals::date.format("yyyy-MM-dd HH:mm"), "1999-07-20 20:17");
    EXPECT_EQ(Globals::newMessageText, "Date set to 1999-07-20 20:17:00 UTC");
}

TEST_F(DateEntryClock, NowJumpsToTheRealPresentAndEscapeClosesWithoutAJump) {
    // A year far from the present shows whether Escape left the date alone and whether "now"
    // really moved it.
    DateEntry::jumpTo(utc(3000, 1, 1), DateEntry::clockMinDate());
    key("g");
    key("escape");
    EXPECT_FALSE(entry->isOpen());
    EXPECT_EQ(Globals::date.year(), 3000);

    key("g");
    entry->text = "now";
    // Submitted directly instead of through a key press, so no frame steps the clock before the
    // comparison and the ticks can match exactly.
    ASSERT_TRUE(entry->submit());
    EXPECT_EQ(Globals::date.ticks(), clock.nowTicks());
}

}  // namespace
