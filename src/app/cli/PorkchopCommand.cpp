/*
 * Charts transfers between two catalogue bodies over a grid of departure and arrival dates, then
 * reports the cheapest ones as a JSON object or text, with optional CSV and PNG output. add()
 * binds the command line to an Options record, which run() later passes through JsonReport to
 * compute(). There the typed values are checked first, then a private universe is loaded, the
 * request is assembled from the next launch window and the user's overrides, and PorkchopChart
 * solves it. toText() works from the resulting JSON alone. The universe registries and
 * Globals::Scale are shared state, so a Session object guards them for the length of one compute()
 * call.
 */
#include "app/cli/PorkchopCommand.h"

#include "app/cli/JsonReport.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/PorkchopChart.h"
#include "Utils.h"
#include "app/assembly/UniverseBuilder.h"
#include "app/cli/OptionChecks.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "app/cli/PorkchopPicture.h"
#include "platform/render/ImageFile.h"
#endif

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

// Folds case byte by byte. The cast to unsigned char is needed because std::tolower is undefined
// for negative values, which a plain char can hold for bytes outside ASCII, as in a UTF-8 name.
std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Searches the loaded universe by name, ignoring case, and returns null when nothing matches. The
// pointer refers to a component in the loaded scene, so it must not outlive the session that
// loaded it.
const SpaceObject* findBody(const std::string& name) {
    const std::string wanted = lower(name);
    const SpaceObject* found = nullptr;
    // Testing found first makes the earliest match win when two bodies share a name. The null test
    // lets a catalogue entry without a component be passed over.
    const auto check = [&](const SpaceObject* body) {
        if (!found && body && lower(body->gameObject().name) == wanted) found = body;
    };
    const auto planet = [&](const Planet& p) {
        check(p.planetObjectComponent);
        for (const Satellite& m : p.satellites) check(m.satelliteObjectComponent);
    };
    // The visiting order decides between duplicates: in each system, a star comes first, then its
    // planets, each followed by its moons, and last the planets attached to the system itself.
    for (const SolarSystem& system : Universe::solarSystems) {
        for (const Star& star : system.stars) {
            check(star.starComponent);
            for (const Planet& p : star.planets) planet(p);
        }
        for (const Planet& p : system.planets) planet(p);
    }
    return found;
}

