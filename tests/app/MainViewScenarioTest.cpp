// The main view's information and time controls in the assembled program: a stepped clock
// and scripted presses of the named widgets, judged by the shared state and the texts shown.

#include "Globals.h"
#include "ScriptedRun.h"
#include "app/runners/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class MainViewScenario : public ScriptedRun {
protected:
    /// A run that starts in the main view, as a fresh program would, with every scripted
    /// widget press found.
    HeadlessRunner::Report run(const std::string& script, long frames) {
        Globals::resetForTests();
        HeadlessRunner::Options options = optionsFor(frames);
        options.enterSimulation = true;
        auto report = ScriptedRun::run(script, options);
        if (!report.widgetErrors.empty()) ADD_FAILURE() << report.widgetErrors.front();
        return report;
    }
};

constexpr const char* PickMars = "@3 widget \"LaunchWindowDropdown=From L2 to Mars\"\n";

TEST_F(MainViewScenario, ReversingTimeClearsTheLaunchWindowAndReversingBackRecomputesIt) {
    run(PickMars, 10);
    const DateTime window = Globals::nextLaunchWindowDate;
    ASSERT_GT(window, *DateTime::parseIso8601("2030-06-01T12:00:00Z"));
    EXPECT_EQ(Globals::launchWindowDestinationText, "L2 to Mars");

    const auto reversed = run(std::string(PickMars) + "@5 widget Forward\n", 10);
    EXPECT_EQ(reversed.timeDirection, -1);
    EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime::minValue());
    EXPECT_EQ(Globals::nextLaunchWindowEnd, DateTime::minValue());
    EXPECT_EQ(reversed.texts.at("TimeScale"), "Time speed x -1");

    const auto back = run(std::string(PickMars) + "@5 widget Forward\n@7 widget Backward\n", 10);
    EXPECT_EQ(back.timeDirection, 1);
    // Searched again a few frames later: the same window, to well within a day.
    EXPECT_LT(std::llabs(Globals::nextLaunchWindowDate.ticks() - window.ticks()),
              DateTime::TicksPerDay);
}

TEST_F(MainViewScenario, TheMainViewShowsTheTargetsFactsAndTheClock) {
    const auto r = run("", 5);
    EXPECT_EQ(r.texts.at("SelectedObjectName"), "Earth");
    const std::string& info = r.texts.at("SelectedObjectInfo");
    EXPECT_EQ(info.rfind("Distance: ", 0), 0u) << info;
    EXPECT_NE(info.find("\nT = 288 K = 59 °F = 15 °C"), std::string::npos) << info;
    EXPECT_EQ(r.texts.at("TimeScale"), "Time speed x 1");
    EXPECT_NE(r.texts.at("CurrentDate").find("Jun 2030"), std::string::npos);
    EXPECT_EQ(r.texts.at("Caption"), "Select Launch Window");
}

TEST_F(MainViewScenario, TheLockHidesTheDirectionButtonAndTheLinksOpenTheTargetsPages) {
    const auto r = run("@3 widget Unlocked\n@4 widget Encyclopedia\n@5 widget NasaInfo\n", 8);
    EXPECT_TRUE(r.globals.at("timeLock").get<bool>());
    EXPECT_EQ(r.texts.count("Forward"), 0u) << "no direction button while locked";
    EXPECT_EQ(r.texts.count("Locked"), 1u);
    ASSERT_EQ(r.openedUrls.size(), 2u);
    EXPECT_EQ(r.openedUrls[0], "https://en.wikipedia.org/wiki/Earth");
    EXPECT_EQ(r.openedUrls[1], "https://science.nasa.gov/earth/");
}

TEST_F(MainViewScenario, TheMainMenuButtonLeadsBackToTheMenu) {
    const auto r = run("@3 widget MainMenu\n", 6);
    EXPECT_FALSE(r.globals.at("mainScreenView").get<bool>());
    EXPECT_EQ(r.texts.count("MenuEnter"), 1u);
    EXPECT_EQ(r.texts.count("SelectedObjectName"), 0u);
}

}  // namespace
