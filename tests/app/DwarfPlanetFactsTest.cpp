// Haumea, Makemake and Eris as the program shows them, against the published figures
// (docs/DATA_SOURCES.md names each source): their poles and how fast they turn, read back
// through the ephemeris command; their sizes and Haumea's elongated shape from the built
// scene; their places, against a Kepler solution of the JPL osculating elements worked out
// here on its own.

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "app/cli/CommandLine.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180;
constexpr double AU = 1.495978707e11;
constexpr double Obliquity = 23.4392911 * Deg;  // J2000

json ephemeris(const std::string& date, const std::vector<std::string>& bodies) {
    std::vector<std::string> args{"ephemeris", "--date", date, "--json"};
    for (const std::string& b : bodies) {
        args.push_back("--body");
        args.push_back(b);
    }
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::run(args, out, err), 0) << err.str();
    return json::parse(out.str());
}

double angleBetween(double ra1, double dec1, double ra2, double dec2) {
    const glm::dvec3 a(std::cos(dec1 * Deg) * std::cos(ra1 * Deg), std::cos(dec1 * Deg) * std::sin(ra1 * Deg),
                       std::sin(dec1 * Deg));
    const glm::dvec3 b(std::cos(dec2 * Deg) * std::cos(ra2 * Deg), std::cos(dec2 * Deg) * std::sin(ra2 * Deg),
                       std::sin(dec2 * Deg));
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) / Deg;
}

struct Spin {
    const char* body;
    std::optional<double> poleRa, poleDec;  ///< J2000, degrees; none where none is published
    double periodHours;
    double periodTolerance;  ///< hours
};

// Haumea: the pole of Hi'iaka's orbit, in whose plane its equator and ring lie (Ragozzine &
// Brown 2009; Ortiz et al. 2017), turning in 3.915341 h (Lockwood et al. 2014). Eris: once
// in Dysnomia's 15.785899 d month (Holler et al. 2021; Szakáts et al. 2023 measured
// 15.771 ± 0.008 d), about the pole of that orbit. Makemake: 22.8266 h (Hromakina et al.
// 2019), its pole unknown.
const Spin spins[] = {
    {"Haumea", 112.05, -14.94, 3.915341, 1e-5},
    {"Eris", 36.72, 44.66, 15.785899 * 24, 0.5},
    {"Makemake", std::nullopt, std::nullopt, 22.8266, 1e-3},
};

TEST(DwarfPlanetFacts, PolesAndRotationPeriodsAreThePublishedOnes) {
    std::vector<std::string> names;
    for (const Spin& s : spins) names.emplace_back(s.body);
    const json at0 = ephemeris("2026-06-01T00:00:00Z", names);
    const json at1 = ephemeris("2026-06-01T01:00:00Z", names);
    for (std::size_t k = 0; k < std::size(spins); ++k) {
        const Spin& s = spins[k];
        SCOPED_TRACE(s.body);
        const json& b0 = at0["bodies"][k];
        const json& b1 = at1["bodies"][k];
        ASSERT_EQ(b0["name"], s.body);
        if (s.poleRa) {
            EXPECT_LT(angleBetween(b0["pole"]["ra"].get<double>(), b0["pole"]["dec"].get<double>(), *s.poleRa,
                                   *s.poleDec),
                      1.0)
                << "pole at " << b0["pole"]["ra"] << ", " << b0["pole"]["dec"];
        }
        // The prime meridian turns by 360° a period: over an hour, that many degrees.
        double turned = b1["primeMeridian"].get<double>() - b0["primeMeridian"].get<double>();
        turned = std::fmod(turned + 720.0, 360.0);
        const double expected = std::fmod(360.0 / s.periodHours, 360.0);
        const double perDegree = s.periodHours / (360.0 / s.periodHours);  // hours of period per degree
        EXPECT_NEAR(turned, expected, s.periodTolerance / perDegree + 1e-6) << "degrees in an hour";
    }
}

