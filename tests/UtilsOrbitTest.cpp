// The orbital helpers of Utils, checked against figures worked out by hand or known from
// astronomy, on bodies built field by field (no scene load needed).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/DateTime.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double AU = 1.496e11;
constexpr double Day = 86400.0;
constexpr double MsPerDay = 8.64e7;

// Bodies on their own scene objects, and a clean shared state and registry for each test.
class OrbitTest : public ::testing::Test {
protected:
    // The helpers read shared dates, settings and registered systems, so values left by an earlier
    // test would change the results here.
    void SetUp() override {
        Globals::resetForTests();
        Universe::solarSystems.clear();
    }
    // Runs before objects_ is destroyed, so the registry drops its records while the bodies they
    // point to still exist.
    void TearDown() override {
        Universe::solarSystems.clear();
        Globals::resetForTests();
    }

    // Each body sits in its own heap-allocated scene object, so the returned reference stays valid
    // while objects_ grows, until the fixture is destroyed. Fields other than type, mass and
    // radius are left for the test to fill in.
    SpaceObject& body(const std::string& name, spaceObjectType type, float mass = 0,
                      float radius = 0) {
        objects_.push_back(std::make_unique<GameObject>(name));
        SpaceObject& o = objects_.back()->addComponent<SpaceObject>();
        o.objectType = type;
        o.mass = mass;
        o.radius = radius;
        return o;
    }

    SpaceObject& sun() {
        return body("Sun", spaceObjectType::STAR, Constants::Msun, Constants::Rsun);
    }

    // A circular, coplanar orbit whose mean anomaly is `phase` at the millisecond time `now`.
    static void circular(SpaceObject& o, SpaceObject& parent, double a, double periodDays,
                         double phase, int64_t now) {
        o.parentSpaceObject = &parent;
        o.semimajorAxis = a;
        o.eccentricity = 0;
        o.translationPeriod = periodDays;
        // The rate is taken from the period already cut to whole milliseconds, so one stored
        // period is exactly one turn. 365.25 days give 31,557,600,000 ms and about 1.991e-10
        // rad/ms.
        o.translationPeriodMilliseconds = static_cast<int64_t>(periodDays * MsPerDay);
        o.translation_w = 2 * Pi / static_cast<double>(o.translationPeriodMilliseconds);
        // Takes off the motion since the last whole period, so that meanAnomaly0 + translation_w ×
        // (now % period) gives phase again. The remainder keeps the product below one turn; the
        // full time, about 6.4e13 ms in 2031, would cost digits.
        o.meanAnomaly0 =
            phase - o.translation_w * static_cast<double>(now % o.translationPeriodMilliseconds);
        o.meanAnomaly = phase;
    }

    std::vector<std::unique_ptr<GameObject>> objects_;
};

// ---------------------------------------------------------------------------------------
// Hill spheres
// ---------------------------------------------------------------------------------------

struct HillCase {
    const char* what;
    spaceObjectType type;
    double a, e;
    float m, M, R;
    double hill, realHill;  // expected, m
};

// The figures without floor or cap are a × (1 − e) × cbrt(m / 3M): 1.496e11 × 0.9833 × 0.0100035 =
// 1.4715e9 m for the Earth. The pebble moon gets about 69 m, far inside its own radius of 1e5 m,
// so both floors apply.
TEST_F(OrbitTest, HillSpheresFollowTheMassRatioWithTheirFloorsAndCap) {
    const float earthR = 6378100.0f;
    const HillCase cases[] = {
        {"Earth around the Sun", spaceObjectType::PLANET, AU, 0.0167, Constants::Mearth,
         Constants::Msun, earthR, 1.4715343e9, 1.4715343e9},
        {"a pebble moon is floored at 1.1 and 1.4 radii", spaceObjectType::SATELLITE, 1e7, 0, 1e10f,
         1e25f, 1e5f, 1.1e5, 1.4e5},
        {"a distant planet is capped at 240 radii, the real sphere is not", spaceObjectType::PLANET,
         1e13, 0, Constants::Mearth, Constants::Msun, earthR, 240.0 * earthR, 1.0003518e11},
        {"a star around its barycentre is never capped", spaceObjectType::STAR, 1e12, 0,
         Constants::Msun, 2 * Constants::Msun, Constants::Rsun, 5.5032121e11, 5.5032121e11},
    };
    for (const HillCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& parent = body("parent", spaceObjectType::STAR, c.M, 1);
        SpaceObject& target = body("target", c.type, c.m, c.R);
        target.semimajorAxis = c.a;
        target.eccentricity = c.e;
        EXPECT_NEAR(Utils::calculateHillSphere(parent, target), c.hill, c.hill * 1e-6);
        EXPECT_NEAR(Utils::calculateRealHillSphere(parent, target), c.realHill, c.realHill * 1e-6);
    }
}

// With both masses zero the ratio m / 3M is 0 / 0, and a NaN would pass through the later steps.
// The expected results are the bare floors, 1.1 and 1.4 radii of 1000 m.
TEST_F(OrbitTest, HillSphereAroundAMasslessParentStaysFinite) {
    SpaceObject& parent = body("nothing", spaceObjectType::STAR_SYSTEM, 0, 0);
    SpaceObject& dust = body("dust", spaceObjectType::PLANET, 0, 1000);
    dust.semimajorAxis = AU;
    EXPECT_DOUBLE_EQ(Utils::calculateHillSphere(parent, dust), 1100.0);
    EXPECT_DOUBLE_EQ(Utils::calculateRealHillSphere(parent, dust), 1400.0);
}

// ---------------------------------------------------------------------------------------
// Orbit altitude limits
// ---------------------------------------------------------------------------------------

