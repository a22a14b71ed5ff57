// The soak's check must see every way a non-finite number reaches a report, and nothing else.
#include "ReportCheck.h"
#include "SoakScript.h"

#include "platform/runtime/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Each case spoils one value of an otherwise finite report and expects the exact path to it: a
// field's name, a key under globals with a zero-based index for array elements, or, for texts and
// the message, the place followed by the whole text.
TEST(ReportCheck, FindsEachNonFiniteValueByWhereItIs) {
    struct Case {
        const char* what;
        void (*spoil)(HeadlessRunner::Report&);
        const char* where;
    };
    const Case cases[] = {
        {"fps", [](HeadlessRunner::Report& r) { r.fps = float(NaN); }, "fps"},
        {"distance", [](HeadlessRunner::Report& r) { r.targetDistance = Inf; }, "targetDistance"},
        {"a shared field",
         [](HeadlessRunner::Report& r) { r.globals["Scale"] = -Inf; }, "globals.Scale"},
        {"a colour channel",
         [](HeadlessRunner::Report& r) {
             r.globals["backgroundDopplerColor"] = {1.0, NaN, 1.0, 1.0};
         },
         "globals.backgroundDopplerColor[1]"},
        {"a shown magnitude",
         [](HeadlessRunner::Report& r) { r.texts["ObjectInfo"] = "Apparent Magnitude: NaN"; },
         "texts.ObjectInfo: Apparent Magnitude: NaN"},
        {"a printf'd distance",
         [](HeadlessRunner::Report& r) { r.texts["Distance"] = "Distance: -nan km"; },
         "texts.Distance: Distance: -nan km"},
        {"the message",
         [](HeadlessRunner::Report& r) { r.message = "Speed inf m/s"; }, "message: Speed inf m/s"},
    };
    for (const Case& c : cases) {
        // A new report for each case, since the check returns the first bad value and one left
        // from an earlier case could hide the next.
        HeadlessRunner::Report report;
        report.globals["Scale"] = 0.0065;
        report.texts["Information"] = "Information";
        c.spoil(report);
        EXPECT_EQ(ReportCheck::firstNonFinite(report), c.where) << c.what;
    }
}

TEST(ReportCheck, LeavesFiniteReportsAndOrdinaryWordsAlone) {
    HeadlessRunner::Report report;
    // Extremely small, yet finite as a double, so it must pass.
    report.globals["Scale"] = 1e-300;
    report.globals["backgroundDopplerColor"] = {1.0, 1.0, 1.0, 1.0};
    report.globals["newMessageText"] = "Max Date reached";
    // Words that hold the letters of a non-finite number without being one, the designed
    // "Infinity" of an unreachable propellant mass and the texts of unknown values.
    for (const char* text : {"Information", "Infinity", "Unknown", "N/A", "Nanjing", "inflow",
                             "Magnitude: -26.74", "Snake"})
        report.texts[text] = text;
    // An empty result means nothing was found; each word is its own key, so a false alarm would
    // name the word that caused it.
    EXPECT_EQ(ReportCheck::firstNonFinite(report), "");
}

TEST(SoakScript, IsAScriptThatPlaysAndDependsOnlyOnItsSeed) {
    for (unsigned seed : {1u, 2u, 99u}) {
        const std::string text = SoakScript::random(5000, 7, seed);
        // The same arguments must give the same text, so a run can be repeated from its seed.
        EXPECT_EQ(text, SoakScript::random(5000, 7, seed));
        std::string error;
        const auto script = ScriptedInput::parse(text, &error);
        ASSERT_TRUE(script) << error;
        // Integer division gives 714, so at least 715 events are needed.
        EXPECT_GT(script->events().size(), 5000u / 7);
        // The script may run a little past the 5000 frames, up to frame 5017.
        EXPECT_LE(script->lastFrame(), 5000 + 2 * 7 + 3);
    }
    EXPECT_NE(SoakScript::random(5000, 7, 1), SoakScript::random(5000, 7, 2));
}

}  // namespace