// "200x200", "200X200" or "200×200": departures × arrivals.
bool parseGrid(const std::string& text, int& n, int& m) {
    std::string t = text;
    // The multiplication sign is two bytes in UTF-8, so it is replaced by a plain x before the
    // search below, which looks for single characters. A separator at the very start or end is
    // then refused, as in "x200" or "200x".
    if (const auto times = t.find("\xC3\x97"); times != std::string::npos) t.replace(times, 2, "x");
    const auto x = t.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= t.size()) return false;
    try {
        size_t used = 0;
        n = std::stoi(t.substr(0, x), &used);
        // std::stoi stops quietly at the first character it cannot use, so the count of characters
        // read must equal the length of the part. For "20ax30" it reads 2 of 3 characters and the
        // text is refused. Numbers too large for an int throw and end in the catch. The sign and
        // range are left for compute() to check.
        if (used != x) return false;
        m = std::stoi(t.substr(x + 1), &used);
        if (used != t.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// A missing pick becomes JSON null, so the key is still present in the summary. Dates are written
// as ISO 8601 text and the costs as plain numbers.
nlohmann::json pickJson(const std::optional<PorkchopPick>& p) {
    if (!p) return nullptr;
    return {{"departure", p->departure.toIso8601()},
            {"arrival", p->arrival.toIso8601()},
            {"flightDays", p->flightDays},
            {"c3", p->cost.c3_km2s2},
            {"departureExcess", p->cost.departureExcess},
            {"arrivalExcess", p->cost.arrivalExcess},
            {"departureBurn", p->cost.departureBurn},
            {"captureBurn", p->cost.captureBurn},
            {"totalDeltaV", p->cost.totalDeltaV}};
}

const char* stateName(PorkchopCell::State s) {
    switch (s) {
        case PorkchopCell::State::Solved:
            return "solved";
        case PorkchopCell::State::OutsideFlightTimes:
            return "outside flight times";
        case PorkchopCell::State::NoTransfer:
            return "no transfer";
    }
    // Reached only if the value matches none of the enumerators; it also gives the function a
    // result on every path.
    return "no transfer";
}

// Writes one row per cell, arrival by arrival with the departures running fastest, and replaces an
// existing file. On failure it returns false and puts a message starting with the path in why.
bool writeCsv(const std::string& path, const PorkchopChart& chart, std::string& why) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        why = path + ": cannot be written (does the folder exist and is it writable?)";
        return false;
    }
    f << "departure,arrival,flight_days,state,c3_km2s2,departure_excess_m_s,arrival_excess_m_s,"
         "total_delta_v_m_s\n";
    char line[256];
    for (int j = 0; j < chart.arrivals(); ++j) {
        const DateTime arrival = chart.arrivalDate(j);
        for (int i = 0; i < chart.departures(); ++i) {
            const DateTime departure = chart.departureDate(i);
            const PorkchopCell& c = chart.cell(i, j);
            // Flight time is the tick difference as fractional days, so 36 hours gives 1.5. It is
            // negative where the arrival date precedes the departure.
            const double days = static_cast<double>(arrival.ticks() - departure.ticks()) /
                                static_cast<double>(DateTime::TicksPerDay);
            f << departure.toIso8601() << ',' << arrival.toIso8601() << ',';
            // An unsolved cell says why and leaves its figures empty.
            if (c.state == PorkchopCell::State::Solved)
                std::snprintf(line, sizeof line, "%.3f,solved,%.4f,%.1f,%.1f,%.1f\n", days,
                              c.cost.c3_km2s2, c.cost.departureExcess, c.cost.arrivalExcess,
                              c.cost.totalDeltaV);
            else
                std::snprintf(line, sizeof line, "%.3f,%s,,,,\n", days, stateName(c.state));
            f << line;
        }
    }
    // The stream buffers its output, so a full disk may show up only when the rest is flushed.
    // Closing before the test lets that last write be counted as well.
    f.close();
    if (!f) {
        why = path + ": writing failed";
        return false;
    }
    return true;
}

// The command's own universe, emptied again whatever happens.
class Session {
public:
    // The destructor body runs before the members are destroyed, so the registries are emptied
    // while the scene they were loaded from still exists.
    ~Session() {
        Universe::clear();
        Globals::Scale = scale;
    }
    Scene scene;

private:
    // Saved when the session is constructed, which must therefore happen before compute() sets
    // Globals::Scale to 1.
    float scale = Globals::Scale;
};

// Shortens an ISO 8601 date to the minute for the text report: "2026-09-01T00:00:00Z" becomes
// "2026-09-01 00:00". Text under 16 characters is returned unchanged, which also keeps the write
// to index 10 in bounds.
std::string day(const std::string& iso) {
    if (iso.size() < 16) return iso;
    std::string s = iso.substr(0, 16);
    s[10] = ' ';
    return s;
}

}  // namespace

// CLI11 keeps references to the fields of o and fills them during parsing, so o must outlive the
// parse. Optional fields stay empty when their option is absent, which is how compute() tells a
// default from a typed value.
CLI::App* PorkchopCommand::add(CLI::App& app, Options& o) {
    CLI::App* cmd = app.add_subcommand(
        "porkchop", "Chart launch dates: the departure energy of every departure and arrival date");
    cmd->add_option("--from", o.from, "Origin planet or moon, by name (e.g. Earth)")
        ->type_name("BODY")
        ->required();
    cmd->add_option("--to", o.to, "Destination circling the same body (e.g. Mars)")
        ->type_name("BODY")
        ->required();
    cmd->add_option("--depart-from", o.departFrom,
                    "First departure date, ISO 8601 UTC (default: the next window)")
        ->type_name("DATE");
    cmd->add_option("--depart-to", o.departTo, "Last departure date, ISO 8601 UTC")
        ->type_name("DATE");
    cmd->add_option("--tof-min", o.tofMin,
                    "Shortest time of flight, days (default: half the Hohmann time)")
        ->type_name("DAYS");
    cmd->add_option("--tof-max", o.tofMax,
                    "Longest time of flight, days (default: 1.5 times the Hohmann time)")
        ->type_name("DAYS");
    cmd->add_option("--grid", o.grid, "Departures x arrivals, 2 to 2000 each (default 200x200)")
        ->type_name("NxM");
    cmd->add_option("--date", o.date, "Seek the next window from this UTC date (default: now)")
        ->type_name("DATE");
    cmd->add_option("--altitude", o.altitude,
                    "Capture orbit altitude above the destination, metres (default: the plan's "
                    "lowest orbit)")
        ->type_name("METRES")
        ->check(OptionChecks::finite());
    cmd->add_option("--csv", o.csv, "Write every cell to this CSV file")->type_name("FILE");
    cmd->add_option("--png", o.png, "Draw the chart into this PNG file")->type_name("FILE");
    cmd->add_flag("--json", o.json, "Print one JSON object");
    return cmd;
}