struct StationaryCase {
    const char* what;
    double rotationDays;
    float mass, radius;
    double altitude, tolerance;  // m
};

// The altitude is cbrt(GM × T² / 4π²), the orbit that takes one rotation period, less the body's
// radius: about 42,164 km − 6,378 km for the Earth. T enters squared, so the minus sign of Venus
// drops out.
TEST_F(OrbitTest, GeostationaryAltitudeMatchesKnownStationaryOrbits) {
    const StationaryCase cases[] = {
        {"Earth", 0.99726968, 5.9736e24f, 6378100.0f, 35786e3, 5e3},
        {"Mars", 1.025957, 6.4185e23f, 3396200.0f, 17032e3, 10e3},
        {"Venus turns backwards: the same orbit", -243.0185, 4.8685e24f, 6051800.0f, 1.5306e9, 1e6},
    };
    for (const StationaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& planet = body(c.what, spaceObjectType::PLANET, c.mass, c.radius);
        planet.rotationPeriod = c.rotationDays;
        EXPECT_NEAR(Utils::geostationaryAltitude(planet), c.altitude, c.tolerance);
    }
}

struct MaxAltitudeCase {
    const char* what;
    spaceObjectType type;
    float mass, radius, pressure;
    double rotationDays, hill;
    double expected;  // m
};

// The expected value is the least of 8 radii, half the Hill sphere less one radius and, for a
// planet whose pressure is not negative, the stationary altitude, but at least half a radius. The
// last moon has 1.4e4 / 2 − 1e4 = −3000 m, so the floor of 5000 m takes over; the one before has
// 4e4 m, below its 8 radii of 8e4 m.
TEST_F(OrbitTest, MaxOrbitAltitudeOfBodiesWithoutMoons) {
    const float earthR = 6378100.0f;
    const float jupiterR = 71492000.0f;
    const MaxAltitudeCase cases[] = {
        {"rocky planet stays below its stationary orbit", spaceObjectType::PLANET,
         Constants::Mearth, earthR, 1.0f, 0.99726968, 1.4715e9, 35788.472e3},
        {"gas giant ignores the stationary orbit", spaceObjectType::PLANET, Constants::Mjupiter,
         jupiterR, -1.0f, 0.41354, 5.3e10, 8.0 * jupiterR},
        {"the same giant with a surface is held below it", spaceObjectType::PLANET,
         Constants::Mjupiter, jupiterR, 0.0f, 0.41354, 5.3e10, 88526.688e3},
        {"a moon may go out to 8 radii", spaceObjectType::SATELLITE, Constants::Mmoon,
         Constants::Rmoon, 0.0f, 27.32, 6.0e7, 8.0 * Constants::Rmoon},
        {"a moon is limited by half its Hill sphere", spaceObjectType::SATELLITE, 1e16f, 1e4f, 0.0f,
         1.0, 1e5, 0.5e5 - 1e4},
        {"a tight Hill sphere still leaves half a radius", spaceObjectType::SATELLITE, 1e16f, 1e4f,
         0.0f, 1.0, 1.4e4, 0.5e4},
    };
    for (const MaxAltitudeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& o = body(c.what, c.type, c.mass, c.radius);
        o.atmosphericPressure = c.pressure;
        o.rotationPeriod = c.rotationDays;
        o.hillSphereRadius = c.hill;
        EXPECT_NEAR(Utils::maxOrbitAltitude(o), c.expected, c.expected * 1e-6);
    }
}

TEST_F(OrbitTest, MinOrbitAltitudeOfABodyIsAFractionOfItsRadius) {
    SpaceObject& earth = body("Earth", spaceObjectType::PLANET, Constants::Mearth, 6378100.0f);
    EXPECT_NEAR(Utils::minOrbitAltitude(earth), 6378100.0 * 0.0533, 1e-6);
}

TEST_F(OrbitTest, PlanetWithAMoonStaysInsideHalfItsFirstMoonsOrbit) {
    // Mars with Phobos and Deimos, registered as planet 0 of star 0.
    SpaceObject& mars = body("Mars", spaceObjectType::PLANET, 6.4185e23f, 3396200.0f);
    SpaceObject& phobos = body("Phobos", spaceObjectType::SATELLITE, 1.07e16f, 11267.0f);
    SpaceObject& deimos = body("Deimos", spaceObjectType::SATELLITE, 1.48e15f, 6200.0f);
    mars.rotationPeriod = 1.025957;
    mars.atmosphericPressure = 0.006f;
    mars.hillSphereRadius = 9.8e8;
    // Agrees with nsatellites in the record below; the registry is the only link between mars and
    // its moons.
    mars.nChildren = 2;
    phobos.semimajorAxis = 9.376e6;
    deimos.semimajorAxis = 2.3463e7;

    SolarSystem system;
    system.nstars = 1;
    system.stars.resize(1);
    system.stars[0].nplanets = 1;
    system.stars[0].planets.resize(1);
    Planet& record = system.stars[0].planets[0];
    record.planetObjectComponent = &mars;
    record.nsatellites = 2;
    record.satellites.resize(2);
    record.satellites[0].satelliteObjectComponent = &phobos;
    record.satellites[1].satelliteObjectComponent = &deimos;
    Universe::solarSystems.push_back(std::move(system));
    mars.setIndex(0, 0, 0, -1);

    // 8 radii (27,170 km) and the stationary orbit (17,032 km) are both farther out.
    EXPECT_NEAR(Utils::maxOrbitAltitude(mars), 9.376e6 * 0.5, 1e-3);

    // A moon beyond the stationary orbit leaves the stationary limit in charge.
    phobos.semimajorAxis = 6e7;
    // Half of 6e7 m is 30,000 km, above the stationary 17,032 km. Deimos, still at 23,463 km,
    // would give 11,731.5 km if it counted, so the limit goes by the first registered moon, not
    // the nearest.
    EXPECT_NEAR(Utils::maxOrbitAltitude(mars), Utils::geostationaryAltitude(mars), 1e-3);
}

