// The screen flow end to end: the assembled program on a stepped clock, driven by scripted
// taps, drags, keys and widget presses, judged by the shared state and the texts on screen.

#include "Globals.h"
#include "ScriptedRun.h"
#include "app/cli/CommandLine.h"
#include "app/runners/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// On the 1280×720 screen of a headless run the time slider spans y 670 … 720 and its decades
// are 150 pixels wide from x = 40: x = 40 + 150 × log10(value).
constexpr const char* Enter = "@1 widget MenuEnter\n";

using ScreenFlow = ScriptedRun;

TEST_F(ScreenFlow, TheFirstFrameOpensTheMainMenuWithTheCameraOnEarth) {
    const auto r = run("", 1);
    EXPECT_FALSE(r.globals.at("mainScreenView").get<bool>());
    EXPECT_EQ(r.target, "Earth");
    // Two and a half Earth radii (6,371 km) from the centre.
    EXPECT_NEAR(r.targetDistance, 2.5 * 6.371e6, 0.01 * 6.371e6);
    const struct {
        const char* widget;
        const char* text;
    } menu[] = {{"MenuEnter", "Enter the simulation"},
                {"MenuSettings", "Settings"},
                {"MenuTutorials", "Tutorials"},
                {"MenuCredits", "Credits"},
                {"MenuQuit", "Quit"},
                {"MenuTitle", "ASTROLABE"}};
    for (const auto& m : menu) {
        ASSERT_TRUE(shows(r, m.widget)) << m.widget;
        EXPECT_EQ(r.texts.at(m.widget), m.text);
    }
    EXPECT_FALSE(shows(r, "Logarithmic Slider M 8")) << "the time slider belongs to the main view";
}

TEST_F(ScreenFlow, EnteringTheSimulationShowsTheMainViewAndRunsTheClock) {
    const auto r = run(Enter, 120);
    EXPECT_TRUE(r.globals.at("mainScreenView").get<bool>());
    EXPECT_FALSE(shows(r, "MenuEnter"));
    ASSERT_TRUE(shows(r, "Logarithmic Slider M 8"));
    EXPECT_EQ(r.texts.at("Logarithmic Slider M 8"), "MAX");
    EXPECT_GT(r.date, *DateTime::parseIso8601("2030-06-01T12:00:01Z"));
    EXPECT_TRUE(r.widgetErrors.empty());
}

TEST_F(ScreenFlow, TheBackKeyReturnsToTheMenuEvenDuringASliderDrag) {
    // The drag runs over frames 3 … 24; the back key comes in the middle of it.
    const auto r = run(std::string(Enter) +
                           "@3 drag 100 700 1000 700 20\n"
                           "@10 back\n",
                       30);
    EXPECT_FALSE(r.globals.at("mainScreenView").get<bool>());
    EXPECT_FALSE(r.globals.at("movingSlider").get<bool>());
    EXPECT_FALSE(r.globals.at("pressingButton").get<bool>());
    EXPECT_TRUE(shows(r, "MenuEnter"));
    // The rest of the drag, under the menu, did not move the clock on.
    EXPECT_LT(r.timeScale, 1000);
}

TEST_F(ScreenFlow, AFieldLeftOpenOnTheMainViewDoesNotKeepTheBackKeyOnAnotherScreen) {
    // The field holds the keyboard when its screen is left by a button; hidden, nothing
    // could close it, and the back key and Escape would be dead on every other screen.
    for (const char* field : {"Date Button", "Search Button"}) {
        for (const char* back : {"back", "key escape"}) {
            SCOPED_TRACE(std::string(field) + ", " + back);
            Globals::resetForTests();
            const auto r = run(std::string(Enter) + "@5 widget \"" + field +
                                   "\"\n@10 widget \"Compare sizes\"\n@20 " + back + "\n",
                               30);
            EXPECT_TRUE(r.widgetErrors.empty()) << r.widgetErrors.front();
            EXPECT_FALSE(shows(r, "SizeComparisonBack"));
            EXPECT_TRUE(r.globals.at("mainScreenView").get<bool>());
        }
    }
}

TEST_F(ScreenFlow, TheBackKeyClosesAnOpenListBeforeItLeavesTheView) {
    for (const char* back : {"back", "key escape"}) {
        SCOPED_TRACE(back);
        Globals::resetForTests();
        const std::string open = std::string(Enter) + "@5 widget LaunchWindowDropdown\n";
        const auto opened = run(open, 10);
        ASSERT_TRUE(opened.widgetErrors.empty()) << opened.widgetErrors.front();
        ASSERT_TRUE(opened.globals.at("selectLaunchWindow").get<bool>()) << "the list did not open";

        // The first press closes the list and stays in the view; the second leaves it.
        Globals::resetForTests();
        const auto closed = run(open + "@10 " + back + "\n", 15);
        EXPECT_FALSE(closed.globals.at("selectLaunchWindow").get<bool>());
        EXPECT_TRUE(closed.globals.at("mainScreenView").get<bool>()) << "went to the menu";

        Globals::resetForTests();
        const auto left = run(open + "@10 " + back + "\n@15 " + back + "\n", 20);
        EXPECT_FALSE(left.globals.at("mainScreenView").get<bool>());
        EXPECT_TRUE(shows(left, "MenuEnter"));
    }
}

