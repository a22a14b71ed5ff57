// The plan command on the real catalogue: a published plan with consistent dates and masses,
// the textbook transfer, the design screen's mending of impossible choices, clamped values
// that are reported, refused launches, and the errors that name the bad argument.

#include "app/cli/CommandLine.h"

#include "Globals.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One finished run of the command: its exit status and the text of both streams. `plan()` parses
// `out` afresh on each call and throws if it holds the table or nothing, so it suits only runs
// with `--json` that succeeded. Tests that assert the status first get the command's own message
// instead of a parse exception.
struct Result {
    int status;
    std::string out;
    std::string err;
    nlohmann::json plan() const { return nlohmann::json::parse(out); }
};

// The cast matters because `char` may be signed: a byte above 127, as in UTF-8 text, would reach
// `std::isdigit` as a negative number, which is undefined behaviour.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Whether some number right before " <unit>" in the text is written in groups of three with
/// commas ("27,974,492,663 kg") and has at least `groups` groups after the first.
bool hasGroupedNumberBefore(const std::string& text, const std::string& unit, int groups) {
    // The leading space makes each match start exactly where the number ends, so the walk back
    // below begins at its last digit.
    const std::string suffix = " " + unit;
    for (std::size_t at = text.find(suffix); at != std::string::npos;
         at = text.find(suffix, at + 1)) {
        // Walks back over digits and commas only. A decimal point stops it, so "1,234.5 m/s"
        // yields just "5", which has no groups and cannot satisfy a caller that asks for one.
        std::size_t first = at;
        while (first > 0 && (isDigit(text[first - 1]) || text[first - 1] == ',')) --first;
        const std::string number = text.substr(first, at - first);
        // The part before the first comma must be one to three digits, and the rest must divide
        // into pieces of four characters. "27,974,492,663" has a lead of 2 and 12 characters left,
        // hence three groups; "1234" has a lead of 4 and is passed over, as is an empty number.
        const std::size_t lead = number.find(',');
        const std::size_t leading = lead == std::string::npos ? number.size() : lead;
        if (leading < 1 || leading > 3 || (number.size() - leading) % 4 != 0) continue;
        bool grouped = true;
        // Each step checks one comma and its three digits. Reading up to `i + 3` stays inside the
        // string because the remainder was just found to be a multiple of four.
        for (std::size_t i = leading; i < number.size(); i += 4)
            grouped = grouped && number[i] == ',' && isDigit(number[i + 1]) &&
                      isDigit(number[i + 2]) && isDigit(number[i + 3]);
        if (grouped && int((number.size() - leading) / 4) >= groups) return true;
    }
    return false;
}

