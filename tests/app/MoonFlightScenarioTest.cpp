// From Earth to the Moon's surface by the spacecraft panel alone: a pilot who does only what
// the panel says (burn, throttle down, cut, steer retrograde, run the clock no faster than it
// allows) lands; and the documented script of such a flight lands when it is played.

#include "PanelPilot.h"
#include "ScriptedRun.h"

#include <fstream>
#include <sstream>

namespace {

/// Launch and aim, as a person does it in the window: a free flight of the nuclear ferry
/// from Earth, the view zoomed out until the Moon shows, the Moon picked, the nose prograde.
const char* const Launch =
    "@5 key f\n@7 key 3\n"
    "@13 scroll 0 -10\n@14 scroll 0 -10\n@15 scroll 0 -10\n@16 scroll 0 -10\n"
    "@17 scroll 0 -10\n@18 scroll 0 -10\n@19 scroll 0 -10\n@20 scroll 0 -10\n"
    "@70 key j\n@72 tap 460 160\n@80 key 1\n";

class MoonFlight : public ScriptedRun {
protected:
    static HeadlessRunner::Options options(long frames) {
        HeadlessRunner::Options o = optionsFor(frames);
        o.start = *DateTime::parseIso8601("2030-01-01T00:00:00Z");
        o.enterSimulation = true;
        return o;
    }
    /// Ends the run at the first landing or crash.
    static bool flying(const HeadlessRunner::Report& r) {
        return r.message.rfind("Spaceship has", 0) != 0;
    }
};

TEST_F(MoonFlight, APilotWhoDoesWhatThePanelSaysLandsOnTheMoon) {
    PanelPilot pilot;
    HeadlessRunner::Options o = options(400000);
    bool sawTarget = false, sawTransfer = false, sawBurnNow = false, sawCut = false,
         sawMoon = false, sawBraking = false, countdownAfterBurn = false;
    bool burnt = false;
    o.beforeEachFrame = [&pilot](long frame, InputSnapshot& input) { pilot.act(frame, input); };
    o.afterEachFrame = [&](HeadlessRunner::Report& r) {
        const std::string& advice = r.texts["MinDistance"];
        sawTarget |= r.texts["NextLaunchLine1"] == "Target: Moon";
        sawTransfer |= advice.find("Transfer burn in ") != std::string::npos;
        sawBurnNow |= advice.find("Burn prograde now") != std::string::npos;
        const auto engine = r.globals.find("engineAcceleration");
        burnt |= engine != r.globals.end() && engine->second.get<double>() > 0;
        countdownAfterBurn |= burnt && advice.find("Transfer burn in ") != std::string::npos;
        sawCut |= advice.find("Cut the engine now") != std::string::npos;
        sawMoon |= r.texts["SelectedObjectInfo"].find("In orbit around Moon") != std::string::npos;
        sawBraking |= advice.find("Braking burn in ") != std::string::npos;
        pilot.read(r.frames - 1, r.texts);
        r.widgetErrors.clear();
        return flying(r);
    };
    const HeadlessRunner::Report r = run(Launch, o);
    EXPECT_EQ(r.message, "Spaceship has landed") << "after " << r.frames << " frames";
    EXPECT_TRUE(sawTarget && sawTransfer && sawBurnNow && sawCut && sawMoon && sawBraking)
        << sawTarget << sawTransfer << sawBurnNow << sawCut << sawMoon << sawBraking;
    EXPECT_FALSE(countdownAfterBurn) << "the transfer countdown stays away once the burn is made";
    EXPECT_NE(r.texts.at("SelectedObjectInfo").find("Moon"), std::string::npos);
}

TEST_F(MoonFlight, TheDocumentedFlightLandsOnTheMoon) {
    std::ifstream file(ASTROLABE_TEST_DATA_DIR "/moon-landing.txt");
    ASSERT_TRUE(file) << "tests/data/moon-landing.txt";
    std::stringstream script;
    script << file.rdbuf();
    const HeadlessRunner::Report r = run(script.str(), options(80000));
    EXPECT_EQ(r.message, "Spaceship has landed");
    const std::string& info = r.texts.at("SelectedObjectInfo");
    EXPECT_NE(info.find("In orbit around Moon"), std::string::npos) << info;
    EXPECT_NE(info.find("Distance from Moon: 0 m"), std::string::npos) << info;
}

}  // namespace
