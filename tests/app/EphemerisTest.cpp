// The catalogue's orbits, propagated by the simulator's own code, against an independent
// high-precision ephemeris (tests/data/ephemeris_reference.json), and the ephemeris command.

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/cli/CommandLine.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

constexpr double Pi = 3.14159265358979323846;

json reference() {
    std::ifstream in(std::string(ASTROLABE_TEST_DATA_DIR) + "/ephemeris_reference.json");
    EXPECT_TRUE(in.good());
    return json::parse(in);
}

// The reference is right-handed J2000 equatorial (z to the pole); the scene swaps y and z.
glm::dvec3 toScene(const json& xyz) {
    return {xyz[0].get<double>(), xyz[2].get<double>(), xyz[1].get<double>()};
}

double angleDegrees(const glm::dvec3& a, const glm::dvec3& b) {
    // atan2 of cross and dot keeps small angles exact, unlike acos near 1.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * 180.0 / Pi;
}

struct Limit {
    const char* body;
    const char* set;  // "planets", "moon" or "jupiterMoons"
    double degrees;   // largest allowed angle between the two directions
};

// The planets must stay within 0.2° over 2000–2050: the bodies are placed with the exact
// Kepler solution (the one-step E = M + e·sin M alone would put Mercury 1.5°, Pluto 2.3°,
// Mars 0.29° and Saturn 0.21° off with the same elements). The Moon's orbit turns (the node
// regresses in 18.6 years, the perigee advances in 8.85), so it rides a precessing ellipse on
// the ecliptic and must stay within 5° as seen from Earth over 2025–2028; what is left is
// the evection and the variation (1.3° and 0.7°). The Galilean moons are held to what their
// fitted ellipses reach.
const Limit limits[] = {
    {"Mercury", "planets", 0.2},       {"Venus", "planets", 0.2},
    {"Earth", "planets", 0.2},         {"Mars", "planets", 0.2},
    {"Jupiter", "planets", 0.2},       {"Saturn", "planets", 0.2},
    {"Uranus", "planets", 0.2},        {"Neptune", "planets", 0.2},
    {"Pluto", "planets", 0.2},         {"Moon", "moon", 5.0},
    {"Io", "jupiterMoons", 0.5},       {"Europa", "jupiterMoons", 1.2},
    {"Ganymede", "jupiterMoons", 0.2}, {"Callisto", "jupiterMoons", 0.2},
};

class EphemerisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scene = new Scene();
        const Resources resources = Resources::defaultRoots();
        UniverseBuilder::Built built;
        std::string error;
        ASSERT_TRUE(UniverseBuilder::build(*scene, resources, &built, &error)) << error;
        Globals::Scale = 1;
        ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    }
    static void TearDownTestSuite() {
        Universe::clear();
        delete scene;
        scene = nullptr;
    }

    static Scene* scene;
};
Scene* EphemerisTest::scene = nullptr;

TEST_F(EphemerisTest, OrbitsFollowTheReferenceEphemeris) {
    const json ref = reference();
    std::printf("\n%-9s %-22s %8s %8s  %s\n", "body", "samples", "worst °", "limit °", "at");
    for (const Limit& limit : limits) {
        GameObject* object = scene->find(limit.body);
        ASSERT_NE(object, nullptr) << limit.body;
        const SpaceObject* body = object->getComponent<SpaceObject>();
        ASSERT_NE(body, nullptr) << limit.body;
        const json& samples =
            std::string(limit.set) == "moon" ? ref["moon"] : ref[limit.set][limit.body];
        ASSERT_FALSE(samples.empty()) << limit.body;

        double worst = 0;
        std::string worstDate;
        for (const json& sample : samples) {
            const DateTime date(sample["ms"].get<int64_t>() * DateTime::TicksPerMillisecond,
                                DateTime::Kind::Utc);
            // Offsets from the parent are what the reference gives: heliocentric planets,
            // geocentric Moon, jovicentric Galilean moons.
            const double error =
                angleDegrees(body->calculatePosition(date), toScene(sample["xyz"]));
            if (error > worst) {
                worst = error;
                worstDate = sample["date"].get<std::string>();
            }
        }
        std::printf("%-9s %-22s %8.3f %8.2f  %s\n", limit.body,
                    (std::to_string(samples.size()) + " " + limit.set).c_str(), worst,
                    limit.degrees, worstDate.c_str());
        EXPECT_LE(worst, limit.degrees)
            << limit.body << " at " << worstDate
            << (std::string(limit.set) == "planets"
                    ? ""
                    : "; a moon off by about its planet's axial tilt means the catalogue's "
                      "entered angles and SpaceObject::init fold the parent's tilt and node "
                      "differently (degrees versus radians)");
    }
    std::fflush(stdout);
}