/// The longest run of digits in the text.
std::size_t longestDigitRun(const std::string& text) {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        // Anything but a digit resets the run, commas included, so "27,974" counts as 3 and
        // "27974" as 5.
        run = isDigit(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Runs the command in-process as the command line would, with "plan" put first as the subcommand.
// The globals are reset before each run so that no result depends on the run before it. `args` is
// taken by value, so shared lists such as `FerryToMars` stay unchanged; passing false for `json`
// leaves the readable table in `out`.
Result plan(std::vector<std::string> args, bool json = true) {
    Globals::resetForTests();
    args.insert(args.begin(), "plan");
    if (json) args.push_back("--json");
    std::ostringstream out, err;
    const int status = CommandLine::run(args, out, err);
    return {status, out.str(), err.str()};
}

// Looks for a fragment, not a whole note, so the wording around it may change. `p` is const, and
// indexing a const JSON object requires the key to exist: the plan must carry "notes" even when
// the list is empty.
bool notesMention(const nlohmann::json& p, const std::string& text) {
    for (const auto& note : p["notes"])
        if (note.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Base arguments shared by several tests, which copy the list and append their own options. The
// date is fixed so that the expected transfer does not move with the calendar.
const std::vector<std::string> FerryToMars = {
    "--from",        "Earth",     "--to",  "Mars",   "--ship",
    "Nuclear Ferry", "--mission", "orbit", "--date", "2026-12-23T00:00:00Z"};

TEST(PlanCommand, PublishesAConsistentPlanUnderTheScreenRecordsNames) {
    const Result r = plan(FerryToMars);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json p = r.plan();
    // The ship is asked for as "Nuclear Ferry" and the mission as "orbit", but the plan reports
    // the record's own spellings.
    EXPECT_EQ(p["spaceshipModelType"], "NuclearFerry");
    EXPECT_EQ(p["mission"], "Orbit");
    EXPECT_EQ(p["destinationKind"], "planetary transfer");
    EXPECT_EQ(p["destinationPlanetName"], "Mars");
    // Null means that the launch is allowed; a refused plan holds the reason here as a string.
    EXPECT_TRUE(p["launchDisabled"].is_null());

    // The keys stand in order of flight, since each date is compared with the one before, starting
    // from the plan's own date. Equal dates pass, which leaves room for a phase that takes no
    // time.
    const char* dates[] = {"liftOffDate", "launchDate",  "transitDate",
                           "captureDate", "landingDate", "arrivalDate"};
    std::string previous = p["date"];
    for (const char* key : dates) {
        SCOPED_TRACE(key);
        const std::string date = p[key];
        EXPECT_EQ(date.back(), 'Z');
        EXPECT_LE(previous, date);  // ISO 8601 UTC texts of one length sort by time
        previous = date;
    }
    for (const char* key :
         {"liftOffFuelMass", "launchFuelMass", "transitFuelMass", "captureFuelMass", "totalMass",
          "minLiftOffDeltaV", "minLaunchDeltaV", "finalTransitDeltaV", "minCaptureDeltaV",
          "finalCaptureDeltaV", "travelTime", "deltaV", "defaultDeltaV"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(p[key].get<double>(), 0);
    }
    EXPECT_EQ(p["minLandingDeltaV"], 0);
    // The five phases must add up to the travel time. The tolerance is relative, since the times
    // are large: for a trip of 259 days, or 22,377,600 s, it allows about 22 s.
    const double phases = p["liftOffTime"].get<double>() + p["launchTime"].get<double>() +
                          p["transitTime"].get<double>() + p["captureTime"].get<double>() +
                          p["landingTime"].get<double>();
    EXPECT_NEAR(p["travelTime"].get<double>(), phases, 1e-6 * phases);
}

TEST(PlanCommand, TheMinimumEarthToMarsTransferTakesTheTextbookTime) {
    std::vector<std::string> args = FerryToMars;
    // A budget of zero is not an error: the plan falls back to the least costly transfer, whose
    // speed factor is exactly 1, and a note quotes the figure that was asked for.
    args.insert(args.end(), {"--delta-v", "0"});
    const nlohmann::json p = plan(args).plan();
    // Half the period of the ellipse from Earth's orbit to Mars's: about 259 days.
    EXPECT_NEAR(p["transitTime"].get<double>() / 86400, 259, 3);
    EXPECT_EQ(p["transitSpeedFactor"], 1);
    EXPECT_TRUE(notesMention(p, "delta-v budget 0 m/s"));
}

TEST(PlanCommand, ImpossibleChoicesAreMendedAsOnTheDesignScreen) {
    // One request with the destination and mission the plan should end up with. A null `note`
    // means that nothing was changed and the list of notes must be empty.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* destination;
        const char* mission;
        const char* note;
    };
    // A mended request still yields a plan. A trip from the Moon to Mars ends at Earth, a star is
    // replaced by the barycentre of its system, and a landing that cannot be made becomes an
    // orbit. "falcon heavy" also shows that ship names match whatever their case. The last row is
    // the control: a landing that is possible stays a landing.
    const Case cases[] = {
        {"from a moon to another planet",
         {"--from", "Moon", "--to", "Mars"},
         "Earth",
         "Orbit",
         "cannot be reached"},
        {"landing at a barycentre",
         {"--from", "Earth", "--to", "Alpha Centauri", "--ship", "ProjectDaedalus", "--mission",
          "landing"},
         "Alpha Centauri barycentre",
         "Orbit",
         "landing is not possible"},
        {"Falcon Heavy landing",
         {"--from", "Earth", "--to", "Moon", "--ship", "falcon heavy", "--mission", "landing"},
         "Moon",
         "Orbit",
         "landing is not possible"},
        {"landing at the origin",
         {"--from", "Earth", "--to", "Earth", "--mission", "landing"},
         "Earth",
         "Orbit",
         "landing is not possible"},
        {"a star",
         {"--from", "Earth", "--to", "Sun"},
         "Solar System barycentre",
         "Orbit",
         "is a star"},
        {"moon landing",
         {"--from", "Earth", "--to", "Moon", "--ship", "Nuclear Ferry", "--mission", "landing"},
         "Moon",
         "Landing",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--date", "2026-06-01"});
        const Result r = plan(args);
        // Must stop here on failure, because `plan()` would throw on empty output; the remaining
        // cases are then not run.
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json p = r.plan();
        EXPECT_EQ(p["destinationBody"], c.destination);
        EXPECT_EQ(p["mission"], c.mission);
        if (c.note)
            EXPECT_TRUE(notesMention(p, c.note)) << p["notes"].dump();
        else
            EXPECT_TRUE(p["notes"].empty()) << p["notes"].dump();
    }
}

TEST(PlanCommand, ClampedValuesAreUsedAndReported) {
    std::vector<std::string> low = FerryToMars;
    // One value is too low and the other too high, so both ends of clamping are covered. The
    // altitude must land exactly on the reported minimum, and the notes quote the requested
    // figures rather than the ones used.
    low.insert(low.end(), {"--altitude", "1", "--delta-v", "1e12"});
    const nlohmann::json p = plan(low).plan();
    EXPECT_EQ(p["orbitAltitude"], p["minOrbitAltitude"]);
    EXPECT_LT(p["deltaV"].get<double>(), 1e12);
    EXPECT_TRUE(notesMention(p, "orbit altitude 1 m"));
    EXPECT_TRUE(notesMention(p, "delta-v budget 1,000,000,000,000 m/s"));

    // Far beyond any range the figure is shown short, not as the formatters' 300 digits.
    std::vector<std::string> absurd = FerryToMars;
    // The negative value also shows that an argument starting with a minus sign is read as the
    // option's value and not as another option.
    absurd.insert(absurd.end(), {"--altitude", "1e300", "--delta-v", "-1e300"});
    const nlohmann::json far = plan(absurd).plan();
    EXPECT_TRUE(notesMention(far, "orbit altitude 1e+300 m is outside")) << far["notes"].dump();
    EXPECT_TRUE(notesMention(far, "delta-v budget -1e+300 m/s is outside")) << far["notes"].dump();

    const nlohmann::json orbit = plan({"--from", "Earth", "--to", "Earth", "--date", "2026-06-01",
                                       "--altitude", "400000", "--inclination", "51.6"})
                                     .plan();
    // Values within range come back exactly as given, with no rounding on the way, and leave no
    // note.
    EXPECT_EQ(orbit["orbitAltitude"], 400000);
    EXPECT_EQ(orbit["orbitInclination"], 51.6);
    EXPECT_TRUE(orbit["notes"].empty()) << orbit["notes"].dump();
}

TEST(PlanCommand, PlansThatCannotFlySayWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* reason;
    };
    // Each row reaches a different refusal: a ship unsuited to the trip, a budget of 1,000,000 m/s
    // that needs too much propellant, and a flight so long that its arrival has no date.
    const Case cases[] = {
        {"warp ship at home",
         {"--to", "Mars", "--ship", "IXS Enterprise"},
         "only intended for interstellar"},
        {"too much propellant",
         {"--to", "Proxima Centauri b", "--ship", "Project Orion", "--delta-v", "1000000"},
         "more than 1,010,000,000 kg"},
        {"arrival after the calendar",
         {"--to", "Proxima Centauri b", "--ship", "STS"},
         "latest representable date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--from", "Earth", "--date", "2026-06-01"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = plan(args);
        // A plan that cannot fly is still an answer, so the status is 0 and the refusal appears
        // only inside the plan. Status 2 is for arguments that cannot be understood.
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json p = r.plan();
        // Checked before the text is read, since taking a string from a null value throws.
        ASSERT_TRUE(p["launchDisabled"].is_string());
        EXPECT_NE(p["launchDisabled"].get<std::string>().find(c.reason), std::string::npos)
            << p["launchDisabled"];
    }
}

TEST(PlanCommand, BadArgumentsAreNamedWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // A number must be valid to its last character, so "12x" is refused although it starts with
    // 12, and "nan" is refused although common parsers accept it. In the last row an option is
    // absent, and the message names that option.
    const Case cases[] = {
        {{"--from", "Vulcan", "--to", "Mars"}, "Vulcan"},
        {{"--from", "Earth", "--to", "Krypton"}, "Krypton"},
        {{"--from", "Sun", "--to", "Mars"}, "not a planet or a moon"},
        {{"--from", "Earth", "--to", "Mars", "--ship", "Millennium Falcon"}, "Millennium Falcon"},
        {{"--from", "Earth", "--to", "Mars", "--delta-v", "fast"}, "--delta-v: 'fast'"},
        {{"--from", "Earth", "--to", "Mars", "--altitude", "nan"}, "--altitude: 'nan'"},
        {{"--from", "Earth", "--to", "Mars", "--inclination", "12x"}, "--inclination: '12x'"},
        {{"--from", "Earth", "--to", "Mars", "--date", "yesterday"}, "yesterday"},
        {{"--from", "Earth", "--to", "Mars", "--mission", "flyby"}, "flyby"},
        {{"--to", "Mars"}, "--from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Result r = plan(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // Nothing may reach the output on an error, so a script that reads it never gets part of a
        // plan.
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(PlanCommand, TheTableShowsEveryPhaseOfTheMission) {
    const Result r = plan(FerryToMars, false);
    ASSERT_EQ(r.status, 0) << r.err;
    // The last text includes the padding between label and value, so a change of column width
    // breaks this check.
    for (const char* text : {"Earth -> Mars", "Nuclear Ferry", "lift-off", "launch", "transit",
                             "capture", "arrival", "launch           possible"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    // An orbit mission has no landing to list.
    EXPECT_EQ(r.out.find("landing "), std::string::npos) << r.out;

    // The counterpart of the check above: a landing mission must list the phase. The two leading
    // spaces ask for an indented row, not for the word elsewhere in the table.
    const Result landing = plan({"--from", "Earth", "--to", "Moon", "--ship", "Nuclear Ferry",
                                 "--mission", "landing", "--date", "2026-06-01"},
                                false);
    ASSERT_EQ(landing.status, 0) << landing.err;
    EXPECT_NE(landing.out.find("  landing "), std::string::npos) << landing.out;
}

TEST(PlanCommand, TheTableGroupsDigitsAndNamesUnits) {
    // From Earth to the Alpha Centauri barycentre: hundreds of trillions of kilograms, and the
    // lowest orbit lies beyond the widest the catalogue allows (Proxima's orbit).
    const Result r = plan({"--from", "Earth", "--to", "Alpha Centauri", "--date", "2026-06-01"},
                          false);
    ASSERT_EQ(r.status, 0) << r.err;
    // Four groups after the first means at least 13 digits, as in "100,000,000,000,000"; one group
    // for the speeds means at least 1,000 m/s.
    EXPECT_TRUE(hasGroupedNumberBefore(r.out, "kg", 4)) << r.out;
    EXPECT_TRUE(hasGroupedNumberBefore(r.out, "m/s", 1)) << r.out;
    // Up to six digits in a row are tolerated, which leaves room for years and the like, while an
    // ungrouped mass of this size would be far longer.
    EXPECT_LT(longestDigitRun(r.out), 7u) << "ungrouped digits\n" << r.out;
    EXPECT_EQ(r.out.find("(default 0"), std::string::npos) << r.out;
    const nlohmann::json p = plan({"--from", "Earth", "--to", "Alpha Centauri", "--date",
                                   "2026-06-01"})
                                 .plan();
    // The range must not come out inverted even here, or no altitude could be clamped into it.
    EXPECT_LE(p["minOrbitAltitude"].get<double>(), p["maxOrbitAltitude"].get<double>());
}

}  // namespace
