/*
 * Turns the program's arguments into the run of one subcommand, or into the window when none is
 * named. Options are declared on one CLI11 parser and bound to local variables, which the parse
 * fills in; the branches after it pass them to the command that was chosen. The plan and fly
 * subcommands share one option list and copy over just the options that were typed. Help, version
 * and parse errors end the call before any of those branches. Declaring, parsing, copying and
 * running must keep that order, since the parser writes through references and the copying asks it
 * which options were given.
 */
#include "app/cli/CommandLine.h"

#include "Constants.h"
#include "app/cli/EphemerisCommand.h"
#include "app/cli/FlyCommand.h"
#include "app/cli/PlanCommand.h"
#include "app/cli/PorkchopCommand.h"
#include "app/runners/HeadlessRunner.h"
#include "app/cli/ScreenshotCommand.h"
#include "app/cli/MusicCommand.h"
#include "app/cli/OptionChecks.h"
#include "TimeManager.h"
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
#include <optional>
#include <ostream>

namespace {

// Exit code for a command line that cannot be carried out as typed. The run branch returns 1
// instead when the arguments were sound but the run itself failed, so a calling script can tell
// the two apart.
constexpr int ExitUsage = 2;

// The plan's choices as typed, shared by `plan` and `fly`; only the options given are passed on.
struct PlanArguments {
    // Filled in by the parser through references, so the struct must stay in place from
    // addPlanOptions until the parse is over.
    std::string ship, mission, date, altitude, inclination, deltaV;
    // Owned by the CLI::App and null until addPlanOptions has run; they are kept to ask afterwards
    // whether each option was given.
    CLI::Option *shipOpt = nullptr, *missionOpt = nullptr, *dateOpt = nullptr,
                *altitudeOpt = nullptr, *inclinationOpt = nullptr, *deltaVOpt = nullptr;

