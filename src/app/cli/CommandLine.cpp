#include "app/cli/CommandLine.h"

#include "Constants.h"
#include "app/cli/EphemerisCommand.h"
#include "app/cli/PlanCommand.h"
#include "app/runners/HeadlessRunner.h"
#include "app/cli/ScreenshotCommand.h"
#include "app/cli/MusicCommand.h"
#include "Interface/HelpOverlay.h"
#include "platform/runtime/RealTimeClock.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/DesktopApp.h"
#endif

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <nlohmann/json.hpp>
#include <ostream>

namespace {

constexpr int ExitUsage = 2;

struct RunArgs {
    bool headless = false;
    long frames = 0;
    double dt = 1.0 / 60.0;
    std::string start;
    int64_t timeScale = 0;
    bool json = false;
    std::string input;
    bool enter = false;
};

// Turns the text of --start into a date, or explains why it cannot.
bool parseStart(const std::string& text, DateTime& out, std::string& why) {
    if (text.empty()) {
        out = DateTime::utcNow(SystemClock());
        return true;
    }
    auto parsed = DateTime::parseIso8601(text);
    if (!parsed) {
        why = "--start: '" + text + "' is not an ISO 8601 date such as 2030-01-01T00:00:00Z";
        return false;
    }
    out = *parsed;
    return true;
}

// The program's own help text without a subcommand: what it opens, and every gesture and key
// of the window, taken from the in-window help so that the two lists never part.
std::string keysFooter() {
    std::string text =
        "Without a subcommand the interactive simulator opens in a window.\n"
        "Run 'astrolabe SUBCOMMAND --help' for a subcommand's options; docs/CLI.md has them all.\n";
    const auto section = [&text](const char* title, std::span<const HelpOverlay::Entry> entries) {
        size_t width = 0;
        for (const HelpOverlay::Entry& e : entries) width = std::max(width, std::strlen(e.input));
        text += std::string("\n") + title + " in the window:\n";
        for (const HelpOverlay::Entry& e : entries)
            text += "  " + std::string(e.input) + std::string(width + 2 - std::strlen(e.input), ' ') +
                    std::string(e.action) + "\n";
    };
    section("Mouse and touch", HelpOverlay::gestures());
    section("Keys", HelpOverlay::shortcuts());
    return text;
}

// A usage error names the subcommand's own options, as its --help does (with the program's
// name in front), and leaves the window's keys to the program's help.
std::string usageOf(const CLI::App& app, const CLI::App& which) {
    return &which == &app ? app.help() : which.help(app.get_name());
}

}  // namespace

std::string CommandLine::version() { return std::string("astrolabe ") + ASTROLABE_VERSION; }