// Ceres against a second, independent ephemeris (tests/data/ceres_reference.json, the Swiss
// Ephemeris's numerical integration of its orbit). Its catalogue orbit is one fixed ellipse,
// the osculating one of 2022, which Jupiter's pull moves it off: within 0.45° of its
// heliocentric direction over 2019–2036 and 1.2° over 2000–2050, its distance from the Sun
// within 0.5 % (the mean anomaly once entered put it 99° off).
TEST_F(EphemerisTest, CeresFollowsAnIndependentEphemeris) {
    std::ifstream in(std::string(ASTROLABE_TEST_DATA_DIR) + "/ceres_reference.json");
    ASSERT_TRUE(in.good());
    const json ref = json::parse(in);
    const json& samples = ref["ceres"];
    ASSERT_EQ(samples.size(), 101u);
    GameObject* object = scene->find("Ceres");
    ASSERT_NE(object, nullptr);
    const SpaceObject* ceres = object->getComponent<SpaceObject>();
    ASSERT_NE(ceres, nullptr);
    ASSERT_NE(ceres->parentSpaceObject, nullptr);
    EXPECT_EQ(ceres->parentSpaceObject->gameObject().name, "Sun");
    double worstNear = 0, worst = 0, worstDistance = 0;
    std::string worstDate;
    for (const json& sample : samples) {
        const DateTime date(sample["ms"].get<int64_t>() * DateTime::TicksPerMillisecond,
                            DateTime::Kind::Utc);
        const glm::dvec3 at = ceres->calculatePosition(date);
        const glm::dvec3 want = toScene(sample["xyz"]);
        const double angle = angleDegrees(at, want);
        const std::string when = sample["date"].get<std::string>();
        if (when >= "2019" && when < "2037") worstNear = std::max(worstNear, angle);
        if (angle > worst) {
            worst = angle;
            worstDate = when;
        }
        worstDistance = std::max(worstDistance, std::abs(glm::length(at) / glm::length(want) - 1));
    }
    std::printf("\nCeres: worst %.3f° over 2019-2036, %.3f° over 2000-2050 (at %s), distance "
                "within %.3f %%\n",
                worstNear, worst, worstDate.c_str(), 100 * worstDistance);
    EXPECT_LE(worstNear, 0.45);
    EXPECT_LE(worst, 1.2) << "at " << worstDate;
    EXPECT_LE(worstDistance, 0.005);
}

TEST_F(EphemerisTest, TheReferenceCoversTheRequiredSpans) {
    const json ref = reference();
    auto span = [](const json& samples) {
        return std::make_pair(samples.front()["date"].get<std::string>().substr(0, 4),
                              samples.back()["date"].get<std::string>().substr(0, 4));
    };
    EXPECT_EQ(span(ref["planets"]["Mars"]),
              std::make_pair(std::string("2000"), std::string("2050")));
    EXPECT_EQ(span(ref["moon"]), std::make_pair(std::string("2025"), std::string("2028")));
}

// ---------------------------------------------------------------------------------------
// The command

struct Result {
    int status;
    std::string out, err;
};

Result runArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = CommandLine::run(args, out, err);
    return {status, out.str(), err.str()};
}