struct BarycenterCase {
    const char* what;
    std::vector<double> starRadii;  // m
    std::vector<double> starAxes;   // m
    double barycenterRadius;        // m
    double minAltitude, maxAltitude;
};

// With one star the range runs from 20 star radii to 4 barycentre radii. With two, the lowest
// orbit is twice the larger of the barycentre radius and the widest stellar axis, and the highest
// is 4 times that: an axis of 4e12 m against a radius of 3e12 m gives 8e12 and 3.2e13 m. The outer
// limit is cut to 900 AU, about 1.346e14 m, unless the lowest orbit is higher still; then both
// ends are equal.
TEST_F(OrbitTest, BarycenterAltitudesDependOnItsStars) {
    const BarycenterCase cases[] = {
        {"one star: twenty of its radii, four barycentre radii out",
         {7e8},
         {0},
         5e12,
         1.4e10,
         2e13},
        {"one star: the outer limit stays inside 0.9 × 1000 AU",
         {7e8},
         {0},
         5.4e13,
         1.4e10,
         1.3463998703861761e14},
        {"two stars: outside the system's extent", {7e8, 5e8}, {1e11, 2e11}, 3e12, 6e12, 2.4e13},
        {"two stars: outside the widest stellar orbit",
         {7e8, 5e8},
         {1e11, 4e12},
         3e12,
         8e12,
         3.2e13},
        {"two stars far apart: capped",
         {7e8, 5e8},
         {1e11, 4e13},
         3e12,
         8e13,
         1.3463998703861761e14},
        {"a star orbiting beyond the cap: the range closes on the lowest orbit",
         {7e8, 1e8},
         {1e11, 1.3e15},
         3e12,
         2.6e15,
         2.6e15},
    };
    for (const BarycenterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses system index 0, so the system before it must go; otherwise the barycentre
        // would be matched with the first case's stars.
        Universe::solarSystems.clear();
        SpaceObject& barycenter = body("Barycenter", spaceObjectType::STAR_SYSTEM);
        barycenter.radius = static_cast<float>(c.barycenterRadius);
        SolarSystem system;
        system.barycenter = &barycenter;
        system.nstars = static_cast<short>(c.starRadii.size());
        system.stars.resize(c.starRadii.size());
        for (size_t i = 0; i < c.starRadii.size(); ++i) {
            SpaceObject& star = body("Star", spaceObjectType::STAR, Constants::Msun,
                                     static_cast<float>(c.starRadii[i]));
            star.semimajorAxis = c.starAxes[i];
            system.stars[i].starComponent = &star;
        }
        Universe::solarSystems.push_back(std::move(system));
        barycenter.setIndex(0, -1, -1, -1);
        barycenter.nChildren = static_cast<short>(c.starRadii.size());

        EXPECT_NEAR(Utils::minOrbitAltitude(barycenter), c.minAltitude, c.minAltitude * 1e-6);
        EXPECT_NEAR(Utils::maxOrbitAltitude(barycenter), c.maxAltitude, c.maxAltitude * 1e-6);
    }
}

TEST_F(OrbitTest, UnregisteredBarycenterFallsBackToItsOwnExtent) {
    SpaceObject& barycenter = body("Lost", spaceObjectType::STAR_SYSTEM);
    barycenter.radius = 1e12f;
    // SetUp left the registry empty, so index 5 must be caught before a lookup. The range is then
    // 2 to 4 barycentre radii. The 1e6 m tolerance covers the rounding of 1e12 to a float, about 4
    // km.
    barycenter.setIndex(5, -1, -1, -1);  // no such system
    EXPECT_NEAR(Utils::minOrbitAltitude(barycenter), 2e12, 1e6);
    EXPECT_NEAR(Utils::maxOrbitAltitude(barycenter), 4e12, 1e6);
}

// ---------------------------------------------------------------------------------------
// Transfer time and launch waits
// ---------------------------------------------------------------------------------------

struct HohmannCase {
    const char* what;
    double aOrigin, aDestination;
    double days;
};

// The time is π × sqrt((a1 + a2)³ / 8GM). Earth to Mars gives π × sqrt(3.775e11³ / 1.062e21),
// about 2.236e7 s or 259 days. The sum of the axes is the same both ways, hence the equal return
// time.
TEST_F(OrbitTest, HohmannTransferTakesHalfTheTransferEllipsesPeriod) {
    const HohmannCase cases[] = {
        {"Earth to Mars", AU, 2.279e11, 259.0},
        {"Mars to Earth takes as long", 2.279e11, AU, 259.0},
        {"Earth to Venus", AU, 1.0821e11, 146.0},
        {"Earth to Jupiter", AU, 7.7857e11, 998.0},
    };
    SpaceObject& s = sun();
    for (const HohmannCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& origin = body("origin", spaceObjectType::PLANET);
        SpaceObject& destination = body("destination", spaceObjectType::PLANET);
        origin.semimajorAxis = c.aOrigin;
        destination.semimajorAxis = c.aDestination;
        EXPECT_NEAR(Utils::calculateHohmannTransferTime(s, origin, destination) / Day, c.days, 1.0);
    }
}

struct WaitCase {
    const char* what;
    double aOrigin, aDestination;
    double nOrigin, nDestination;     // rad/ms
    double mOrigin, mDestination;     // rad
    double wOrigin, nodeDestination;  // rad: origin's periapsis, destination's node
    double transferTime, launchTime;  // s
    // epsilon, in radians, is the margin taken off the required lead, which still may not fall
    // below epsilon + MinPhaseDiff.
    double epsilon, transitSpeedFactor;
    double expected;  // ms
};