std::optional<nlohmann::json> PorkchopCommand::compute(const Resources& resources,
                                                       const Options& o, int* status,
                                                       std::string* error) {
    // Every refusal goes through here, so status and message are set together. Either pointer may
    // be null when the caller does not want that part.
    const auto fail = [&](int code, const std::string& message) -> std::optional<nlohmann::json> {
        if (status) *status = code;
        if (error) *error = message;
        return std::nullopt;
    };
    // What was typed is checked before the catalogue is loaded.
    const auto date = [](const std::optional<std::string>& text, std::optional<DateTime>& into) {
        if (!text) return true;
        into = DateTime::parseIso8601(*text);
        return into.has_value();
    };
    std::optional<DateTime> departFrom, departTo, after;
    if (!date(o.departFrom, departFrom))
        return fail(ExitUsage, "--depart-from: '" + *o.departFrom +
                                   "' is not an ISO 8601 date such as 2026-09-01T00:00:00Z");
    if (!date(o.departTo, departTo))
        return fail(ExitUsage, "--depart-to: '" + *o.departTo +
                                   "' is not an ISO 8601 date such as 2027-01-31T00:00:00Z");
    if (!date(o.date, after))
        return fail(ExitUsage, "--date: '" + *o.date +
                                   "' is not an ISO 8601 date such as 2026-12-23T00:00:00Z");
    if (departFrom && departTo && *departTo <= *departFrom)
        return fail(ExitUsage, "--depart-to (" + *o.departTo + ") must come after --depart-from (" +
                                   *o.departFrom + ")");
    // The condition is written as a negated range test so that NaN, for which both comparisons are
    // false, is refused too.
    for (const auto& [value, name] : {std::pair{o.tofMin, "--tof-min"}, {o.tofMax, "--tof-max"}})
        if (value && !(*value > 0 && *value < 1e6))
            return fail(ExitUsage, std::string(name) + ": a time of flight is more than 0 and "
                                                       "less than 1,000,000 days");
    if (o.tofMin && o.tofMax && !(*o.tofMax > *o.tofMin))
        return fail(ExitUsage, "--tof-max must be more than --tof-min");
    int n = 0, m = 0;
    // Parsing comes first in the condition, so n and m are compared only once both have been read.
    // The limits also refuse zero and negative counts, and cap the grid at 4,000,000 cells.
    if (!parseGrid(o.grid, n, m) || n < 2 || m < 2 || n > 2000 || m > 2000)
        return fail(ExitUsage, "--grid: '" + o.grid +
                                   "' is not NxM with 2 to 2000 departures and arrivals, e.g. 200x200");
#ifndef ASTROLABE_HAS_WINDOW
    if (!o.png.empty())
        return fail(ExitUsage, "--png: this build has no image writer (headless); use --csv");
#endif

    // Declared before anything is loaded, so each return below, including the failures, empties
    // the registries and restores the scale. Origin, destination and the request's pointers are
    // valid only while it lives; the returned JSON holds copies.
    Session session;
    UniverseBuilder::Built built;
    std::string message;
    if (!UniverseBuilder::build(session.scene, resources, &built, &message))
        return fail(ExitFailure, message);
    // Must follow the Session, which has saved the previous value, and precede LoadUniverse, so
    // that the bodies are loaded at scale 1.
    Globals::Scale = 1;
    if (!Universe::LoadUniverse(*built.root) || Universe::solarSystems.empty())
        return fail(ExitFailure, std::string(UniverseBuilder::CatalogueName) +
                                     ": the catalogue holds no star system");

    const SpaceObject* origin = findBody(o.from);
    if (!origin) return fail(ExitUsage, "--from: unknown body '" + o.from + "'");
    const SpaceObject* destination = findBody(o.to);
    if (!destination) return fail(ExitUsage, "--to: unknown body '" + o.to + "'");
    if (const std::string why = PorkchopChart::pairProblem(*origin, *destination); !why.empty())
        return fail(ExitUsage, "no transfer chart: " + why);

    const auto window = PorkchopChart::nextWindow(
        *origin, *destination, after ? *after : DateTime::utcNow(SystemClock()));
    // Without a recurring window there are no defaults to fall back on, so both departure dates
    // and both flight times must be given. The code below relies on this: an absent window means
    // none of its fallbacks is needed.
    if (!window && !(departFrom && departTo && o.tofMin && o.tofMax))
        return fail(ExitUsage, "no launch window recurs between " + origin->gameObject().name +
                                   " and " + destination->gameObject().name +
                                   " (one period); give --depart-from, --depart-to, --tof-min "
                                   "and --tof-max");
    PorkchopRequest request = window ? *window : PorkchopRequest{};
    request.origin = origin;
    request.destination = destination;
    // A range given at one end only keeps the window's length.
    const int64_t span = window ? window->departTo.ticks() - window->departFrom.ticks() : 0;
    if (departFrom) request.departFrom = *departFrom;
    if (departTo) request.departTo = *departTo;
    if (departFrom && !departTo) request.departTo = departFrom->addTicks(span);
    if (departTo && !departFrom) request.departFrom = DateTime(departTo->ticks() - span, departTo->kind());
    if (o.tofMin) request.minFlightDays = *o.tofMin;
    if (o.tofMax) request.maxFlightDays = *o.tofMax;
    // A single typed limit can cross the window's default for the other one, which would leave an
    // empty range. With a default longest flight of 400 days, --tof-min 500 moves it to 1500.
    if (o.tofMin && !o.tofMax && request.maxFlightDays <= *o.tofMin)
        request.maxFlightDays = *o.tofMin * 3;
    // The mirror case: with a default shortest flight of 130 days, --tof-max 90 lowers it to 30.
    if (o.tofMax && !o.tofMin && request.minFlightDays >= *o.tofMax)
        request.minFlightDays = *o.tofMax / 3;
    request.departures = n;
    request.arrivals = m;

    // The plan's own orbits: the launch orbit at the origin, the lowest orbit (or the asked
    // altitude) at the destination.
    const double lowest = Utils::minOrbitAltitude(*destination);
    const double highest = Utils::maxOrbitAltitude(*destination);
    const double altitude = o.altitude ? *o.altitude : lowest;
    // Both limits are themselves allowed. The default altitude goes through the same test as a
    // typed one.
    if (!(altitude >= lowest && altitude <= highest))
        return fail(ExitUsage, "--altitude: " +
                                   OptionChecks::shownFigure(Utils::distanceToString(altitude),
                                                             altitude, "m") +
                                   " is outside " +
                                   Utils::distanceToString(lowest) + " to " +
                                   Utils::distanceToString(highest) + " above " +
                                   destination->gameObject().name);
    // Both radii are measured from the body's centre: the parking orbit is a multiple of the
    // origin's radius, while the capture orbit adds an altitude to the destination's. The summary
    // subtracts the origin's radius again to report an altitude.
    request.parkingRadius = static_cast<double>(Constants::launchOrbitRadius) * origin->radius;
    request.captureRadius = destination->radius + altitude;

    std::string why;
    const auto chart = PorkchopChart::compute(request, &why);
    if (!chart) return fail(ExitUsage, why);
    // Checked before any file is written, so a chart without a single transfer ends as a usage
    // error and leaves existing CSV and PNG files untouched.
    if (chart->solvedCells() == 0)
        return fail(ExitUsage, "no prograde transfer from " + origin->gameObject().name + " to " +
                                   destination->gameObject().name + " in these dates");

    // Files are written before the summary is built, so a failed write returns an error and no
    // summary. The CSV goes first and stays on disk if the picture then fails.
    if (!o.csv.empty() && !writeCsv(o.csv, *chart, why)) return fail(ExitFailure, why);
#ifdef ASTROLABE_HAS_WINDOW
    if (!o.png.empty()) {
        const RgbaImage image = PorkchopPicture::draw(
            *chart, origin->gameObject().name + " to " + destination->gameObject().name +
                        ": departure energy of direct prograde transfers");
        if (!ImageFile::writePng(o.png, image, &why)) return fail(ExitFailure, why);
    }
#endif

    nlohmann::json j;
    j["origin"] = origin->gameObject().name;
    j["destination"] = destination->gameObject().name;
    // The ranges come from the finished request, so the summary shows the dates and flight times
    // used, including those filled in from the window.
    j["departFrom"] = request.departFrom.toIso8601();
    j["departTo"] = request.departTo.toIso8601();
    j["arrivalFrom"] = chart->arrivalFrom().toIso8601();
    j["arrivalTo"] = chart->arrivalTo().toIso8601();
    j["minFlightDays"] = request.minFlightDays;
    j["maxFlightDays"] = request.maxFlightDays;
    j["departures"] = n;
    j["arrivals"] = m;
    j["solvedCells"] = chart->solvedCells();
    j["parkingAltitude"] = request.parkingRadius - origin->radius;
    j["captureAltitude"] = altitude;
    j["minimumC3"] = pickJson(chart->minimumC3());
    j["minimumDeltaV"] = pickJson(chart->minimumDeltaV());
    if (status) *status = ExitOk;
    return j;
}

