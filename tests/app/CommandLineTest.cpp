/*
 * Runs the command line in-process and checks the exit status and what lands on the output and
 * error streams. Accepted arguments must give status 0, refused ones status 2 with a message on
 * the error stream. The tests go through runArgs, which resets the shared Globals before handing
 * the arguments to CommandLine::run, so one run's settings don't leak into the next.
 */
#include "app/cli/CommandLine.h"
#include "Globals.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// The reset comes before the run, not after, so the last run's state stays in Globals when this
// returns. Separate streams let a test tell a report from a complaint.
Result runArgs(const std::vector<std::string>& args) {
    Globals::resetForTests();
    std::ostringstream out, err;
    const int status = CommandLine::run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CommandLine, VersionAndHelp) {
    const Result version = runArgs({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, CommandLine::version() + "\n");
    EXPECT_NE(version.out.find("astrolabe "), std::string::npos);

    const Result help = runArgs({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("run"), std::string::npos);

    // Help wins over the check for required options: "run --headless" without --frames is refused
    // further down, yet this gives status 0.
    const Result runHelp = runArgs({"run", "--help"});
    EXPECT_EQ(runHelp.status, 0);
    EXPECT_NE(runHelp.out.find("--time-scale"), std::string::npos);
}

TEST(CommandLine, HeadlessRunCoversTheScaledRealTime) {
    // 599 stepped frames after the first, each 1/60 s at 1000×: about 9,983 simulated seconds.
    const Result r = runArgs({"run", "--headless", "--frames", "600", "--dt", "0.0166667", "--start",
                              "2030-01-01T00:00:00Z", "--time-scale", "1000", "--json"});
    // Stops here on failure, because parsing an empty report as JSON would throw and hide the
    // message in r.err.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 600);
    EXPECT_EQ(report["timeScale"], 1000);
    const auto date = DateTime::parseIso8601(report["date"].get<std::string>());
    ASSERT_TRUE(date);
    // Dates count ticks of 100 ns, hence the division by 1e7. A step of 0.0166667 s is 166,667
    // ticks, so 599 steps at 1000× make 99,833,533,000 ticks, or 9983.3533 s. One frame is worth
    // about 16.7 simulated seconds, so a single frame too many or too few breaks the 0.01
    // tolerance.
    const double elapsed = double(*date - *DateTime::parseIso8601("2030-01-01T00:00:00Z")) / 1e7;
    EXPECT_NEAR(elapsed, 599 * 0.0166667 * 1000, 0.01);
}

TEST(CommandLine, TextReportNamesTheDate) {
    // Two frames move the clock by one step, which must leave the date within the starting second
    // for the text to match.
    const Result r = runArgs({"run", "--headless", "--frames", "2", "--start", "2031-03-05T14:07:09Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2031-03-05T14:07:09"), std::string::npos) << r.out;
}

TEST(CommandLine, BadArgumentsGiveUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"run", "--headless"},                                          // --frames missing
        {"run", "--headless", "--frames", "zero"},                      // not a number
        {"run", "--headless", "--frames", "0"},                         // out of range
        {"run", "--headless", "--frames", "5", "--dt", "-1"},           // negative step
        {"run", "--headless", "--frames", "5", "--start", "yesterday"}, // not a date
        {"run", "--headless", "--frames", "5", "--start", "2030-13-01"},
        {"run", "--headless", "--frames", "5", "--time-scale", "0"},
        {"run", "--headless", "--frames", "5", "--time-scale", "200000000"},
        {"run", "--headless", "--frames", "5", "--input", "/nonexistent/script.txt"},
        {"run", "--headless", "--frames", "5", "--bogus"},
        {"fly-to-the-moon"},
        // Not numbers, though a plain range check lets them through.
        {"run", "--headless", "--frames", "5", "--dt", "nan"},
        {"run", "--headless", "--frames", "5", "--dt", "inf"},
        {"run", "--headless", "--frames", "5", "--time-scale", "2.5"},
        {"run", "--headless", "--frames", "5", "--time-scale", "nan"},
        {"music", "--seconds", "nan", "--out", "never-written.wav"},
        {"screenshot", "--out", "never-written.png", "--distance-radii", "nan"},
        {"screenshot", "--out", "never-written.png", "--azimuth", "nan"},
        {"screenshot", "--out", "never-written.png", "--azimuth", "10", "--altitude", "nan"},
        {"porkchop", "--from", "Earth", "--to", "Mars", "--grid", "3x3", "--altitude", "nan"},
        {"plan", "--from", "Earth", "--to", "Earth", "--inclination", "1e300"},
        // An empty date, and one before the clock's earliest, where the clock could never move.
        {"run", "--headless", "--frames", "5", "--start", ""},
        {"run", "--headless", "--frames", "5", "--start", "0020-01-01T00:00:00Z"},
    };
    for (const auto& args : cases) {
        const Result r = runArgs(args);
        // The joined arguments label a failure, since all the cases share the same three checks.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
        // Nothing may reach the output stream on a refusal, so a caller reading the report never
        // gets part of one.
        EXPECT_TRUE(r.out.empty()) << joined;
    }
}

// Whole values are accepted however they are written: 2e0 is 2 frames, while 2.5 is refused as a
// time scale above. 1e8 passes and 200000000 does not, so the upper limit lies between them.
TEST(CommandLine, NumbersInAnyNotationAreTakenWhenWhole) {
    const Result r = runArgs({"run", "--headless", "--frames", "2e0", "--time-scale", "1e8",
                              "--start", "2030-01-01T00:00:00Z", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 2);
    EXPECT_EQ(report["timeScale"], 100000000);
}

// Each refusal must name its own cause, not just fail. Offsets are applied before the calendar
// check: 23:00 on 9999-12-31 at -05:00 is 04:00 UTC on the first day of year 10000, and 00:30 on
// 0001-01-01 at +01:00 falls before year 1. The year 50 case is a valid date one second too early
// for the clock.
TEST(CommandLine, ADateIsRefusedWithItsOwnReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"run", "--headless", "--frames", "2", "--start", "2030-06-30T23:59:60Z"}, "leap second"},
        {{"run", "--headless", "--frames", "2", "--start", "9999-12-31T23:00:00-05:00"},
         "outside the calendar"},
        {{"run", "--headless", "--frames", "2", "--start", "0001-01-01T00:30:00+01:00"},
         "outside the calendar"},
        {{"run", "--headless", "--frames", "2", "--start", "2030-02-30"}, "no day 30"},
        {{"run", "--headless", "--frames", "2", "--start", "tomorrow"}, "not an ISO 8601 date"},
        {{"run", "--headless", "--frames", "2", "--start", ""}, "no date given"},
        {{"run", "--headless", "--frames", "2", "--start", "0050-12-31T22:59:58Z"},
         "before the clock's earliest date, 0050-12-31T22:59:59Z"},
        {{"ephemeris", "--date", "2030-06-30T23:59:60Z"}, "leap second"},
        {{"plan", "--from", "Earth", "--to", "Mars", "--date", "2030-13-01"}, "no month 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Result r = runArgs(c.args);
        EXPECT_EQ(r.status, 2);
        // Matches a fragment only, so the rest of the message can be reworded but these phrases
        // must stay.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The earliest date itself is a valid start.
    EXPECT_EQ(runArgs({"run", "--headless", "--frames", "2", "--start", "0050-12-31T22:59:59Z"})
                  .status,
              0);
}