TEST(DwarfPlanetFacts, SizesAndHaumeasElongatedShape) {
    Globals::resetForTests();
    Scene scene;
    const Resources resources = Resources::defaultRoots();
    UniverseBuilder::Built built;
    std::string error;
    ASSERT_TRUE(UniverseBuilder::build(scene, resources, &built, &error)) << error;
    Globals::Scale = 1;
    ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    const struct {
        const char* body;
        double radiusKm, toleranceKm;
    } sizes[] = {
        {"Haumea", 798, 8},     // volume-equivalent of the semi-axes below
        {"Makemake", 715, 10},  // Brown 2013: 1430 ± 9 km across
        {"Eris", 1163, 6},      // Sicardy et al. 2011: 2326 ± 12 km across
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.body);
        GameObject* o = scene.find(s.body);
        ASSERT_NE(o, nullptr);
        const SpaceObject* body = o->getComponent<SpaceObject>();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->radius / 1000, s.radiusKm, s.toleranceKm);
    }
    // Haumea's semi-axes 1161 × 852 × 513 km (Ortiz et al. 2017), the shortest along the pole:
    // the surface drawn is that ellipsoid, and its ring stays round.
    const GameObject* haumea = scene.find("Haumea");
    ASSERT_NE(haumea, nullptr);
    const Transform* surface = haumea->transform().find("Surface");
    ASSERT_NE(surface, nullptr);
    const glm::vec3 axes = surface->localScale() * 1e-3f;
    EXPECT_NEAR(axes.x, 1161, 12) << "along the prime meridian";
    EXPECT_NEAR(axes.z, 852, 9) << "across it in the equator";
    EXPECT_NEAR(axes.y, 513, 5) << "along the pole";
    const Transform* rings = surface->find("Rings");
    ASSERT_NE(rings, nullptr);
    const glm::vec3 ring = surface->localScale() * rings->localScale();
    EXPECT_NEAR(ring.x / ring.z, 1.0, 1e-4);
    EXPECT_NEAR(ring.x / ring.y, 1.0, 1e-4);
    Universe::clear();
    Globals::resetForTests();
}

// Heliocentric place from osculating elements (J2000 ecliptic), in the scene's frame (x to
// the equinox, y to the celestial pole, z to right ascension 90°), metres.
glm::dvec3 keplerPlace(double aAu, double e, double i, double node, double w, double M0, double periodDays,
                       double daysFromEpoch) {
    const double M = (M0 + 360.0 * daysFromEpoch / periodDays) * Deg;
    double E = M;
    for (int k = 0; k < 50; ++k) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double xp = aAu * AU * (std::cos(E) - e), yp = aAu * AU * std::sqrt(1 - e * e) * std::sin(E);
    const double cw = std::cos(w * Deg), sw = std::sin(w * Deg), cn = std::cos(node * Deg),
                 sn = std::sin(node * Deg), ci = std::cos(i * Deg), si = std::sin(i * Deg);
    const double x = (cw * cn - sw * sn * ci) * xp + (-sw * cn - cw * sn * ci) * yp;
    const double y = (cw * sn + sw * cn * ci) * xp + (-sw * sn + cw * cn * ci) * yp;
    const double z = (sw * si) * xp + (cw * si) * yp;
    // Ecliptic to equatorial, then to the scene's axes.
    const double ye = y * std::cos(Obliquity) - z * std::sin(Obliquity);
    const double ze = y * std::sin(Obliquity) + z * std::cos(Obliquity);
    return {x, ze, ye};
}

TEST(DwarfPlanetFacts, PlacesFollowTheJplOsculatingElements) {
    // JPL Small-Body Database, osculating at JD 2459000.5 (2020-05-31 00:00 TDB): a (AU), e,
    // i, node, ω, M (degrees), period (days).
    const struct {
        const char* body;
        double a, e, i, node, w, M, period;
    } elements[] = {
        {"Haumea", 43.116, 0.19642, 28.2137, 122.167, 239.041, 218.205, 103410},
        {"Makemake", 45.43, 0.16126, 28.9835, 79.62, 294.834, 165.514, 111845},
        {"Eris", 67.864, 0.43607, 44.04, 35.951, 151.639, 205.989, 204199},
    };
    const struct {
        const char* date;
        double days;  ///< from the elements' epoch
    } dates[] = {{"2020-05-31T00:00:00Z", 0}, {"2026-06-01T00:00:00Z", 2192}, {"2000-01-01T12:00:00Z", -7455.5}};
    for (const auto& d : dates) {
        const json at = ephemeris(d.date, {"Haumea", "Makemake", "Eris"});
        for (std::size_t k = 0; k < std::size(elements); ++k) {
            const auto& el = elements[k];
            SCOPED_TRACE(std::string(el.body) + " on " + d.date);
            const json& p = at["bodies"][k]["positionFromParent"];
            const glm::dvec3 shown(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
            const glm::dvec3 want = keplerPlace(el.a, el.e, el.i, el.node, el.w, el.M, el.period, d.days);
            const double angle = std::atan2(glm::length(glm::cross(shown, want)), glm::dot(shown, want)) / Deg;
            EXPECT_LT(angle, 0.05) << "degrees from the elements' place";
            EXPECT_NEAR(glm::length(shown) / glm::length(want), 1.0, 1e-3);
        }
    }
}

}  // namespace