    // Call it after addPlanOptions and the parse, while the CLI::App still lives, because it
    // dereferences the option pointers. A CLI::Option converts to true once it was given on the
    // command line, so an omitted option leaves its plan field at the value it already had. With
    // --ship and --date typed, for instance, those two fields change and the other four stay.
    void apply(PlanCommand::Options& plan) const {
        if (*shipOpt) plan.ship = ship;
        if (*missionOpt) plan.mission = mission;
        if (*dateOpt) plan.date = date;
        if (*altitudeOpt) plan.altitude = altitude;
        if (*inclinationOpt) plan.inclination = inclination;
        if (*deltaVOpt) plan.deltaV = deltaV;
    }
};

// Registers the shared options on one subcommand. The origin and destination are required, so they
// bind straight to the plan; the optional ones bind to the strings in a and reach the plan only
// through PlanArguments::apply. Both plan and a must outlive the parse.
void addPlanOptions(CLI::App& cmd, PlanCommand::Options& plan, PlanArguments& a) {
    cmd.add_option("--from", plan.from, "Origin planet or moon, by name (e.g. Earth)")
        ->type_name("BODY")
        ->required();
    cmd.add_option("--to", plan.to, "Destination planet, moon or star system, by name")
        ->type_name("BODY")
        ->required();
    // The option is stored before its type name is set because apply needs the pointer; the same
    // pattern repeats for the optional choices below.
    a.shipOpt = cmd.add_option("--ship", a.ship,
                               "Spacecraft, display or enum name, any case (default: Space Shuttle)");
    a.shipOpt->type_name("SHIP");
    a.missionOpt = cmd.add_option("--mission", a.mission, "orbit or landing (default: orbit)");
    a.missionOpt->type_name("orbit|landing");
    a.dateOpt = cmd.add_option("--date", a.date, "UTC date of the plan, ISO 8601 (default: now)");
    a.dateOpt->type_name("DATE");
    a.altitudeOpt = cmd.add_option("--altitude", a.altitude,
                                   "Orbit altitude above the destination, metres (clamped)");
    a.altitudeOpt->type_name("METRES");
    a.inclinationOpt = cmd.add_option("--inclination", a.inclination,
                                      "Launch-orbit inclination, degrees (launch to orbit only)");
    a.inclinationOpt->type_name("DEGREES");
    a.deltaVOpt = cmd.add_option("--delta-v", a.deltaV,
                                 "Delta-v budget, m/s (clamped; default: the spacecraft's own)");
    a.deltaVOpt->type_name("M/S");
}

// The run subcommand's values, with the defaults that hold when an option is left out.
struct RunArgs {
    bool headless = false;
    long frames = 0;
    double dt = 1.0 / 60.0;
    std::string start;
    // Zero means not given: the option accepts 1 and up, so a typed value can never be mistaken
    // for it.
    int64_t timeScale = 0;
    bool json = false;
    // Empty means no script, which also makes the run leave the main menu by itself.
    std::string input;
    bool enter = false;
};

// Turns the text of --start into a date the clock can show, or explains why it cannot.
bool parseStart(const std::optional<std::string>& text, DateTime& out, std::string& why) {
    // An absent option means now, read from the system clock. On failure the function returns
    // false with out untouched, so the caller must not use the date then.
    if (!text) {
        out = DateTime::utcNow(SystemClock());
        return true;
    }
    auto parsed = OptionChecks::date("--start", *text, &why);
    if (!parsed) return false;
    // The clock never goes back past its earliest date, so an earlier start would sit there
    // for the whole run whatever the time direction.
    if (*parsed < TimeManager::MinClockDate) {
        why = "--start: '" + *text + "' is before the clock's earliest date, " +
              TimeManager::MinClockDate.toIso8601();
        return false;
    }
    out = *parsed;
    return true;
}

// The program's own help text without a subcommand: what it opens, and every gesture and key
// of the window, taken from the in-window help so that the two lists never part.
std::string keysFooter() {
    // This opening text is followed by two sections built from the help overlay's tables, so a key
    // added there shows up here without a change.
    std::string text =
        "Without a subcommand the interactive simulator opens in a window.\n"
        "Run 'astrolabe SUBCOMMAND --help' for a subcommand's options; docs/CLI.md has them all.\n";
    const auto section = [&text](const char* title, std::span<const HelpOverlay::Entry> entries) {
        // The first pass finds the longest input, the second pads each one to that width plus two
        // spaces. With inputs of 1 and 6 characters the padding is 7 and 2 spaces, so both actions
        // start in the same column. As width is the maximum, the unsigned subtraction cannot wrap
        // round. Lengths are counted in bytes, so the columns line up exactly for plain ASCII
        // inputs.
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
    // The comparison is by address: which must be app itself or one of its subcommands, not a
    // copy. Passing the program's name as prefix gives a usage line such as 'astrolabe plan'
    // rather than 'plan'.
    return &which == &app ? app.help() : which.help(app.get_name());
}

}  // namespace

std::string CommandLine::version() { return std::string("astrolabe ") + ASTROLABE_VERSION; }

// Expects args without the program's name. Returns the process exit code; results go to out and
// error messages to err.
int CommandLine::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Astrolabe: a to-scale interactive simulator of the Solar System and the nearby stars.",
                 "astrolabe"};
    app.set_version_flag("--version", version());
    // This struct and the option structs below are bound by reference, so they have to live in
    // this scope until the parse has finished.
    RunArgs run;
    CLI::App* runCmd = app.add_subcommand("run", "Run the simulator for a number of frames and report the final state");
    runCmd->add_flag("--headless", run.headless, "No window: a stepped clock and no rendering");
    // A transform may rewrite the typed text before it is converted to a number, while a plain
    // check can only accept or refuse it.
    runCmd->add_option("--frames", run.frames, "Frames to run (1 to 1000000000)")
        ->required()
        ->transform(OptionChecks::wholeRange(1, 1'000'000'000));
    runCmd->add_option("--dt", run.dt, "Real seconds between frames (default 1/60)")
        ->check(OptionChecks::finiteRange(1e-6, 3600.0));
    // Kept so that the run branch can tell an omitted --start from a typed one.
    CLI::Option* startOpt = runCmd->add_option("--start", run.start, "Real UTC time of the first frame, ISO 8601 (default: now)")
        ->type_name("DATE");
    runCmd->add_option("--time-scale", run.timeScale,
                       "Simulated seconds per real second, set after the first frame (1 to 100000000)")
        ->transform(OptionChecks::wholeRange(1, Constants::MAX_TIME_SCALE));
    // The file's existence is checked during the parse, so a wrong path ends as a usage error
    // before anything is run.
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
    // TakeAll is set last and so is the policy in force: '--body Earth --body Mars' leaves both
    // names in the list. Without the option the list stays empty and is passed on like that.
    ephemerisCmd->add_option("--body", ephemerisBodies,
                             "A body by name; repeat for several (default: every body)")
        ->type_name("BODY")
        ->take_last()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    ephemerisCmd->add_flag("--json", ephemerisJson, "Print one JSON object");

    PlanCommand::Options plan;
    PlanArguments planArgs;
    CLI::App* planCmd = app.add_subcommand(
        "plan", "Plan a mission: every phase's dates, delta-v, time and propellant");
    addPlanOptions(*planCmd, plan, planArgs);
    planCmd->add_flag("--json", plan.json, "Print one JSON object");

    // The mission part lives in fly.plan and takes the same options as the plan subcommand, with
    // its own PlanArguments so that the two never share typed text.
    FlyCommand::Options fly;
    PlanArguments flyArgs;
    std::string flySamples, flyUntil;
    CLI::App* flyCmd = app.add_subcommand(
        "fly", "Plan a mission, launch it and follow its flight: phases, samples and messages");
    addPlanOptions(*flyCmd, fly.plan, flyArgs);
    // Read as text and copied to the options only if given, as with the plan's choices.
    CLI::Option* flySamplesOpt = flyCmd->add_option(
        "--samples", flySamples, "Samples evenly from lift-off to the arrival (default 200)");
    flySamplesOpt->type_name("N");
    CLI::Option* flyUntilOpt = flyCmd->add_option(
        "--until", flyUntil, "End of the samples, ISO 8601 UTC (default: the arrival, or the "
                             "first day in the final orbit)");
    flyUntilOpt->type_name("DATE");
    flyCmd->add_flag("--json", fly.json, "Print one JSON object");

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
        ->check(OptionChecks::positive());
    shotCmd->add_option("--date", shot.date, "Simulation date, ISO 8601 UTC (default: now)")
        ->type_name("DATE");
    shotCmd->add_option("--frames", shot.frames, "Frames run before the capture (default 3)")
        ->check(CLI::Range(1, 10000));
    // Kept because --altitude below depends on it: an altitude without an azimuth is refused by
    // the parser.
    CLI::Option* azimuthOpt =
        shotCmd->add_option("--azimuth", shot.azimuthDegrees,
                            "Camera's direction from the target, degrees from the equinox "
                            "towards right ascension 90 (default: the arrival view)")
            ->check(OptionChecks::finiteRange(-360.0, 360.0));
    shotCmd->add_option("--altitude", shot.altitudeDegrees,
                        "With --azimuth: the camera's angle above the J2000 equator seen from "
                        "the target, degrees (default 0)")
        ->check(OptionChecks::finiteRange(-89.0, 89.0))
        ->needs(azimuthOpt);
    shotCmd->add_flag("--constellations", shot.constellations,
                      "Draw the constellation figures and the names of the stars and "
                      "constellations");
    // The mission options below name this flag in needs, so typing one of them without --launch is
    // a parse error instead of being silently ignored.
    CLI::Option* launchOpt = shotCmd->add_flag(
        "--launch", shot.launch,
        "Plan and launch a mission first (--from, --to, --ship, --mission, --orbit-altitude, "
        "--inclination, --delta-v; --date is the plan's date), then picture it at --at");
    // Bound to the picture's own plan, directly and without a PlanArguments. It is not marked
    // required, since a plain picture needs no origin.
    shotCmd->add_option("--from", shot.plan.from, "With --launch: origin planet or moon")
        ->type_name("BODY")->needs(launchOpt);
    shotCmd->add_option("--to", shot.plan.to, "With --launch: destination body or star system")
        ->type_name("BODY")->needs(launchOpt);
    shotCmd->add_option("--ship", shot.plan.ship, "With --launch: spacecraft (default Space Shuttle)")
        ->type_name("SHIP")->needs(launchOpt);
    shotCmd->add_option("--mission", shot.plan.mission, "With --launch: orbit or landing (default orbit)")
        ->type_name("orbit|landing")->needs(launchOpt);
    shotCmd->add_option("--orbit-altitude", shot.plan.altitude,
                        "With --launch: orbit altitude above the destination, metres")
        ->type_name("METRES")->needs(launchOpt);
    shotCmd->add_option("--inclination", shot.plan.inclination,
                        "With --launch: launch-orbit inclination, degrees")
        ->type_name("DEGREES")->needs(launchOpt);
    shotCmd->add_option("--delta-v", shot.plan.deltaV, "With --launch: delta-v budget, m/s")
        ->type_name("M/S")->needs(launchOpt);
    shotCmd->add_option("--at", shot.at,
                        "With --launch: the date pictured, ISO 8601 UTC (default: 10 s after lift-off); "
                        "--target Spaceship (or the ship's name) frames the spacecraft")
        ->type_name("DATE")->needs(launchOpt);

    PorkchopCommand::Options porkchop;
    CLI::App* porkchopCmd = PorkchopCommand::add(app, porkchop);

    MusicCommand::Options music;
    CLI::App* musicCmd = MusicCommand::add(app, music);
    // Set after the subcommands, which would otherwise each inherit the whole key list.
    app.footer(keysFooter());

    // CLI11's vector overload takes the arguments last first and consumes them from the back: run
    // --frames 10 has to arrive as 10, --frames, run.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CLI11 reports help and version requests as exceptions derived from ParseError. Their
    // handlers must stand before the general one, or asking for help would print an error and
    // return the usage code.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CLI11 passes this call on to the subcommand that was parsed, so 'astrolabe plan --help'
        // shows the options of plan and not the program's list.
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
        // A subcommand counts as parsed as soon as its name was met, even if one of its options
        // then failed. If none was met, the program's own help is shown.
        const CLI::App* which = runCmd->parsed()         ? runCmd
                                : ephemerisCmd->parsed() ? ephemerisCmd
                                : planCmd->parsed()      ? planCmd
                                : flyCmd->parsed()       ? flyCmd
                                : shotCmd->parsed()      ? shotCmd
                                : porkchopCmd->parsed()  ? porkchopCmd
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
        // The option itself is asked, not whether the string is empty, so a typed value is always
        // validated and only an omitted one becomes now.
        if (!parseStart(*startOpt ? std::optional(run.start) : std::nullopt, options.start, why)) {
            err << "astrolabe: " << why << "\n" << usageOf(app, *runCmd);
            return ExitUsage;
        }
        // Left unset when the option was omitted, so the runner's own default holds.
        if (run.timeScale > 0) options.timeScale = run.timeScale;
        if (!run.input.empty()) options.inputScript = run.input;
        // Without a script nobody could press "Enter the simulation", and the clock only
        // runs in the main view: such a run starts there.
        options.enterSimulation = run.enter || run.input.empty();
        // Tested after the start date, so a bad --start is reported first even when --headless is
        // missing too.
        if (!run.headless) {
            err << "astrolabe: 'run' needs --headless for now; the interactive program is 'astrolabe' alone\n";
            return ExitUsage;
        }
        std::string error;
        // Set by the runner to separate a fault in the caller's input from a failure of the run;
        // it matters only when no report comes back.
        bool badArguments = false;
        auto report = HeadlessRunner::run(options, &error, &badArguments);
        if (!report) {
            err << "astrolabe: " << error << "\n";
            // A bad script is the caller's mistake; a damaged catalogue is the program's.
            return badArguments ? ExitUsage : 1;
        }
        // The JSON is indented by two spaces, and characters outside ASCII are written as they are
        // instead of as escapes.
        if (run.json)
            // Widget names and texts come from outside; a byte that is not UTF-8 is shown as
            // U+FFFD rather than stop the report.
            out << HeadlessRunner::toJson(*report).dump(2, ' ', false,
                                                        nlohmann::json::error_handler_t::replace)
                << "\n";
        else
            out << HeadlessRunner::toText(*report);
        return 0;
    }

    if (ephemerisCmd->parsed())
        return EphemerisCommand::run(ephemerisDate, ephemerisBodies, ephemerisJson, out, err);

    if (planCmd->parsed()) {
        // Must come before the run: until then the optional choices exist only as typed text in
        // planArgs.
        planArgs.apply(plan);
        return PlanCommand::run(plan, out, err);
    }
    if (flyCmd->parsed()) {
        flyArgs.apply(fly.plan);
        // Omitted options leave these fields as FlyCommand::Options set them, so the defaults stay
        // in one place.
        if (*flySamplesOpt) fly.samples = flySamples;
        if (*flyUntilOpt) fly.until = flyUntil;
        return FlyCommand::run(fly, out, err);
    }

    if (porkchopCmd->parsed()) return PorkchopCommand::run(porkchop, out, err);

    if (musicCmd->parsed()) return MusicCommand::run(music, out, err);

    // The option's count is tested, not the target's text, so that an explicit '--launch --target
    // Earth' still looks at Earth although that is also the default name.
    if (shotCmd->parsed()) {
        // A launched mission is pictured unless another target is named.
        if (shot.launch && shotCmd->get_option("--target")->count() == 0) shot.target.clear();
        return ScreenshotCommand::run(shot, out, err);
    }

#ifdef ASTROLABE_HAS_WINDOW
    // Reached only when no subcommand was parsed, which is how the program starts without
    // arguments.
    return DesktopApp::run(out, err);
#else
    // Returns 1 rather than the usage code, because the command line is valid and it is the build
    // that has no window to open.
    err << "astrolabe: this build has no window (headless); use 'astrolabe run --headless'\n";
    return 1;
#endif
}