glm::dvec3 vec(const json& v) {
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

TEST(EphemerisCommand, MarsAtTheEndOf2026) {
    const Result r =
        runArgs({"ephemeris", "--date", "2026-12-23T00:00:00Z", "--body", "Mars", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["bodies"].size(), 1u);
    const json& mars = j["bodies"][0];
    EXPECT_EQ(mars["name"], "Mars");
    EXPECT_EQ(mars["type"], "PLANET");
    EXPECT_EQ(mars["system"], "Solar System");
    EXPECT_EQ(mars["parent"], "Sun");
    const double au = glm::length(vec(mars["positionFromParent"])) / 1.496e11;
    EXPECT_GT(au, 1.38);
    EXPECT_LT(au, 1.67);
    // The Sun sits on the barycentre, so both vectors agree.
    EXPECT_EQ(vec(mars["positionFromParent"]), vec(mars["positionFromBarycenter"]));
}

TEST(EphemerisCommand, MoonsAddTheirPlanetsOffsetAndDistancesAreFromEarth) {
    const Result r = runArgs({"ephemeris", "--date", "2026-06-01", "--body", "Moon", "--body",
                              "Earth", "--body", "Alpha Centauri A", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["bodies"].size(), 3u);
    const json &moon = j["bodies"][0], &earth = j["bodies"][1], &alphaA = j["bodies"][2];
    EXPECT_EQ(moon["parent"], "Earth");
    const glm::dvec3 sum = vec(earth["positionFromBarycenter"]) + vec(moon["positionFromParent"]);
    EXPECT_NEAR(glm::length(vec(moon["positionFromBarycenter"]) - sum), 0.0, 1.0);
    EXPECT_NEAR(moon["distanceFromEarth"].get<double>(),
                glm::length(vec(moon["positionFromParent"])), 1.0);
    EXPECT_NEAR(moon["distanceFromEarth"].get<double>() / 3.84e8, 1.0, 0.08);
    EXPECT_EQ(earth["distanceFromEarth"].get<double>(), 0.0);
    // About 11 AU from its barycentre, which the catalogue puts 4.344 light years away.
    EXPECT_EQ(alphaA["system"], "Alpha Centauri");
    EXPECT_NEAR(alphaA["distanceFromEarth"].get<double>(), 4.344 * 9.460731e15, 20 * 1.496e11);
}

TEST(EphemerisCommand, GivesPolesPrimeMeridiansAndStarMagnitudes) {
    const Result r = runArgs({"ephemeris", "--date", "2026-06-21T12:00:00Z", "--body", "Earth",
                              "--body", "Saturn", "--body", "Sun", "--body", "Sirius A", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    const json &earth = j["bodies"][0], &saturn = j["bodies"][1], &sun = j["bodies"][2],
               &sirius = j["bodies"][3];
    // Earth's pole has moved 0.15° from J2000's by precession; at noon UTC Greenwich faces
    // the Sun, which stands at right ascension 90° at the June solstice: W = 90° − (RA of the
    // node, 90°) = 0 within the equation of time.
    EXPECT_NEAR(earth["pole"]["dec"].get<double>(), 89.85, 0.01);
    const double w = earth["primeMeridian"].get<double>();
    EXPECT_LT(std::min(w, 360 - w), 1.0);
    EXPECT_NEAR(saturn["pole"]["ra"].get<double>(), 40.58, 0.01);
    EXPECT_NEAR(saturn["pole"]["dec"].get<double>(), 83.54, 0.01);
    EXPECT_FALSE(earth.contains("magnitude"));
    EXPECT_NEAR(sun["magnitude"].get<double>(), -26.74, 0.1);
    EXPECT_NEAR(sirius["magnitude"].get<double>(), -1.46, 0.3);
}

// A star's magnitude is what the eye sees, not its whole light: the cool red dwarfs give off
// most of theirs in the infrared, and a dwarf more of it in the visible than a giant of its
// temperature. Measured V magnitudes (SIMBAD) of the catalogue's stars, seen from Earth; the
// red dwarfs from M0.5 to M8 within 0.35 (the giants' correction left them 0.5–2 too faint).
TEST(EphemerisCommand, StarsShineAtTheirVisualMagnitudes) {
    const struct {
        const char* star;
        double v;
        double within;
    } cases[] = {
        {"Alpha Centauri A", -0.01, 0.3}, {"Alpha Centauri B", 1.33, 0.3},
        {"Sirius B", 8.44, 0.5},          {"Procyon B", 10.7, 0.5},
        {"Tau Ceti", 3.50, 0.3},          {"Proxima Centauri", 11.13, 0.35},
        {"Barnard's Star", 9.51, 0.35},   {"Wolf 359", 13.54, 0.35},
        {"Lalande 21185", 7.52, 0.35},    {"Lacaille 9352", 7.34, 0.35},
        {"Ross 128", 11.13, 0.35},        {"Gliese 581", 10.57, 0.35},
        {"TRAPPIST-1", 18.80, 0.35},
    };
    std::vector<std::string> args = {"ephemeris", "--date", "2026-12-25T00:00:00Z", "--json"};
    for (const auto& c : cases) {
        args.push_back("--body");
        args.push_back(c.star);
    }
    const Result r = runArgs(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["bodies"].size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(j["bodies"][i]["magnitude"].get<double>(), cases[i].v, cases[i].within)
            << cases[i].star;
}

TEST(EphemerisCommand, EveryBodyWhenNoneIsNamed) {
    const Result r = runArgs({"ephemeris", "--date", "2030-01-01T00:00:00Z"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Earth"), std::string::npos);
    EXPECT_NE(r.out.find("TRAPPIST-1"), std::string::npos);
}

TEST(EphemerisCommand, BadArgumentsAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"ephemeris", "--date", "2026-12-23", "--body", "Vulcan"}, "Vulcan"},
        {{"ephemeris", "--date", "2026-12-23", "--body", "Mars", "--body", "Nibiru"}, "Nibiru"},
        {{"ephemeris", "--date", "yesterday"}, "yesterday"},
        {{"ephemeris", "--date", "2026-13-01"}, "2026-13-01"},
        {{"ephemeris"}, "--date"},
    };
    for (const auto& c : cases) {
        const Result r = runArgs(c.args);
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_TRUE(r.out.empty()) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(HeadlessRun, LoadsTheUniverseAndTargetsEarth) {
    Globals::resetForTests();
    const Result r = runArgs({"run", "--headless", "--frames", "30", "--start",
                              "2026-01-01T00:00:00Z", "--time-scale", "100000", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["target"], "Earth");
    EXPECT_GE(j["systems"].get<int>(), 20);
    EXPECT_GE(j["bodies"].get<int>(), 100);
    // 2.5 Earth radii.
    EXPECT_NEAR(j["targetDistance"].get<double>() / (2.5 * 6.371e6), 1.0, 0.01);
    // The date shown is Earth's own: no light time to the target.
    EXPECT_EQ(j["localDate"], j["date"]);
}

}  // namespace
