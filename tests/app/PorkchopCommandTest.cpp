// The launch-date chart command on the real catalogue: the 2026 Earth–Mars window and a
// Venus window found by default, the CSV that marks unsolved cells, the picture, and the
// errors (unknown bodies, impossible pairs, bad ranges) with their exit status.

#include "app/cli/CommandLine.h"

#include "Globals.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "platform/render/ImageFile.h"
#endif

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One finished run: exit status and both streams. `summary()` throws unless `out` holds JSON, so
// the tests check the status before they call it. The unnamed namespace keeps this type apart from
// the one of the same name in the plan tests.
struct Result {
    int status;
    std::string out;
    std::string err;
    nlohmann::json summary() const { return nlohmann::json::parse(out); }
};

// Resets the globals, then runs the command with "porkchop" first and `--json` last. The flag is
// added to this function's own copy, so callers can still edit the end of their list beforehand.
Result porkchop(std::vector<std::string> args) {
    Globals::resetForTests();
    args.insert(args.begin(), "porkchop");
    args.push_back("--json");
    std::ostringstream out, err;
    const int status = CommandLine::run(args, out, err);
    return {status, out.str(), err.str()};
}

// The grid size must stay the last element, because other tests replace it by position. Departures
// span 184 days here, and flights last 100 to 450 days.
const std::vector<std::string> Mars2026 = {
    "--from", "Earth", "--to", "Mars", "--depart-from", "2026-08-01T00:00:00Z",
    "--depart-to", "2027-02-01T00:00:00Z", "--tof-min", "100", "--tof-max", "450",
    "--grid", "90x90"};

// Only builds a path in the temporary directory; the command creates the file and the test removes
// it.
std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("astrolabe-porkchop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + name);
}

}  // namespace

TEST(PorkchopCommand, FindsTheMarsWindowOf2026AtItsKnownEnergy) {
    const Result r = porkchop(Mars2026);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json s = r.summary();
    const nlohmann::json best = s["minimumC3"];
    ASSERT_TRUE(best.is_object());
    // The opportunity opens in the autumn of 2026; its least C3 is near 9 km²/s².
    const std::string departure = best["departure"];
    // Dates are compared as text. A departure written with its time sorts after the bare date, so
    // one on 15 September passes the lower bound, while one on 31 December would fail the upper.
    EXPECT_GE(departure, "2026-09-15");
    EXPECT_LE(departure, "2026-12-31");
    // C3 is the square of the departure excess speed, so 9 km²/s² is 3 km/s. The bounds are wide
    // enough for the error of a 90 by 90 grid.
    EXPECT_GT(best["c3"].get<double>(), 8.0);
    EXPECT_LT(best["c3"].get<double>(), 12.0);
    EXPECT_GT(best["flightDays"].get<double>(), 150);
    EXPECT_LT(best["flightDays"].get<double>(), 400);
    EXPECT_GT(best["arrivalExcess"].get<double>(), 1500);
    EXPECT_LT(best["arrivalExcess"].get<double>(), 5000);
    // From the plan's launch orbit about Earth to its lowest orbit about Mars.
    EXPECT_GT(best["totalDeltaV"].get<double>(), 5000);
    EXPECT_LT(best["totalDeltaV"].get<double>(), 8000);
    EXPECT_NEAR(best["totalDeltaV"].get<double>(),
                best["departureBurn"].get<double>() + best["captureBurn"].get<double>(), 1e-6);
    // The cheapest cell by total delta-v is chosen separately from the one with the least C3, and
    // may be the same cell but can never cost more.
    EXPECT_LE(s["minimumDeltaV"]["totalDeltaV"].get<double>(), best["totalDeltaV"].get<double>());
    // At least a third of the 8,100 cells, more than 2,700, must hold a transfer, so that the
    // minimum is not picked from a few stray solutions.
    EXPECT_GT(s["solvedCells"].get<int>(), 90 * 90 / 3);
}

TEST(PorkchopCommand, DefaultsToTheNextWindowFromTheDate) {
    for (const char* to : {"Mars", "Venus"}) {
        SCOPED_TRACE(to);
        // No departure range or flight times are given, so the command has to find the window
        // itself, starting from `--date`.
        const Result r =
            porkchop({"--from", "Earth", "--to", to, "--date", "2026-12-25T00:00:00Z", "--grid", "60x60"});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json s = r.summary();
        EXPECT_GE(s["departFrom"].get<std::string>(), "2026-12-25");
        // The least energy lies inside the window, not on its edge.
        const nlohmann::json best = s["minimumC3"];
        // Strict comparisons: a minimum on the first or last departure would suggest that the
        // range cuts the window off.
        EXPECT_GT(best["departure"].get<std::string>(), s["departFrom"].get<std::string>());
        EXPECT_LT(best["departure"].get<std::string>(), s["departTo"].get<std::string>());
        EXPECT_LT(best["c3"].get<double>(), 25.0);
    }
}

