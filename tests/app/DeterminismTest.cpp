// The program is a function of its inputs: two headless runs with the same start, clock steps
// and scripted input end in the same state, down to the last digit of every reported field.
// A hidden input (the system clock, an unseeded random source, iteration over addresses,
// state left over from the previous run) shows up here as a difference between the runs.

#include "Globals.h"
#include "app/runners/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A user's session in miniature: into the simulation, drag and pinch the view, speed the
// clock up, tap a planet, search for another body, reverse time, take the Date entry.
constexpr const char* Script =
    "@1 widget MenuEnter\n"
    "@3 drag 640 360 760 400 6\n"
    "@12 pinch 640 360 100 240 5\n"
    "@20 key period\n"
    "@21 key period\n"
    "@22 key period\n"
    "@25 tap 700 380\n"
    "@40 key slash\n"
    "@41 text \"sat\"\n"
    "@42 key enter\n"
    "@120 key r\n"
    "@130 key g\n"
    "@131 text \"2031-03-05\"\n"
    "@132 key enter\n"
    "@150 scroll 0 -3\n";

nlohmann::json runOnce(const std::filesystem::path& script) {
    HeadlessRunner::Options options;
    options.frames = 200;
    options.dtSeconds = 1.0 / 60.0;
    options.start = *DateTime::parseIso8601("2030-06-01T12:00:00Z");
    options.inputScript = script.string();
    std::string error;
    const auto report = HeadlessRunner::run(options, &error);
    EXPECT_TRUE(report) << error;
    Globals::resetForTests();
    return report ? HeadlessRunner::toJson(*report) : nlohmann::json();
}

}  // namespace

TEST(Determinism, TwoRunsWithTheSameInputsEndInTheSameState) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("astrolabe_determinism_" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::ofstream(path) << Script;
    const nlohmann::json first = runOnce(path);
    const nlohmann::json second = runOnce(path);
    std::filesystem::remove(path);

    ASSERT_FALSE(first.is_null());
    // The script did reach the simulation and change it, so the comparison means something.
    EXPECT_TRUE(first.at("globals").at("mainScreenView").get<bool>());
    EXPECT_NE(first.at("timeScale").get<int64_t>(), 1);
    EXPECT_EQ(first.dump(), second.dump()) << nlohmann::json::diff(first, second).dump(2);
}