// The bodies drift apart by 1e-9 rad/ms, so a phase of x rad is x × 1e9 ms away and one
// synodic period is 2π × 1e9 ms.
TEST_F(OrbitTest, LaunchWaitTimeForAMissionReachesTheTargetPhase) {
    const double synodic = std::trunc(2 * Pi * 1e9);
    const double minLead = 0.5 + Constants::MinPhaseDiff;
    // With no margin, factor 1 and no transfer time, the destination must lead the origin by π. In
    // the first case it leads by π − 0.5 and gains 1e-9 rad/ms, so 0.5e9 ms are missing, less the
    // 1000 ms of the launch. A transfer of 1e5 s carries the destination 1e8 × 2e-9 = 0.2 rad
    // further, which leaves 0.3e9 ms. Periapsis 0.3 moves the origin ahead and node 0.1 the
    // destination, so 0.5 + 0.2 gives 0.7e9 ms.
    const WaitCase cases[] = {
        {"a wait already positive is returned unchanged", 1, 2, 1e-9, 2e-9, 0, Pi - 0.5, 0, 0, 0, 1,
         0, 1, 0.5e9 - 1000},
        {"a wait of -1 ms adds one synodic period", 1, 2, 1e-9, 2e-9, 0, Pi, 0, 0, 0, 0.0015, 0, 1,
         synodic - 1},
        {"a destination far inwards is led by half a turn less the margin", 100, 1, 1e-9, 2e-9, 0,
         Pi - 0.75, 0, 0, 0, 0, 0.5, 1, 0.25e9},
        {"a faster transit needs a larger lead", 1, 2, 1e-9, 2e-9, 0, 0.75 * Pi - 0.75, 0, 0, 0, 0,
         0.5, 0.25, 0.25e9},
        {"the lead is never below the margin plus 45 degrees", 1, 2, 1e-9, 2e-9, 0, minLead - 0.25,
         0, 0, 0, 0, 0.5, 0, 0.25e9},
        {"the destination moves on during the transfer", 1, 2, 1e-9, 2e-9, 0, Pi - 0.5, 0, 0, 1e5,
         0, 0, 1, 0.3e9},
        {"periapsis and node take part in the phase", 1, 2, 1e-9, 2e-9, 0, Pi - 0.5, 0.3, 0.1, 0, 0,
         0, 1, 0.7e9},
        {"a phase below -pi is raised by whole turns", 1, 2, 1e-9, 2e-9, 0, 2 * Pi + 0.5, 0, 0, 0,
         0, 0, 1, (Pi - 0.5) * 1e9},
        {"a phase above pi is lowered by whole turns", 1, 2, 1e-9, 2e-9, 0.5, 0, 0, 0, 0, 0, 0, 1,
         (0.5 - Pi) * 1e9 + synodic},
        {"more than a turn ahead is brought back within one period", 1, 2, 1e-9, 2e-9, 7 - Pi, 0, 0,
         0, 0, 0, 0, 1, (7 - 2 * Pi) * 1e9},
        {"more than a turn behind, drifting back: within one period", 1, 2, 2e-9, 1e-9, 0, 7 + Pi,
         0, 0, 0, 0, 0, 1, (7 - 2 * Pi) * 1e9},
        {"a slower destination: the drift runs the other way", 1, 2, 2e-9, 1e-9, 0, Pi - 0.5, 0, 0,
         0, 1, 0, 1, -0.5e9 - 1000 + synodic},
        {"a long launch may need several synodic periods", 1, 2, 1e-9, 2e-9, 0, Pi - 0.5, 0, 0, 0,
         8e6, 0, 1, 0.5e9 - 8e9 + std::trunc(2 * 2 * Pi * 1e9)},
    };
    // A negative wait lies in the past and is raised by whole synodic periods. A launch of 8e6 s
    // leaves 0.5e9 − 8e9 = −7.5e9 ms; one period of 6.283e9 ms is not enough, and two give about
    // 5.066e9 ms.
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& origin = body("origin", spaceObjectType::PLANET);
        SpaceObject& destination = body("destination", spaceObjectType::PLANET);
        origin.semimajorAxis = c.aOrigin;
        destination.semimajorAxis = c.aDestination;
        origin.translation_w = c.nOrigin;
        destination.translation_w = c.nDestination;
        origin.meanAnomaly = c.mOrigin;
        destination.meanAnomaly = c.mDestination;
        origin.argPeriapsis = c.wOrigin;
        destination.longAscendingNode = c.nodeDestination;
        // The overload with explicit times works from the mean anomalies set above, so the bodies
        // need neither a parent nor a date.
        const int64_t wait = Utils::calculateLaunchWaitTime(
            origin, destination, c.transferTime, c.launchTime, c.epsilon, c.transitSpeedFactor);
        EXPECT_NEAR(static_cast<double>(wait), c.expected, 2.0);
        EXPECT_GE(wait, 0);
    }
}

TEST_F(OrbitTest, LaunchWaitTimeOfBodiesThatKeepTheirPhaseIsZero) {
    SpaceObject& s = sun();
    SpaceObject& a = body("a", spaceObjectType::PLANET);
    SpaceObject& b = body("b", spaceObjectType::PLANET);
    // Equal periods make the relative rate zero and the synodic period infinite, so no wait could
    // change the 1 rad between the bodies. Both overloads must answer 0 instead of dividing.
    circular(a, s, AU, 365.25, 0, 0);
    circular(b, s, 2 * AU, 365.25, 1, 0);
    EXPECT_EQ(Utils::calculateLaunchWaitTime(a, b, 1e7, 100, 0.3, 1), 0);
    EXPECT_EQ(Utils::calculateLaunchWaitTime(a, b), 0);
}