TEST(PorkchopCommand, CsvMarksCellsWithoutATransferAndHasNoNaN) {
    const std::filesystem::path csv = scratch("chart.csv");
    std::vector<std::string> args = Mars2026;
    // Overwrites the grid size at the end of the list, giving 600 cells and so 600 rows below the
    // header.
    args[args.size() - 1] = "20x30";
    args.insert(args.end(), {"--csv", csv.string()});
    const Result r = porkchop(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream f(csv);
    std::string line;
    int rows = 0, solved = 0, outside = 0;
    std::getline(f, line);
    // `rfind` with position 0 tests only the start of the line, so further columns may follow
    // these five.
    EXPECT_EQ(line.rfind("departure,arrival,flight_days,state,c3_km2s2", 0), 0u);
    while (std::getline(f, line)) {
        ++rows;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        if (line.find(",solved,") != std::string::npos) ++solved;
        // The run of commas after the state means that the figures are left empty instead of
        // holding zeros or NaN. Such cells arise because departures span 184 days: an arrival 100
        // days after the first departure comes 84 days before the last.
        if (line.find(",outside flight times,,,,") != std::string::npos) ++outside;
    }
    EXPECT_EQ(rows, 20 * 30);
    // The file and the summary must agree on how many cells were solved.
    EXPECT_EQ(solved, r.summary()["solvedCells"].get<int>());
    EXPECT_GT(outside, 0);  // the corners of departure × arrival fall outside 100–450 days
    std::filesystem::remove(csv);
}

#ifdef ASTROLABE_HAS_WINDOW
// Built only where the window code is, since reading the picture back needs `ImageFile`.
TEST(PorkchopCommand, DrawsThePicture) {
    const std::filesystem::path png = scratch("chart.png");
    std::vector<std::string> args = Mars2026;
    args[args.size() - 1] = "40x40";
    args.insert(args.end(), {"--png", png.string()});
    const Result r = porkchop(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string error;
    const auto image = ImageFile::read(png, &error);
    ASSERT_TRUE(image) << error;
    // The size is that of the whole picture and does not follow the grid, which is 40 by 40 here.
    EXPECT_EQ(image->width, 1100);
    EXPECT_EQ(image->height, 800);
    std::filesystem::remove(png);
}
#endif

// Unlike the plan command, which clamps an altitude out of range and adds a note, this one refuses
// it with status 2. Each row gives the arguments and a fragment that the message must contain;
// "earth" also shows that bodies match whatever their case.
TEST(PorkchopCommand, RefusesBadRangesAndImpossiblePairsWithStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--from", "Earth", "--to", "Vulcan"}, "--to: unknown body 'Vulcan'"},
        {{"--from", "Earth", "--to", "Moon"}, "do not orbit the same body"},
        {{"--from", "Earth", "--to", "earth"}, "both the origin and the destination"},
        {{"--from", "Sun", "--to", "Mars"}, "Sun does not orbit anything"},
        {{"--from", "Earth", "--to", "Mars", "--depart-from", "2027-01-01T00:00:00Z", "--depart-to",
          "2026-01-01T00:00:00Z"},
         "must come after --depart-from"},
        {{"--from", "Earth", "--to", "Mars", "--tof-min", "300", "--tof-max", "200"},
         "--tof-max must be more than --tof-min"},
        {{"--from", "Earth", "--to", "Mars", "--tof-min", "0"}, "--tof-min"},
        {{"--from", "Earth", "--to", "Mars", "--grid", "1x50"}, "--grid"},
        {{"--from", "Earth", "--to", "Mars", "--grid", "50by50"}, "--grid"},
        {{"--from", "Earth", "--to", "Mars", "--depart-from", "soon"}, "--depart-from: 'soon'"},
        {{"--from", "Earth", "--to", "Mars", "--altitude", "1"}, "--altitude"},
        {{"--from", "Earth", "--to", "Mars", "--altitude", "nan"}, "--altitude: 'nan' is not a number"},
        {{"--from", "Earth", "--to", "Mars", "--altitude", "1e300"},
         "--altitude: 1e+300 m is outside 180.7 km to 4688 km above Mars"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = porkchop(c.args);
        EXPECT_EQ(r.status, 2);
        // The message goes to the error stream and the output stays empty, so a caller never
        // parses a partial summary.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}