int CommandLine::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Astrolabe: a to-scale interactive simulator of the Solar System and the nearby stars.",
                 "astrolabe"};
    app.set_version_flag("--version", version());
    RunArgs run;
    CLI::App* runCmd = app.add_subcommand("run", "Run the simulator for a number of frames and report the final state");
    runCmd->add_flag("--headless", run.headless, "No window: a stepped clock and no rendering");
    runCmd->add_option("--frames", run.frames, "Frames to run (1 to 1000000000)")
        ->required()
        ->check(CLI::Range(1L, 1'000'000'000L));
    runCmd->add_option("--dt", run.dt, "Real seconds between frames (default 1/60)")
        ->check(CLI::Range(1e-6, 3600.0));
    runCmd->add_option("--start", run.start, "Real UTC time of the first frame, ISO 8601 (default: now)")
        ->type_name("DATE");
    runCmd->add_option("--time-scale", run.timeScale,
                       "Simulated seconds per real second, set after the first frame (1 to 100000000)")
        ->check(CLI::Range(int64_t(1), int64_t(Constants::MAX_TIME_SCALE)));
    runCmd->add_option("--input", run.input, "Scripted input file (format in docs/CLI.md)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    runCmd->add_flag("--json", run.json, "Print the report as one JSON object");
    runCmd->add_flag("--enter", run.enter,
                     "Leave the main menu for the simulation after the first frame, as the "
                     "menu's 'Enter the simulation' button does (always, without --input)");

    std::string ephemerisDate;
    std::vector<std::string> ephemerisBodies;
    bool ephemerisJson = false;
    CLI::App* ephemerisCmd = app.add_subcommand(
        "ephemeris", "Print where the catalogue's bodies are at a date, in the scene's frame");
    ephemerisCmd->add_option("--date", ephemerisDate, "UTC date, ISO 8601 (e.g. 2026-12-23T00:00:00Z)")
        ->type_name("DATE")
        ->required();
    ephemerisCmd->add_option("--body", ephemerisBodies,
                             "A body by name; repeat for several (default: every body)")
        ->type_name("BODY")
        ->take_last()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    ephemerisCmd->add_flag("--json", ephemerisJson, "Print one JSON object");

    PlanCommand::Options plan;
    std::string planShip, planMission, planDate, planAltitude, planInclination, planDeltaV;
    CLI::App* planCmd = app.add_subcommand(
        "plan", "Plan a mission: every phase's dates, delta-v, time and propellant");
    planCmd->add_option("--from", plan.from, "Origin planet or moon, by name (e.g. Earth)")
        ->type_name("BODY")
        ->required();
    planCmd->add_option("--to", plan.to, "Destination planet, moon or star system, by name")
        ->type_name("BODY")
        ->required();
    CLI::Option* planShipOpt = planCmd->add_option(
        "--ship", planShip, "Spacecraft, display or enum name, any case (default: Space Shuttle)");
    planShipOpt->type_name("SHIP");
    CLI::Option* planMissionOpt =
        planCmd->add_option("--mission", planMission, "orbit or landing (default: orbit)")
            ->type_name("orbit|landing");
    CLI::Option* planDateOpt =
        planCmd->add_option("--date", planDate, "UTC date of the plan, ISO 8601 (default: now)")
            ->type_name("DATE");
    CLI::Option* planAltitudeOpt = planCmd->add_option(
        "--altitude", planAltitude, "Orbit altitude above the destination, metres (clamped)");
    planAltitudeOpt->type_name("METRES");
    CLI::Option* planInclinationOpt = planCmd->add_option(
        "--inclination", planInclination, "Launch-orbit inclination, degrees (launch to orbit only)");
    planInclinationOpt->type_name("DEGREES");
    CLI::Option* planDeltaVOpt = planCmd->add_option(
        "--delta-v", planDeltaV, "Delta-v budget, m/s (clamped; default: the spacecraft's own)");
    planDeltaVOpt->type_name("M/S");
    planCmd->add_flag("--json", plan.json, "Print one JSON object");

    ScreenshotCommand::Options shot;
    CLI::App* shotCmd =
        app.add_subcommand("screenshot", "Render one view offscreen and write it as a PNG");
    shotCmd->add_option("--out", shot.out, "PNG file to write")->type_name("FILE")->required();
    shotCmd->add_option("--width", shot.width, "Image width in pixels (default 1280)")
        ->check(CLI::Range(1, 16384));
    shotCmd->add_option("--height", shot.height, "Image height in pixels (default 720)")
        ->check(CLI::Range(1, 16384));
    shotCmd->add_option("--target", shot.target,
                        "Body to look at, by name (default Earth); a planet or moon is seen from its lit side")
        ->type_name("BODY");
    shotCmd->add_option("--distance-radii", shot.distanceRadii,
                        "Camera distance from the body's centre in its radii, 2.5 or more (default 2.5)")
        ->check(CLI::PositiveNumber);
    shotCmd->add_option("--date", shot.date, "Simulation date, ISO 8601 UTC (default: now)")
        ->type_name("DATE");
    shotCmd->add_option("--frames", shot.frames, "Frames run before the capture (default 3)")
        ->check(CLI::Range(1, 10000));

    MusicCommand::Options music;
    CLI::App* musicCmd = MusicCommand::add(app, music);
    // Set after the subcommands, which would otherwise each inherit the whole key list.
    app.footer(keysFooter());

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "astrolabe: " << e.what() << "\n";
        const CLI::App* which = runCmd->parsed()         ? runCmd
                                : ephemerisCmd->parsed() ? ephemerisCmd
                                : planCmd->parsed()      ? planCmd
                                : shotCmd->parsed()      ? shotCmd
                                : musicCmd->parsed()     ? musicCmd
                                                         : &app;
        err << usageOf(app, *which);
        return ExitUsage;
    }

    if (runCmd->parsed()) {
        HeadlessRunner::Options options;
        options.frames = run.frames;
        options.dtSeconds = run.dt;
        std::string why;
        if (!parseStart(run.start, options.start, why)) {
            err << "astrolabe: " << why << "\n" << usageOf(app, *runCmd);
            return ExitUsage;
        }
        if (run.timeScale > 0) options.timeScale = run.timeScale;
        if (!run.input.empty()) options.inputScript = run.input;
        // Without a script nobody could press "Enter the simulation", and the clock only
        // runs in the main view: such a run starts there.
        options.enterSimulation = run.enter || run.input.empty();
        if (!run.headless) {
            err << "astrolabe: 'run' needs --headless for now; the interactive program is 'astrolabe' alone\n";
            return ExitUsage;
        }
        std::string error;
        bool badArguments = false;
        auto report = HeadlessRunner::run(options, &error, &badArguments);
        if (!report) {
            err << "astrolabe: " << error << "\n";
            // A bad script is the caller's mistake; a damaged catalogue is the program's.
            return badArguments ? ExitUsage : 1;
        }
        if (run.json)
            out << HeadlessRunner::toJson(*report).dump(2) << "\n";
        else
            out << HeadlessRunner::toText(*report);
        return 0;
    }

    if (ephemerisCmd->parsed())
        return EphemerisCommand::run(ephemerisDate, ephemerisBodies, ephemerisJson, out, err);

    if (planCmd->parsed()) {
        if (*planShipOpt) plan.ship = planShip;
        if (*planMissionOpt) plan.mission = planMission;
        if (*planDateOpt) plan.date = planDate;
        if (*planAltitudeOpt) plan.altitude = planAltitude;
        if (*planInclinationOpt) plan.inclination = planInclination;
        if (*planDeltaVOpt) plan.deltaV = planDeltaV;
        return PlanCommand::run(plan, out, err);
    }

    if (musicCmd->parsed()) return MusicCommand::run(music, out, err);

    if (shotCmd->parsed()) return ScreenshotCommand::run(shot, out, err);

#ifdef ASTROLABE_HAS_WINDOW
    return DesktopApp::run(out, err);
#else
    err << "astrolabe: this build has no window (headless); use 'astrolabe run --headless'\n";
    return 1;
#endif
}