struct SearchCase {
    const char* what;
    double aDestination, periodDestination;   // m, days
    double originPhase, destinationPhase;     // rad, mean anomalies at the present date
    double originPeriapsis, destinationNode;  // rad
};

// Two circular orbits keep the transfer time fixed, so the best departure is where the origin
// leads the destination's arrival point by half a turn, worked out in closed form here.
TEST_F(OrbitTest, LaunchWindowSearchFindsTheBestPhaseWithinOneSample) {
    const SearchCase cases[] = {
        {"outwards to Mars", 2.279e11, 686.98, 0.0, 0.0, 0, 0},
        {"outwards, Mars well ahead", 2.279e11, 686.98, 0.3, 2.0, 0, 0},
        {"outwards, Mars behind", 2.279e11, 686.98, 1.0, -2.5, 0, 0},
        {"orbits turned by periapsis and node", 2.279e11, 686.98, 0.3, 0.2, 1.2, -0.8},
        {"inwards to Venus", 1.0821e11, 224.70, 0.0, 0.0, 0, 0},
        {"inwards, Venus ahead", 1.0821e11, 224.70, -1.0, 1.5, 0, 0},
        {"inwards, orbits turned", 1.0821e11, 224.70, -1.0, 1.5, -0.6, 0.9},
    };
    Globals::date = *DateTime::fromCivil(2031, 3, 5, 14, 7, 9, 0, DateTime::Kind::Utc);
    // circular() and the search must count time from the same zero, so the date's ticks become
    // milliseconds here.
    const int64_t now = Globals::date.ticks() / DateTime::TicksPerMillisecond;
    const double k = 8.0 * static_cast<double>(Constants::G * Constants::Msun);
    const double earthHill = 1.4715e9;

    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceObject& s = sun();
        SpaceObject& earth = body("Earth", spaceObjectType::PLANET, Constants::Mearth, 6378100.0f);
        SpaceObject& destination = body("destination", spaceObjectType::PLANET);
        circular(earth, s, AU, 365.25636, c.originPhase, now);
        circular(destination, s, c.aDestination, c.periodDestination, c.destinationPhase, now);
        earth.realHillSphereRadius = earthHill;
        earth.argPeriapsis = c.originPeriapsis;
        destination.longAscendingNode = c.destinationNode;
        // The cosine and sine are stored apart from the angle and circular() sets none of the
        // three, so they must be filled in together.
        destination.cosAscendingNode = std::cos(c.destinationNode);
        destination.sinAscendingNode = std::sin(c.destinationNode);

        // The transfer starts at the edge of the Earth's Hill sphere: the sunward side for an
        // inner destination, the far side for an outer one. The factor 1000 below turns seconds
        // into milliseconds.
        const double h = c.aDestination < AU ? -earthHill : earthHill;
        const double transfer = 1000 * Pi * std::sqrt(std::pow(AU + c.aDestination + h, 3) / k);
        const double nO = earth.translation_w;
        const double nD = destination.translation_w;
        const double synodic = 2 * Pi / std::fabs(nO - nD);
        // Origin angle − arrival angle − π = 0 (mod 2π), solved for the time from now.
        const double lead =
            c.originPhase + c.originPeriapsis - c.destinationPhase - c.destinationNode;
        // The origin moves on for tau, the destination for tau plus the transfer, so lead + (nO −
        // nD) × tau − nD × transfer = π. Inwards nO − nD is negative. fmod keeps the sign of its
        // first argument, so a negative remainder gets one synodic period added to land between 0
        // and synodic.
        double tau = (Pi + nD * transfer - lead) / (nO - nD);
        tau = std::fmod(tau, synodic);
        if (tau < 0) tau += synodic;

        const int64_t wait = Utils::calculateLaunchWaitTime(earth, destination);
        // Half a thousandth of the synodic period, plus 1 ms for rounding. For Mars, with 780 days
        // between windows, that is about 9.4 hours.
        EXPECT_NEAR(static_cast<double>(wait), tau, synodic / 2000 + 1);
    }
}

TEST_F(OrbitTest, LaunchWindowSearchStaysAtNowWhenNowIsBest) {
    Globals::date = *DateTime::fromCivil(2031, 3, 5, 0, 0, 0, 0, DateTime::Kind::Utc);
    const int64_t now = Globals::date.ticks() / DateTime::TicksPerMillisecond;
    const double k = 8.0 * static_cast<double>(Constants::G * Constants::Msun);
    SpaceObject& s = sun();
    SpaceObject& earth = body("Earth", spaceObjectType::PLANET);
    SpaceObject& mars = body("Mars", spaceObjectType::PLANET);
    circular(earth, s, AU, 365.25636, Pi / 2, now);
    // Called first only to get translation_w, which the second call needs to set Mars back by its
    // travel during the transfer, about 2.37 rad.
    circular(mars, s, 2.279e11, 686.98, 0, now);
    const double transfer = 1000 * Pi * std::sqrt(std::pow(AU + 2.279e11, 3) / k);
    // Mars arrives at −π/2 exactly when the transfer from +π/2 ends.
    circular(mars, s, 2.279e11, 686.98, -Pi / 2 - mars.translation_w * transfer, now);
    // Exactly 0: the present moment must be among the samples and win over the equal phase one
    // synodic period later.
    EXPECT_EQ(Utils::calculateLaunchWaitTime(earth, mars), 0);
}

// ---------------------------------------------------------------------------------------
// Next launch window
// ---------------------------------------------------------------------------------------

