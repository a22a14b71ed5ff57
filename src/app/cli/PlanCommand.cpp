/*
 * Plans a mission by driving the design screen's static state and reading the outcome back as
 * JSON. compute() checks the options, builds the scene and loads the universe, then hands over to
 * designHere(), which designInLoadedUniverse() reaches directly. designHere() resolves both
 * bodies, sets the date, makes the choices in a fixed order with a recalculation after each, and
 * records notes where the result differs from the request. Universe, Globals, SpaceshipDesign and
 * Screen are shared by all plans in the process, so plans must run one after another. toText()
 * needs only the finished JSON.
 */
#include "app/cli/PlanCommand.h"

#include "app/cli/JsonReport.h"

#include "app/cli/OptionChecks.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceshipManager.h"
#include "platform/runtime/DecimalText.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "app/assembly/UniverseBuilder.h"
#include "Utils.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

using Screen = SpaceshipDesignScreen;
using Kind = SpaceshipDesign::DestinationKind;

std::string lower(std::string_view text) {
    std::string s(text);
    // The inner cast matters: std::tolower is undefined for a negative char, which a non-ASCII
    // byte can be. Folding goes byte by byte, so a multi-byte UTF-8 letter is not folded as a
    // letter.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks only has no first character to start from and comes back empty. Past this
    // point the search from the end must find something.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A finite decimal number and nothing else ("nan", "inf", "12abc" are refused).
std::optional<double> parseNumber(const std::string& text) {
    // This copy has to stay in scope, since the view below points into it.
    const std::string t = trimmed(text);
    std::string_view digits(t);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const std::optional<double> value = DecimalText::parseWhole(digits);
    if (t.empty() || !value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Where a body sits in the planner's indices: system, planet over the whole system (−1 for the
// barycentre) and moon (−1 for none).
struct Place {
    // The defaults mean "nothing found"; a filled Place has a valid system index, and a satellite
    // index only together with a planet index.
    short system = -1, planet = -1, satellite = -1;
    // Not owned: the body belongs to the loaded universe, so a Place must not be used after that
    // universe is cleared.
    const SpaceObject* body = nullptr;
    std::string name;
    // A star gets the same indices as its system's barycentre; this flag is what tells the two
    // apart, so that designHere() can explain the substitution.
    bool star = false;
};

// Compares names without regard to case or outer blanks, and the first match wins. Within a system
// the order is the system's own name, its stars, then each planet followed by its moons, so a star
// that shares its system's name is found as the system.
std::optional<Place> findPlace(const std::string& name) {
    const std::string wanted = lower(trimmed(name));
    for (short s = 0; s < static_cast<short>(Universe::solarSystems.size()); ++s) {
        SolarSystem& system = Universe::solarSystems[static_cast<size_t>(s)];
        if (lower(system.name) == wanted) return Place{s, -1, -1, system.barycenter, system.name};
        for (const Star& star : system.stars)
            if (star.starComponent && lower(star.starComponent->gameObject().name) == wanted)
                return Place{s,   -1, -1, star.starComponent, star.starComponent->gameObject().name,
                             true};
        for (short p = 0; p < system.getTotalPlanets(); ++p) {
            Planet* planet = system.getPlanet(p);
            // A planet without a component is passed over together with its moons, but its index
            // still counts, so p stays the index that getPlanet() takes.
            if (!planet || !planet->planetObjectComponent) continue;
            if (lower(planet->planetObjectComponent->gameObject().name) == wanted)
                return Place{s, p, -1, planet->planetObjectComponent,
                             planet->planetObjectComponent->gameObject().name};
            // m is the position in the satellites list, counting entries without a component too,
            // because the planner's satellite index is compared with it.
            for (short m = 0; m < static_cast<short>(planet->satellites.size()); ++m) {
                const SpaceObject* moon =
                    planet->satellites[static_cast<size_t>(m)].satelliteObjectComponent;
                if (moon && lower(moon->gameObject().name) == wanted)
                    return Place{s, p, m, moon, moon->gameObject().name};
            }
        }
    }
    return std::nullopt;
}

// The orbits the command asks about are the ones of its date: every body of the registry is
// placed for it, parents before children, as the universe update would.
void placeBodies() {
    for (SolarSystem& system : Universe::solarSystems) {
        // Places one planet and then its moons; entries without a component are passed over.
        auto planet = [](Planet& p) {
            if (p.planetObjectComponent) p.planetObjectComponent->updatePosition(Universe::view());
            for (Satellite& m : p.satellites)
                if (m.satelliteObjectComponent) m.satelliteObjectComponent->updatePosition(Universe::view());
        };
        // Planets can hang under a star or directly under the system, so both lists are walked. A
        // star is placed before its own planets.
        for (Star& star : system.stars) {
            if (star.starComponent) star.starComponent->updatePosition(Universe::view());
            for (Planet& p : star.planets) planet(p);
        }
        for (Planet& p : system.planets) planet(p);
    }
}

// An index outside the systems or a missing body gives an empty name. A negative planet index
// names the barycentre, whatever the satellite index holds.
std::string bodyName(short system, short planet, short satellite) {
    if (system < 0 || system >= static_cast<short>(Universe::solarSystems.size())) return "";
    SolarSystem& s = Universe::solarSystems[static_cast<size_t>(system)];
    if (planet < 0) return s.name + " barycentre";
    const SpaceObject* body = s.getObject(planet, satellite);
    return body ? body->gameObject().name : "";
}

// Reads the planner's current choice, so the answer changes with each step designHere() takes.
std::string currentDestinationName() {
    return bodyName(SpaceshipDesign::destinationSolarSystemIndex,
                    SpaceshipDesign::destinationPlanetIndex,
                    SpaceshipDesign::destinationSatelliteIndex);
}

const char* kindName(Kind kind) {
    // There is no default case, which lets a compiler warn when a new kind is left out; the return
    // after the switch serves values outside the enumerators.
    switch (kind) {
        case Kind::LaunchToOrbit:
            return "launch to orbit";
        case Kind::LocalTransfer:
            return "local transfer";
        case Kind::StarSystemOrbit:
            return "star-system orbit";
        case Kind::PlanetaryTransfer:
            return "planetary transfer";
        case Kind::Interstellar:
            return "interstellar";
    }
    return "unknown";
}

const char* missionName(MissionType mission) {
    // These words are also data: toText() compares the plan's mission with "Landing" to decide
    // which lines to print.
    return mission == MissionType::Landing ? "Landing" : "Orbit";
}

// A whole number with its thousands apart, as a reader counts them: 27,974,492,663.
std::string grouped(double value) {
    // Positive infinity reads "infinite"; NaN and negative infinity both fail the comparison and
    // read "unknown".
    if (!std::isfinite(value)) return value > 0 ? "infinite" : "unknown";
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
    std::string text(digits);
    // Works from the right, so an insertion never shifts a position still to come: 1234567 has 7
    // digits, a comma goes in at 4 and then at 1, giving 1,234,567.
    for (int i = static_cast<int>(text.size()) - 3; i > 0; i -= 3) text.insert(size_t(i), ",");
    // The sign is added after rounding, so -0.3 prints as "0" and not "-0".
    return (value < 0 && text != "0" ? "-" : "") + text;
}

// An ISO 8601 date of the plan as a reader takes it in a table: to the second, a space
// between day and time ("2029-01-09 13:05:25"); the calendar's end reads as what it is.
std::string readableDate(const std::string& iso) {
    const auto date = DateTime::parseIso8601(iso);
    if (date && date->ticks() == DateTime::MaxTicks) return "never (past 9999)";
    // A text too short to hold a date with seconds is returned unchanged.
    if (iso.size() < 19) return iso;
    // "2029-01-09T13:05:25" is 19 characters long with the T at index 10; a fraction of a second
    // or a zone mark after it is cut off.
    std::string text = iso.substr(0, 19);
    text[10] = ' ';
    return text;
}

// A mission's notes quote the user's clamped figures with their units as the table shows them.
std::string metres(double value) { return Utils::distanceToString(value); }
std::string metresPerSecond(double value) { return grouped(value) + " m/s"; }

// Copies the screen's statics as the last recalculation left them, so it must be called after the
// final choice. The keys are a contract with toText() and with readers of the JSON output: a
// renamed key has to be renamed in both places.
nlohmann::json publishedPlan() {
    nlohmann::json j;
    j["originSolarSystemIndex"] = Screen::originSolarSystemIndex;
    j["originPlanetIndex"] = Screen::originPlanetIndex;
    j["originSatelliteIndex"] = Screen::originSatelliteIndex;
    j["destinationSolarSystemIndex"] = Screen::destinationSolarSystemIndex;
    j["destinationPlanetIndex"] = Screen::destinationPlanetIndex;
    j["destinationSatelliteIndex"] = Screen::destinationSatelliteIndex;
    j["originName"] = Screen::originName;
    j["destinationSolarSystemName"] = Screen::destinationSolarSystemName;
    j["destinationPlanetName"] = Screen::destinationPlanetName;
    j["destinationSatelliteName"] = Screen::destinationSatelliteName;
    // The type goes out under its enum name, which --ship accepts too, and the line below adds the
    // name meant for people.
    j["spaceshipModelType"] = SpacecraftCatalogue::find(Screen::spaceshipModelType)->enumName;
    j["spaceshipName"] = SpacecraftCatalogue::displayName(Screen::spaceshipModelType);
    j["emptyMass"] = Screen::emptyMass;
    j["payload"] = Screen::payload;
    j["launcherPhase1Mass"] = Screen::launcherPhase1Mass;
    j["launcherPhase2Mass"] = Screen::launcherPhase2Mass;
    j["spacecraftPropulsionMethodName"] = Screen::spacecraftPropulsionMethodName;
    j["spacecraftPropulsionFuelName"] = Screen::spacecraftPropulsionFuelName;
    j["spacecraftSpecificImpulse"] = Screen::spacecraftSpecificImpulse;
    j["defaultFuelMass"] = Screen::defaultFuelMass;
    j["mission"] = missionName(Screen::mission);
    // Figures are stored unrounded. The JSON library prints an infinite or NaN number as null,
    // while toText() gets the object itself and still sees the number.
    j["deltaV"] = Screen::deltaV;
    j["defaultDeltaV"] = Screen::defaultDeltaV;
    j["orbitAltitude"] = Screen::orbitAltitude;
    j["orbitInclination"] = Screen::orbitInclination;
    j["minOrbitAltitude"] = Screen::minOrbitAltitude;
    j["maxOrbitAltitude"] = Screen::maxOrbitAltitude;
    // Dates are stored as ISO 8601 text; readableDate() shortens them for the table only.
    j["liftOffDate"] = Screen::liftOffDate.toIso8601();
    j["launchDate"] = Screen::launchDate.toIso8601();
    j["transitDate"] = Screen::transitDate.toIso8601();
    j["captureDate"] = Screen::captureDate.toIso8601();
    j["landingDate"] = Screen::landingDate.toIso8601();
    j["arrivalDate"] = Screen::arrivalDate.toIso8601();
    j["minLiftOffDeltaV"] = Screen::minLiftOffDeltaV;
    j["minLaunchDeltaV"] = Screen::minLaunchDeltaV;
    j["launchOrbitalSpeed"] = Screen::launchOrbitalSpeed;
    j["minTransitDeltaV"] = Screen::minTransitDeltaV;
    j["finalTransitDeltaV"] = Screen::finalTransitDeltaV;
    j["minCaptureDeltaV"] = Screen::minCaptureDeltaV;
    j["finalCaptureDeltaV"] = Screen::finalCaptureDeltaV;
    j["minLandingDeltaV"] = Screen::minLandingDeltaV;
    j["minLaunchDeltaV1"] = Screen::minLaunchDeltaV1;
    j["minLaunchDeltaV2"] = Screen::minLaunchDeltaV2;
    j["minLandingDeltaV1"] = Screen::minLandingDeltaV1;
    j["minLandingDeltaV2"] = Screen::minLandingDeltaV2;
    j["finalTransitDeltaV1"] = Screen::finalTransitDeltaV1;
    j["finalTransitDeltaV2"] = Screen::finalTransitDeltaV2;
    j["finalCaptureDeltaV1"] = Screen::finalCaptureDeltaV1;
    j["finalCaptureDeltaV2"] = Screen::finalCaptureDeltaV2;
    j["liftOffFuelMass"] = Screen::liftOffFuelMass;
    j["launchFuelMass"] = Screen::launchFuelMass;
    j["transitFuelMass"] = Screen::transitFuelMass;
    j["captureFuelMass"] = Screen::captureFuelMass;
    j["landingFuelMass"] = Screen::landingFuelMass;
    j["totalMass"] = Screen::totalMass;
    j["launcherFuelMass"] = Screen::launcherFuelMass;
    j["travelTime"] = Screen::travelTime;
    j["liftOffTime"] = Screen::liftOffTime;
    j["launchTime"] = Screen::launchTime;
    j["transitTime"] = Screen::transitTime;
    j["captureTime"] = Screen::captureTime;
    j["landingTime"] = Screen::landingTime;
    j["transitSpeedFactor"] = Screen::transitSpeedFactor;
    j["captureSpeedFactor"] = Screen::captureSpeedFactor;
    return j;
}

}  // namespace

namespace {

/// The command's choices, checked and turned into values.
struct ParsedOptions {
    // Plain values with no tie to the loaded universe, so they can be made before it exists.
    DateTime date;
    SpaceshipModelType ship = SpaceshipModelType::STS;
    MissionType mission = MissionType::Orbit;
    // Metres, degrees and metres per second. Empty means the option was not given, which differs
    // from a given 0: only a given value is written to the screen.
    std::optional<double> altitude, inclination, deltaV;
};

// Touches no shared state and stops at the first fault. The names in --from and --to are not
// examined here, because they can be looked up only once the universe is loaded.
std::optional<ParsedOptions> parseOptions(const PlanCommand::Options& options, int* status,
                                          std::string* error) {
    using PC = PlanCommand;
    // Either pointer may be null. Returning the empty optional lets each check leave with a single
    // "return fail(...)".
    auto fail = [&](int code, const std::string& message) -> std::optional<ParsedOptions> {
        if (status) *status = code;
        if (error) *error = message;
        return std::nullopt;
    };
    constexpr int ExitUsage = PC::ExitUsage;
    // Everything the user typed is checked before any work is done.
    DateTime date;
    if (options.date) {
        std::string why;
        const auto parsed = OptionChecks::date("--date", trimmed(*options.date), &why);
        if (!parsed) return fail(ExitUsage, why);
        date = *parsed;
    } else {
        // Without --date the plan starts from the current time, so the same command can give
        // another plan a moment later.
        date = DateTime::utcNow(SystemClock());
    }
    // The Space Shuttle and an orbit mission stand when the user names neither.
    SpaceshipModelType ship = SpaceshipModelType::STS;
    if (options.ship) {
        const auto parsed = SpacecraftCatalogue::parse(*options.ship);
        if (!parsed)
            return fail(ExitUsage,
                        "--ship: unknown spacecraft '" + *options.ship +
                            "' (Space Shuttle, Falcon Heavy, Nuclear Ferry, Lewis Ion Rocket, "
                            "Project Orion, Project Daedalus, Antimatter Rocket, Bussard Ramjet, "
                            "IXS Enterprise, or their enum names such as WarpShip)");
        ship = *parsed;
    }
    MissionType mission = MissionType::Orbit;
    if (options.mission) {
        // Case and outer blanks are ignored, yet the message below quotes the text as it was
        // typed.
        const std::string m = lower(trimmed(*options.mission));
        if (m == "landing")
            mission = MissionType::Landing;
        else if (m != "orbit")
            return fail(ExitUsage,
                        "--mission: '" + *options.mission + "' is neither orbit nor landing");
    }
    std::optional<double> altitude, inclination, deltaV;
    // Ties each option's text to its flag name and to the local it fills, so the loop below treats
    // all three alike. Pointers are used so that the loop writes to the locals themselves.
    const std::pair<const std::optional<std::string>*,
                    std::pair<const char*, std::optional<double>*>>
        numbers[] = {{&options.altitude, {"--altitude", &altitude}},
                     {&options.inclination, {"--inclination", &inclination}},
                     {&options.deltaV, {"--delta-v", &deltaV}}};
    for (const auto& [text, target] : numbers) {
        // An option that was not given leaves its target empty; one given as an empty text goes on
        // and is refused as not a number.
        if (!*text) continue;
        *target.second = parseNumber(**text);
        if (!*target.second)
            return fail(ExitUsage,
                        std::string(target.first) + ": '" + **text + "' is not a number");
    }
    // An inclination is an angle between two planes; beyond a half turn it is a typing error.
    if (inclination && std::fabs(*inclination) > 180.0)
        return fail(ExitUsage, "--inclination: '" + *options.inclination +
                                   "' is outside -180 to 180 degrees");

    // The order must follow the fields of ParsedOptions. The last three have the same type, so
    // swapping two of them would still compile.
    return ParsedOptions{date, ship, mission, altitude, inclination, deltaV};
}

/// The design screen's path in the loaded universe, seen from the origin at the plan's date.
std::optional<nlohmann::json> designHere(const ParsedOptions& parsed,
                                         const PlanCommand::Options& options, SpaceCamera* camera,
                                         int* status, std::string* error);

}  // namespace

// Remembers the global scale and clock before a plan changes them; the destructor puts them back.
PlanCommand::PlanSession::PlanSession()
    : scale_(Globals::Scale), date_(Globals::date), timeMs_(Globals::timeMs) {}

// A destructor's body runs before the members are destroyed, so the registries are emptied while
// the scene is still there.
PlanCommand::PlanSession::~PlanSession() {
    // The fleet's spacecraft live in this scene; the registries must not outlive it.
    Universe::clear();
    // compute() sets the scale and designHere() moves the date and the time, so all three are
    // restored together.
    Globals::Scale = scale_;
    Globals::date = date_;
    Globals::timeMs = timeMs_;
}

std::optional<nlohmann::json> PlanCommand::compute(const Resources& resources,
                                                   const Options& options, int* status,
                                                   std::string* error) {
    // A session for this one plan: it ends when the function returns, after the result has been
    // made. The JSON holds copies only and outlives the scene.
    PlanSession session;
    return compute(session, resources, options, status, error);
}

// With the caller's own session the universe stays loaded after the return, and session.root and
// session.camera point into it until the session ends.
std::optional<nlohmann::json> PlanCommand::compute(PlanSession& session,
                                                   const Resources& resources,
                                                   const Options& options, int* status,
                                                   std::string* error) {
    // A universe that cannot be built or loaded ends in ExitFailure; ExitUsage is kept for what
    // the user typed.
    auto fail = [&](int code, const std::string& message) -> std::optional<nlohmann::json> {
        if (status) *status = code;
        if (error) *error = message;
        return std::nullopt;
    };
    // Everything the user typed is checked before any work is done.
    const auto parsed = parseOptions(options, status, error);
    if (!parsed) return std::nullopt;
    UniverseBuilder::Built built;
    std::string message;
    if (!UniverseBuilder::build(session.scene, resources, &built, &message))
        return fail(ExitFailure, message);
    // Set before the load, so that LoadUniverse() already runs with this scale.
    Globals::Scale = 1;
    const bool loaded = Universe::LoadUniverse(*built.root);
    if (!loaded || Universe::solarSystems.empty())
        return fail(ExitFailure, std::string(UniverseBuilder::CatalogueName) +
                                     ": the catalogue holds no star system to plan in");

    // If the built scene offers no SpaceCamera, one is added to the root, so designHere() has a
    // camera to aim at the origin.
    SpaceCamera* camera = built.camera ? built.camera->getComponent<SpaceCamera>() : nullptr;
    if (camera == nullptr) camera = &built.root->addComponent<SpaceCamera>();
    // Filled only after the load has succeeded; an earlier failure leaves the session's pointers
    // as they were.
    session.root = built.root;
    session.camera = camera;
    Universe::mainCamera = built.camera;
    return designHere(*parsed, options, camera, status, error);
}

// Needs a universe that is already loaded. No PlanSession is made here, so the date, the time, the
// planner's statics and the camera's target stay changed after the call, and a caller that needs
// the old values must save them.
std::optional<nlohmann::json> PlanCommand::designInLoadedUniverse(const Options& options,
                                                                  SpaceCamera* camera,
                                                                  int* status,
                                                                  std::string* error) {
    const auto parsed = parseOptions(options, status, error);
    if (!parsed) return std::nullopt;
    return designHere(*parsed, options, camera, status, error);
}

namespace {

// Fails only on the two body names, before any shared state is changed. From there on, a wish that
// cannot be met becomes a note and the plan is still returned, with ExitOk.
std::optional<nlohmann::json> designHere(const ParsedOptions& parsed,
                                         const PlanCommand::Options& options, SpaceCamera* camera,
                                                      int* status, std::string* error) {
    auto fail = [&](int code, const std::string& message) -> std::optional<nlohmann::json> {
        if (status) *status = code;
        if (error) *error = message;
        return std::nullopt;
    };
    constexpr int ExitUsage = PlanCommand::ExitUsage;
    constexpr int ExitOk = PlanCommand::ExitOk;
    const DateTime date = parsed.date;
    const SpaceshipModelType ship = parsed.ship;
    const MissionType mission = parsed.mission;
    const std::optional<double> altitude = parsed.altitude, inclination = parsed.inclination,
                                deltaV = parsed.deltaV;
    const auto from = findPlace(options.from);
    if (!from) return fail(ExitUsage, "--from: unknown body '" + options.from + "'");
    // Star systems and stars both carry planet index -1, so this one test refuses either as an
    // origin.
    if (from->planet < 0)
        return fail(ExitUsage, "--from: '" + from->name +
                                   "' is not a planet or a moon; a mission lifts off from one");
    const auto to = findPlace(options.to);
    if (!to) return fail(ExitUsage, "--to: unknown body or star system '" + options.to + "'");

    // Collected in the order the choices are made, and printed by toText() in that order.
    nlohmann::json notes = nlohmann::json::array();
    if (to->star)
        notes.push_back(to->name + " is a star; the destination is the " +
                        Universe::solarSystems[static_cast<size_t>(to->system)].name +
                        " barycentre");

    // The universe at the plan's date, seen from the origin.
    Globals::date = date;
    // The date and this millisecond clock must name the same instant, and both must be set before
    // placeBodies() runs.
    Globals::timeMs = date.ticks() / DateTime::TicksPerMillisecond;
    placeBodies();
    // The camera is optional; without one the planning goes on and no camera is aimed.
    if (camera) {
        // findPlace() hands out const bodies, while the camera's fields take mutable ones.
        camera->target = &const_cast<SpaceObject*>(from->body)->gameObject();
        camera->targetComponent = const_cast<SpaceObject*>(from->body);
        Universe::spaceCameraComponent = camera;
    }

    // The design screen's path: open the plan, then each choice followed by the default
    // budget and a recalculation, so the planner mends impossible choices as it does there.
    SpaceshipDesign::reset();
    SpaceshipDesignScreen::reset();
    SpaceshipDesign design;
    design.init();
    // With true the spacecraft's default budget replaces the current one before the calculation;
    // with false the budget in Screen::deltaV is kept. The order inside matters, since the
    // calculation has to see the new budget.
    const auto recalculate = [&design](bool resetBudget) {
        if (resetBudget) Screen::deltaV = Screen::defaultDeltaV;
        design.calculateTravelParameters();
    };

    // changeSpacecraftType() takes no target, so it is called until the wanted type comes up. The
    // limit of one call per type ends the loop if it never does.
    for (int i = 0; i < static_cast<int>(SpaceshipModelType::MAX_SPACESHIP_TYPES) &&
                    SpaceshipDesign::spaceshipType != ship;
         ++i) {
        design.changeSpacecraftType();
        recalculate(true);
    }

    const bool fromMoon = from->satellite >= 0;
    // The star system comes first, because the planet and moon indices below count within the
    // chosen system.
    if (to->system != SpaceshipDesign::destinationSolarSystemIndex) {
        if (fromMoon)
            notes.push_back("from a moon only its planet and its sibling moons can be chosen");
        else {
            // Unlike the planet and the moon, the system is set directly by its index.
            design.changeDestinationStarSystem(to->system);
            recalculate(true);
        }
    }
    // Counts the planets of the system now chosen and not of to->system, since the two differ when
    // the origin is a moon and the change above was skipped.
    const int planets =
        Universe::solarSystems[static_cast<size_t>(SpaceshipDesign::destinationSolarSystemIndex)]
            .getTotalPlanets();
    // The index can take planets + 1 values, from -1 for the barycentre up to planets - 1. With 8
    // planets that is 9 values, and the loop allows 10 steps, enough for a full round before it
    // gives up.
    for (int i = 0; i <= planets + 1 && SpaceshipDesign::destinationPlanetIndex != to->planet;
         ++i) {
        design.changeDestinationPlanet();
        recalculate(true);
    }
    // A moon index means something only under its own planet, so moons are stepped through only if
    // the planet was reached.
    if (SpaceshipDesign::destinationPlanetIndex == to->planet && to->satellite >= 0 &&
        SpaceshipDesign::destinationSatelliteIndex != to->satellite) {
        // An empty name for satellite -1 is taken as the sign that this planet's moons cannot be
        // chosen; stepping is skipped and the planet stays the destination.
        if (design.getSatelliteName(to->system, to->planet, -1).empty()) {
            notes.push_back("the moons of " + bodyName(to->system, to->planet, -1) +
                            " cannot be chosen; the planet is the destination");
        } else {
            // The parent's number of children serves as the step limit: 5 children allow up to 7
            // steps. Without a parent the count is 0 and two steps remain.
            const int moons =
                to->body->parentSpaceObject ? to->body->parentSpaceObject->nChildren : 0;
            for (int i = 0;
                 i <= moons + 1 && SpaceshipDesign::destinationSatelliteIndex != to->satellite;
                 ++i) {
                design.changeDestinationSatellite();
                recalculate(true);
            }
        }
    } else if (SpaceshipDesign::destinationPlanetIndex == to->planet && to->satellite < 0) {
        // The planet itself is wanted, so a moon that is currently selected is stepped past until
        // the index is -1. The count of 64 ends the loop if that never happens.
        for (int i = 0; i < 64 && SpaceshipDesign::destinationSatelliteIndex != -1; ++i) {
            design.changeDestinationSatellite();
            recalculate(true);
        }
    }
    // Read back once the stepping is over. Comparing names also catches an equal planet index in
    // the wrong system, which the loops above cannot tell from success.
    const std::string used = currentDestinationName();
    if (!to->star && used != to->name)
        notes.push_back(to->name + " cannot be reached from " + from->name +
                        "; the destination is " + used);

    // Set after the destination, because whether a landing is possible depends on it. The budget
    // is kept, as the spacecraft has not changed.
    if (SpaceshipDesign::mission != mission) {
        design.changeMission();
        recalculate(false);
    }
    // The mission is read again after the recalculation, since the planner may have kept it at
    // Orbit or put it back.
    if (mission == MissionType::Landing && SpaceshipDesign::mission != MissionType::Landing)
        notes.push_back(
            "a landing is not possible here (the destination itself, a barycentre, an "
            "irregular body, or a Falcon Heavy or IXS Enterprise); the mission is Orbit");

    // Comes after the mission is settled, because a landing makes no use of an orbit altitude.
    if (altitude) {
        if (SpaceshipDesign::mission == MissionType::Landing) {
            notes.push_back("--altitude is not used by a landing");
        } else {
            Screen::orbitAltitude = *altitude;
            recalculate(true);
            // The recalculation may move the altitude into its limits. An accepted value comes
            // back exactly as written, so any difference means another one is used; the limits
            // quoted are those of the new calculation.
            if (Screen::orbitAltitude != *altitude)
                notes.push_back("orbit altitude " +
                                OptionChecks::shownFigure(metres(*altitude), *altitude, "m") +
                                " is outside " +
                                metres(Screen::minOrbitAltitude) + " to " +
                                metres(Screen::maxOrbitAltitude) + "; " +
                                metres(Screen::orbitAltitude) + " is used");
        }
    }
    if (inclination) {
        // The kind follows from the origin and the destination, so it is asked only now that both
        // are settled.
        if (SpaceshipDesign::destinationKind() != Kind::LaunchToOrbit) {
            notes.push_back(
                "--inclination applies to a launch to orbit only; the transfer sets it");
        } else {
            Screen::orbitInclination = *inclination;
            recalculate(true);
        }
    }
    // The budget has to come last: each recalculate(true) above overwrites Screen::deltaV with the
    // default. For the same reason this recalculation passes false.
    if (deltaV) {
        Screen::deltaV = *deltaV;
        recalculate(false);
        if (Screen::deltaV != *deltaV)
            notes.push_back("delta-v budget " +
                            OptionChecks::shownFigure(metresPerSecond(*deltaV), *deltaV, "m/s") +
                            " is outside " +
                            metresPerSecond(SpaceshipDesign::minSpaceshipDeltaV) + " to " +
                            metresPerSecond(SpaceshipDesign::maxSpaceshipDeltaV) + "; " +
                            metresPerSecond(Screen::deltaV) + " is used");
    }
    // Taken after the last recalculation; the keys added below are the ones the screen's statics
    // do not supply.
    nlohmann::json plan = publishedPlan();
    plan["date"] = date.toIso8601();
    // The catalogue's spelling and not the user's, so a name typed in lower case is shown
    // properly.
    plan["originBody"] = from->name;
    plan["destinationBody"] = used;
    plan["destinationKind"] = kindName(SpaceshipDesign::destinationKind());
    // The command has no fleet, so a busy launch date cannot arise here.
    if (const auto refusal = SpaceshipManager::launchRefusal())
        plan["launchDisabled"] = *refusal;
    else
        plan["launchDisabled"] = nullptr;
    plan["notes"] = notes;
    // Written here on success only; the failing paths set their own status through fail().
    if (status) *status = ExitOk;
    return plan;
}

}  // namespace

// Expects an object made by designHere(). On a const object the JSON library's operator[] does not
// create a missing key, and reading one is undefined, so each key used here must exist in the
// plan.
std::string PlanCommand::toText(const nlohmann::json& p) {
    std::ostringstream s;
    // One buffer for all formatted lines; each is copied to the stream before the next one is
    // written.
    char line[256];
    const bool landing = p["mission"].get<std::string>() == "Landing";
    // The fraction is dropped: 59.9 seconds count as 59.
    const auto duration = [](double seconds) {
        return Utils::timeToString(static_cast<int64_t>(seconds));
    };
    auto row = [&](const char* phase, const std::string& start, double dv, double seconds,
                   double fuel) {
        // The widths match those of the heading below, and a change to one needs the same change
        // in the other. The temporary strings live until the call ends, so their c_str() pointers
        // hold that long.
        std::snprintf(line, sizeof line, "  %-9s %-20s %14s  %-22s %20s\n", phase,
                      readableDate(start).c_str(), (grouped(dv) + " m/s").c_str(),
                      duration(seconds).c_str(), (grouped(fuel) + " kg").c_str());
        s << line;
    };
    s << "Mission plan " << p["originBody"].get<std::string>() << " -> "
      << p["destinationBody"].get<std::string>() << " (" << p["destinationKind"].get<std::string>()
      << ", " << p["mission"].get<std::string>() << ") with the "
      << p["spaceshipName"].get<std::string>() << ", planned on "
      << readableDate(p["date"].get<std::string>()) << " UTC\n\n";
    std::snprintf(line, sizeof line, "  %-9s %-20s %14s  %-22s %20s\n", "phase", "starts (UTC)",
                  "delta-v", "duration", "propellant");
    s << line;
    row("lift-off", p["liftOffDate"], p["minLiftOffDeltaV"], p["liftOffTime"],
        p["liftOffFuelMass"]);
    row("launch", p["launchDate"], p["minLaunchDeltaV"], p["launchTime"], p["launchFuelMass"]);
    // Transit and capture show the final delta-v, whereas lift-off, launch and landing show the
    // minimum one.
    row("transit", p["transitDate"], p["finalTransitDeltaV"], p["transitTime"],
        p["transitFuelMass"]);
    row("capture", p["captureDate"], p["finalCaptureDeltaV"], p["captureTime"],
        p["captureFuelMass"]);
    // An orbit mission has no landing phase to show.
    if (landing)
        row("landing", p["landingDate"], p["minLandingDeltaV"], p["landingTime"],
            p["landingFuelMass"]);
    // Arrival is a moment and not a phase, so it has a date only; the second line break sets off
    // the summary.
    std::snprintf(line, sizeof line, "  %-9s %-20s\n\n", "arrival",
                  readableDate(p["arrivalDate"].get<std::string>()).c_str());
    s << line;

    s << "  travel time      " << duration(p["travelTime"].get<double>()) << "\n";
    s << "  delta-v budget   " << grouped(p["deltaV"].get<double>()) << " m/s";
    // A spacecraft without a default propellant load has no budget of its own to name.
    if (p["defaultDeltaV"].get<double>() > 0)
        s << " (the spacecraft's own: " << grouped(p["defaultDeltaV"].get<double>()) << " m/s)";
    s << "\n";
    if (!landing) {
        // A landing has no orbit to describe, so the limits are read only inside this branch.
        const double low = p["minOrbitAltitude"], high = p["maxOrbitAltitude"];
        s << "  orbit            altitude " << Utils::distanceToString(p["orbitAltitude"]);
        // The limits are left out when they coincide or are not set apart, as there is then no
        // range to choose from.
        if (high > low)
            s << " (" << Utils::distanceToString(low) << " to " << Utils::distanceToString(high)
              << ")";
        std::snprintf(line, sizeof line, ", inclination %.2f°\n",
                      p["orbitInclination"].get<double>());
        s << line;
    }
    std::snprintf(line, sizeof line, "  speed factors    transit %.4f, capture %.4f\n",
                  p["transitSpeedFactor"].get<double>(), p["captureSpeedFactor"].get<double>());
    s << line;
    s << "  total mass       " << grouped(p["totalMass"].get<double>())
      << " kg (launcher propellant " << grouped(p["launcherFuelMass"].get<double>()) << " kg)\n";
    // The key exists in either case: null when nothing forbids the launch, otherwise the text of
    // the refusal.
    if (p["launchDisabled"].is_null())
        s << "  launch           possible\n";
    else
        s << "  launch           disabled: " << p["launchDisabled"].get<std::string>() << "\n";
    for (const auto& note : p["notes"]) s << "  note: " << note.get<std::string>() << "\n";
    return s.str();
}

int PlanCommand::run(const Options& options, std::ostream& out, std::ostream& err) {
    // The lambda may capture by reference, since JsonReport::run() calls it before returning. The
    // plan's session has ended by the time the report is printed, so toText() cannot rely on the
    // loaded universe.
    return JsonReport::run(
        [&](const Resources& resources, int* status, std::string* error) {
            return compute(resources, options, status, error);
        },
        options.json, toText, out, err);
}