TEST_F(ScreenFlow, TheTimeSliderSnapsToTheLadder) {
    const struct {
        float x;
        int64_t expected;
    } cases[] = {{250, 20},    // between the 20 and 30 ticks (25.1)
                 {30, 1},      // left of the first tick
                 {560, 2000},  // 10^3.47 = 2,929
                 {1270, 100000000}};
    for (const auto& c : cases) {
        Globals::resetForTests();
        std::ostringstream script;
        script << Enter << "@3 tap " << c.x << " 700\n";
        const auto r = run(script.str(), 8);
        EXPECT_EQ(r.timeScale, c.expected) << "x = " << c.x;
    }
}

TEST_F(ScreenFlow, TheTimeSliderIsIgnoredWhileTheClockIsLocked) {
    const auto r = run(
        std::string(Enter) + "@2 widget Unlocked\n@3 tap 250 700\n@6 drag 300 700 900 700 5\n", 20);
    EXPECT_EQ(r.timeScale, 1);
    EXPECT_TRUE(r.globals.at("timeLock").get<bool>());
}

TEST_F(ScreenFlow, TheMenuPagesOpenAndLeadBack) {
    const auto r =
        run("@1 widget MenuTutorials\n@2 widget TutorialNext\n@3 widget TutorialNext\n", 5);
    ASSERT_TRUE(shows(r, "TutorialPageNumber"));
    EXPECT_EQ(r.texts.at("TutorialPageNumber"), "3 / 4");
    EXPECT_FALSE(shows(r, "MenuEnter"));

    const auto back = run("@1 widget MenuCredits\n@2 widget CreditsBack\n", 4);
    EXPECT_TRUE(shows(back, "MenuEnter"));
    EXPECT_FALSE(shows(back, "CreditsText"));

    const auto credits = run("@1 widget MenuCredits\n", 3);
    ASSERT_TRUE(shows(credits, "CreditsText"));
    for (const char* name : {"NASA", "JPL", "GLFW", "Dear ImGui", "OpenAL"})
        EXPECT_NE(credits.texts.at("CreditsText").find(name), std::string::npos) << name;
}

TEST_F(ScreenFlow, QuitEndsTheRunAndAMissingWidgetIsReported) {
    const auto quit = run("@2 widget MenuQuit\n", 100);
    EXPECT_EQ(quit.frames, 3);
    EXPECT_TRUE(quit.quitByProgram);

    // The simulation's own widgets cannot be pressed from under the menu.
    const auto missing = run("@1 widget NoSuchButton\n", 3);
    ASSERT_EQ(missing.widgetErrors.size(), 1u);
    EXPECT_NE(missing.widgetErrors[0].find("NoSuchButton"), std::string::npos);
}

TEST_F(ScreenFlow, APressOnTheFirstFrameReachesTheMenuItOpens) {
    for (const char* script : {"@0 widget MenuEnter\n", "@0 widget NoSuchButton\n"}) {
        SCOPED_TRACE(script);
        Globals::resetForTests();
        const auto r = run(script, 3);
        const bool known = std::string(script).find("MenuEnter") != std::string::npos;
        EXPECT_EQ(r.globals.at("mainScreenView"), known);
        EXPECT_EQ(r.widgetErrors.size(), known ? 0u : 1u);
    }
}

TEST_F(ScreenFlow, TheReportKeepsTheLastMessageWhicheverEndTheClockReaches) {
    struct Case {
        const char* start;
        const char* script;
        const char* message;
    } cases[] = {
        {"9999-12-31T23:00:00Z", "", "Max Date reached"},
        {"0051-01-01T00:30:00Z", "@2 key r\n", "Min Date reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Globals::resetForTests();
        HeadlessRunner::Options options = optionsFor(200);
        options.start = *DateTime::parseIso8601(c.start);
        options.timeScale = 100000000;
        const auto report = run(std::string(Enter) + c.script, options);
        ASSERT_TRUE(report.frames > 0);
        EXPECT_TRUE(report.widgetErrors.empty()) << report.widgetErrors[0];
        EXPECT_EQ(report.message, c.message);
    }
}

TEST(ScreenFlowCommandLine, TextThatIsNotUtf8NeverStopsTheReport) {
    // Typed into the focused search field: the script is refused before anything runs.
    const auto path = std::filesystem::temp_directory_path() /
                      ("astrolabe_flow_utf8_" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::ofstream(path) << Enter << "@3 widget \"Search Button\"\n@5 text \"Mar\xE2\x82\"\n";
    Globals::resetForTests();
    std::ostringstream out, err;
    const int status = CommandLine::run(
        {"run", "--headless", "--frames", "8", "--input", path.string(), "--json"}, out, err);
    std::filesystem::remove(path);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("line 3: byte "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("is not valid UTF-8"), std::string::npos) << err.str();
    Globals::resetForTests();
}

TEST(ScreenFlowCommandLine, JsonReportCarriesTheSharedStateAndTheTexts) {
    Globals::resetForTests();
    std::ostringstream out, err;
    const int status =
        CommandLine::run({"run", "--headless", "--frames", "3", "--enter", "--json"}, out, err);
    ASSERT_EQ(status, 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["globals"]["mainScreenView"], true);
    EXPECT_EQ(j["globals"]["config_trajectory"], 1);  // the default of an empty store
    EXPECT_EQ(j["texts"]["Logarithmic Slider M 0"], "1");
    Globals::resetForTests();
}

}  // namespace