class LaunchWindowTest : public OrbitTest {
protected:
    void SetUp() override {
        // The base class resets Globals, so it must run before the date is set.
        OrbitTest::SetUp();
        Globals::date = *DateTime::fromCivil(2031, 3, 5, 14, 7, 9, 0, DateTime::Kind::Utc);
        const int64_t now = Globals::date.ticks() / DateTime::TicksPerMillisecond;
        sunBody = &sun();
        earth = &body("Earth", spaceObjectType::PLANET, Constants::Mearth, 6378100.0f);
        venus = &body("Venus", spaceObjectType::PLANET);
        mars = &body("Mars", spaceObjectType::PLANET);
        moon = &body("Moon", spaceObjectType::SATELLITE);
        circular(*earth, *sunBody, AU, 365.25636, 0.4, now);
        circular(*venus, *sunBody, 1.0821e11, 224.70, 2.0, now);
        circular(*mars, *sunBody, 2.279e11, 686.98, -1.0, now);
        circular(*moon, *earth, 3.844e8, 27.32, 0, now);
        earth->realHillSphereRadius = 1.4715e9;
    }

    // Something a failed computation must not leave behind.
    static void stale() {
        // All three results get values unlike the cleared state, so a computation that returns
        // early without clearing them is noticed.
        Globals::nextLaunchWindowDate = *DateTime::fromCivil(2040, 1, 1);
        Globals::nextLaunchWindowEnd = *DateTime::fromCivil(2040, 1, 2);
        Globals::launchWindowDestinationText = "L1 to Nowhere";
    }

    static void expectCleared() {
        EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime::minValue());
        EXPECT_EQ(Globals::nextLaunchWindowEnd, DateTime::minValue());
        EXPECT_EQ(Globals::launchWindowDestinationText, "");
    }

    SpaceObject* sunBody = nullptr;
    SpaceObject* earth = nullptr;
    SpaceObject* venus = nullptr;
    SpaceObject* mars = nullptr;
    SpaceObject* moon = nullptr;
};

TEST_F(LaunchWindowTest, NamesTheLagrangePointTowardsTheDestination) {
    struct Case {
        SpaceObject* destination;
        const char* text;
        double fasterPeriodDays;
    } cases[] = {{venus, "L1 to Venus", 224.70}, {mars, "L2 to Mars", 365.25636}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        stale();
        Utils::calculateNextLaunchWindow(earth, c.destination);
        EXPECT_EQ(Globals::launchWindowDestinationText, c.text);
        const int64_t wait = Utils::calculateLaunchWaitTime(*earth, *c.destination);
        // The date is not advanced between the two calls, so they must agree exactly. Subtracting
        // dates gives ticks, hence the factor.
        EXPECT_EQ(Globals::nextLaunchWindowDate - Globals::date,
                  wait * DateTime::TicksPerMillisecond);
        // Open while the faster body sweeps half a degree.
        const double open =
            static_cast<double>(Globals::nextLaunchWindowEnd - Globals::nextLaunchWindowDate) /
            DateTime::TicksPerSecond;
        // Half a degree is 1/720 of a turn: 26,964 s, about 7.5 hours, when Venus is the faster
        // body, and 43,831 s, about 12.2 hours, when the Earth is.
        EXPECT_NEAR(open, c.fasterPeriodDays * Day / 720.0, 1.0);
    }
}

// stale() runs before each call, so the cleared state must come from that call and not from the
// case before. Mars paired with itself has a relative rate of zero, which leaves no synodic period
// to search.
TEST_F(LaunchWindowTest, IsClearedWhenNoWindowApplies) {
    struct Case {
        const char* what;
        SpaceObject* origin;
        SpaceObject* destination;
    } cases[] = {
        {"no origin", nullptr, mars},
        {"no destination", earth, nullptr},
        {"a star has no launch window", sunBody, mars},
        {"two bodies in step never change phase", mars, mars},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stale();
        Utils::calculateNextLaunchWindow(c.origin, c.destination);
        expectCleared();
    }
}

TEST_F(LaunchWindowTest, FromAMoonIsComputedLikeFromAPlanet) {
    SpaceObject& other = body("Other", spaceObjectType::SATELLITE);
    // other shares the Earth as parent with moon. Its orbit of 1e9 m lies outside the moon's
    // 3.844e8 m, so the departure point is L2.
    circular(other, *earth, 1e9, 80.0, 1.0, Globals::date.ticks() / DateTime::TicksPerMillisecond);
    moon->realHillSphereRadius = 6e7;
    Utils::calculateNextLaunchWindow(moon, &other);
    EXPECT_EQ(Globals::launchWindowDestinationText, "L2 to Other");
    EXPECT_GE(Globals::nextLaunchWindowDate, Globals::date);
}

TEST_F(LaunchWindowTest, WithoutArgumentsUsesTheSharedPair) {
    Globals::launchWindowOrigin = earth;
    Globals::launchWindowDestination = venus;
    Utils::calculateNextLaunchWindow();
    EXPECT_EQ(Globals::launchWindowDestinationText, "L1 to Venus");

    // No stale() is needed here: the first call has just left the window to Venus behind, and the
    // second must clear it.
    Globals::launchWindowDestination = nullptr;
    Utils::calculateNextLaunchWindow();
    expectCleared();
}

// ---------------------------------------------------------------------------------------
// Vector geometry
// ---------------------------------------------------------------------------------------