// Formats the object built by compute() and needs no loaded universe, so it can run after the
// session has ended. It reads both picks as objects and expects neither to be null.
std::string PorkchopCommand::toText(const nlohmann::json& s) {
    std::ostringstream out;
    char line[256];
    out << "Launch dates " << s["origin"].get<std::string>() << " -> "
        << s["destination"].get<std::string>() << ": departures "
        << day(s["departFrom"].get<std::string>()) << " to " << day(s["departTo"].get<std::string>())
        << ", flights of " << s["minFlightDays"].get<double>() << " to "
        << s["maxFlightDays"].get<double>() << " days\n";
    std::snprintf(line, sizeof line,
                  "  %d x %d cells, %d with a transfer; from a %s parking orbit to a %s orbit\n\n",
                  s["departures"].get<int>(), s["arrivals"].get<int>(), s["solvedCells"].get<int>(),
                  Utils::distanceToString(s["parkingAltitude"].get<double>()).c_str(),
                  Utils::distanceToString(s["captureAltitude"].get<double>()).c_str());
    out << line;
    // The lambda shares the line buffer with the code above, so each formatted line must be sent
    // to out before the next one overwrites it.
    const auto pick = [&](const char* heading, const nlohmann::json& p) {
        out << "  " << heading << "\n";
        out << "    departure        " << day(p["departure"].get<std::string>()) << " UTC\n";
        out << "    arrival          " << day(p["arrival"].get<std::string>()) << " UTC\n";
        std::snprintf(line, sizeof line, "    time of flight   %.1f days\n", p["flightDays"].get<double>());
        out << line;
        std::snprintf(line, sizeof line, "    C3               %.2f km²/s²\n", p["c3"].get<double>());
        out << line;
        // The summary holds speeds in m/s; this one is shown in km/s, so 2650 prints as 2.650,
        // while the burns below stay in m/s.
        std::snprintf(line, sizeof line, "    arrival excess   %.3f km/s\n",
                      p["arrivalExcess"].get<double>() / 1000);
        out << line;
        std::snprintf(line, sizeof line,
                      "    total delta-v    %.0f m/s (departure %.0f, capture %.0f)\n",
                      p["totalDeltaV"].get<double>(), p["departureBurn"].get<double>(),
                      p["captureBurn"].get<double>());
        out << line;
    };
    pick("least departure energy", s["minimumC3"]);
    pick("least total delta-v", s["minimumDeltaV"]);
    return out.str();
}

// The lambda binds the options to compute(), leaving the resources, status and error arguments for
// JsonReport to supply. The returned value is the process exit status.
int PorkchopCommand::run(const Options& options, std::ostream& out, std::ostream& err) {
    return JsonReport::run(
        [&](const Resources& resources, int* status, std::string* error) {
            return compute(resources, options, status, error);
        },
        options.json, toText, out, err);
}