TEST(VectorAngle, IsSignedAboutPlusY) {
    // The sign follows the y component of v1 × v2: x × z is −y, so that angle is −90°. When the
    // component is zero, as for x × y = z or for opposite vectors, the angle is taken as positive.
    // A zero vector has no direction, and normalising it would divide by zero, so 0 is expected.
    struct Case {
        const char* what;
        glm::dvec3 v1, v2;
        double angle;
    } cases[] = {
        {"x to z turns clockwise seen from +y", {1, 0, 0}, {0, 0, 1}, -Pi / 2},
        {"z to x turns counter-clockwise", {0, 0, 1}, {1, 0, 0}, Pi / 2},
        {"lengths do not matter", {2, 0, 0}, {0, 0, 5}, -Pi / 2},
        {"half a right angle", {1, 0, 0}, {1, 0, 1}, -Pi / 4},
        {"parallel", {3, 1, 2}, {6, 2, 4}, 0},
        {"opposite", {1, 0, 0}, {-1, 0, 0}, Pi},
        {"a normal in the plane counts as positive", {1, 0, 0}, {0, 1, 0}, Pi / 2},
        {"a zero vector has no angle", {0, 0, 0}, {1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Utils::calculateVectorAngle(c.v1, c.v2), c.angle, 1e-12);
    }
}

// The figures are |(x0 − x1) × (x0 − x2)| / |x2 − x1|. For the diagonal line, (1, 1, 1) × (−1, −1,
// 1) = (2, −2, 0), and 2√2 / 2√2 is 1. Equal points make the divisor zero, so that case needs its
// own path.
TEST(PointToLineDistance, MeasuresToTheInfiniteLine) {
    struct Case {
        const char* what;
        glm::dvec3 x0, x1, x2;
        double distance;
    } cases[] = {
        {"above the x axis", {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 1},
        {"on the line", {3, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0},
        {"beyond the two points", {5, 2, 0}, {0, 0, 0}, {1, 0, 0}, 2},
        {"a diagonal line in space", {1, 1, 1}, {0, 0, 0}, {2, 2, 0}, 1},
        {"the points' order does not matter", {1, 1, 1}, {2, 2, 0}, {0, 0, 0}, 1},
        {"two equal points: distance to that point", {3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Utils::distanceFromPointToLine(c.x0, c.x1, c.x2), c.distance, 1e-12);
    }
}

TEST(Asinh, AgreesWithTheInverseHyperbolicSine) {
    // Large negative values are the hard ones. In the textbook form ln(x + sqrt(x² + 1)), −1e8
    // makes the root round to 1e8, the sum 0 and the logarithm −infinity. 1e150 squared is 1e300,
    // still within the range of a double.
    for (double x : {0.0, 1e-9, 0.5, 1.0, 10.0, 1e6, 1e150, -0.5, -10.0, -1e8, -1e150}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(Utils::asinh(x), std::asinh(x),
                    1e-12 * std::max(1.0, std::fabs(std::asinh(x))));
    }
}

// ---------------------------------------------------------------------------------------
// Star colour and magnitude correction
// ---------------------------------------------------------------------------------------

struct ColorCase {
    double t;                // temperature × 0.10352 × Doppler factor
    float red, green, blue;  // 0..255
};

TEST(StarColor, FollowsTheColourRampOfEachChannel) {
    const ColorCase cases[] = {
        {100, 255, 140, 55},           {300, 255, 200, 127.5},   {450, 255, 217.5, 175},
        {598.14, 255, 244.81, 240.48}, {800, 225, 228.571, 255}, {3000, 165, 182.5, 255},
        {8000, 144, 138.75, 255},      {20000, 144, 115, 255},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.t);
        // Dividing by 0.10352 undoes the scaling of the temperature: t = 300 becomes about 2898.
        // The value passes through a float, so 0.02 on the 255 scale is allowed.
        const glm::vec4 color = Utils::getStarColor(static_cast<float>(c.t / 0.10352), 1.0f);
        EXPECT_NEAR(color.r * 255, c.red, 0.02);
        EXPECT_NEAR(color.g * 255, c.green, 0.02);
        EXPECT_NEAR(color.b * 255, c.blue, 0.02);
        EXPECT_EQ(color.a, 1.0f);
    }
}

TEST(StarColor, AtTheRedBlueMeetingPointIsNearlyWhite) {
    // A temperature that scales to exactly 650 in single precision.
    float temperature = 6278.0f;
    // One step to the next float adds about 5.05e-5 to the product, less than the 6.1e-5 between
    // neighbouring floats near 650, so the loop cannot jump over that value. The ASSERT guards
    // this, as a colour from beside the meeting point would prove nothing.
    while (temperature * 0.10352f * 1.0f < 650.0f)
        temperature = std::nextafter(temperature, 7000.0f);
    ASSERT_EQ(temperature * 0.10352f * 1.0f, 650.0f);
    const glm::vec4 color = Utils::getStarColor(temperature, 1.0f);
    EXPECT_FLOAT_EQ(color.r, 255.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.g, 250.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.b, 255.0f / 255.0f);
}

TEST(StarColor, TheSunIsPaleYellowWhiteAndDopplerShiftsIt) {
    const glm::vec4 sun = Utils::getStarColor(Constants::Tsun, 1.0f);
    EXPECT_FLOAT_EQ(sun.r, 1.0f);
    EXPECT_GT(sun.g, sun.b);
    EXPECT_GT(sun.b, 0.9f);

    // Blue over red leaves overall brightness out of the comparison. Factor 2 doubles the scaled
    // temperature, which lowers red while blue is full; 0.5 halves it, which lowers blue while red
    // is full.
    const auto blueness = [](const glm::vec4& c) { return c.b / c.r; };
    const glm::vec4 approaching = Utils::getStarColor(Constants::Tsun, 2.0f);
    const glm::vec4 receding = Utils::getStarColor(Constants::Tsun, 0.5f);
    EXPECT_GT(blueness(approaching), 1.0f);
    EXPECT_GT(blueness(approaching), blueness(sun));
    EXPECT_LT(blueness(receding), blueness(sun));
}

// Between 400 and 800 the figures are ((fpeak − 600) / 200)²: 700 gives 0.5² = 0.25. Outside,
// straight lines go on from 1: by 0.0006 per unit above, so 2800 gives 1 + 1.2, and by 0.015 per
// unit below, so 200 gives 1 + 3. The rows at 400, 799 and 800 check that the pieces meet.
TEST(MagnitudeCorrection, IsQuadraticNearThePeakAndLinearOutside) {
    struct Case {
        float fpeak, correction;
    } cases[] = {
        {600, 0},     {700, 0.25f}, {500, 0.25f}, {799, 0.990025f}, {800, 1},
        {2800, 2.2f}, {400, 1},     {200, 4},     {0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fpeak);
        EXPECT_NEAR(Utils::calculateMagnitudeCorrection(c.fpeak), c.correction, 1e-5);
    }
}

// ---------------------------------------------------------------------------------------
// Per-frame easing and the warp ramp
// ---------------------------------------------------------------------------------------

TEST_F(OrbitTest, UpdateValueSlowlyStepsTowardsTheEnd) {
    // The expected step is (end − initial) × 5 / (fps × seconds): 10 × 5 / 100 = 0.5 in the first
    // case. At 2 fps it would be 25, past the end, and zero seconds would divide by zero; both
    // must land on the end.
    struct Case {
        const char* what;
        float fps, initial, end, seconds, expected;
    } cases[] = {
        {"100 fps over one second moves 5 %", 100, 0, 10, 1, 0.5f},
        {"half the frame rate over twice the time: the same step", 50, 0, 10, 2, 0.5f},
        {"downwards", 100, 10, 0, 1, 9.5f},
        {"at the end it stays", 60, 3, 3, 0.5f, 3},
        {"a step that would overshoot lands on the end", 2, 0, 10, 1, 10},
        {"no time at all lands on the end", 60, 0, 10, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::fps = c.fps;
        EXPECT_NEAR(Utils::updateValueSlowly(c.initial, c.end, c.seconds), c.expected, 1e-5);
    }
}

// The ramp lasts ln(selectedWarpSpeed) seconds. During a ramp the elapsed time is mirrored: 4 s up
// a 10 s ramp is the same height as 6 s down it, so date − warpDate goes from 4 to 6. With 15 s
// elapsed, 10 − 15 would put warpDate in the future, so 0 is expected.
TEST_F(OrbitTest, UpdateWarpDateKeepsTheRampContinuous) {
    const DateTime now = *DateTime::fromCivil(2031, 3, 5, 12, 0, 0, 0, DateTime::Kind::Utc);
    const int64_t second = DateTime::TicksPerSecond;
    struct Case {
        const char* what;
        WarpState state;
        double elapsedSeconds;       // date − warpDate before the call
        double expectedBackSeconds;  // date − warpDate after it
    } cases[] = {
        {"off: the ramp starts now", WarpState::Warp_Off, 4, 0},
        {"on: the ramp starts now", WarpState::Warp_On, 4, 0},
        {"starting 4 s of a 10 s ramp: 6 s remain", WarpState::Warp_Starting, 4, 6},
        {"stopping 4 s of a 10 s ramp: 6 s remain", WarpState::Warp_Stopping, 4, 6},
        {"stopping just begun: the whole ramp remains", WarpState::Warp_Stopping, 0, 10},
        {"starting past the ramp: nothing remains", WarpState::Warp_Starting, 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::selectedWarpSpeed = std::exp(10.0f);  // a 10 s ramp
        Globals::warpState = c.state;
        Globals::date = now;
        Globals::warpDate = DateTime(now.ticks() - static_cast<int64_t>(c.elapsedSeconds * second),
                                     DateTime::Kind::Utc);
        Utils::updateWarpDate();
        EXPECT_NEAR(static_cast<double>(Globals::date - Globals::warpDate) / second,
                    c.expectedBackSeconds, 1e-5);
        EXPECT_EQ(Globals::warpState, c.state);
    }
}

TEST_F(OrbitTest, UpdateWarpDateNearTheEarliestDateStopsAtIt) {
    Globals::selectedWarpSpeed = std::exp(10.0f);
    Globals::warpState = WarpState::Warp_Starting;
    // No time has elapsed, so the whole 10 s ramp would be taken from a date only 3 s after the
    // earliest one. The result must be held there, not run 7 s below it.
    Globals::date = DateTime(3 * DateTime::TicksPerSecond);
    Globals::warpDate = Globals::date;
    Utils::updateWarpDate();
    EXPECT_EQ(Globals::warpDate, DateTime::minValue());
}

// ---------------------------------------------------------------------------------------
// Kepler's equation
// ---------------------------------------------------------------------------------------

TEST(EccentricAnomaly, SolvesKeplersEquationAcrossEccentricities) {
    for (int ei = 0; ei <= 18; ++ei) {
        const double e = ei * 0.05;
        for (int mi = -360; mi <= 720; ++mi) {
            const double M = mi * Pi / 180.0;
            const double E = Utils::calculateEccentricAnomaly(M, e);
            // Putting E back into the equation needs no reference solver. M is not reduced to one
            // turn, so E must come back in the same turn: 4π, not 0, for 720°. ASSERT stops at the
            // first miss among the 20,539 pairs.
            ASSERT_NEAR(E - e * std::sin(E), M, 1e-12) << "e = " << e << ", M = " << M;
        }
    }
}

TEST(EccentricAnomaly, OfACircleIsTheMeanAnomaly) {
    // With e = 0 the equation reads E = M, so the match is exact, and −7 and 10 must come back
    // unreduced.
    for (double M : {-7.0, -Pi, 0.0, 0.1, 1.0, Pi, 10.0})
        EXPECT_EQ(Utils::calculateEccentricAnomaly(M, 0), M);
}

}  // namespace
