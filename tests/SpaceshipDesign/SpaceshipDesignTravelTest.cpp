// The travel calculation on the planner fixture: which legs each destination kind computes,
// the lift-off, landing and propellant rules, the budget clamps and speed factors, and the
// phase dates with the launch window, the moon meeting and the end of the calendar.

#include "PlannerFixture.h"
#include "SpaceObjects/StarSystemObject.h"
#include "Utils.h"

#include <functional>
#include <set>
#include <string>

#include <glm/geometric.hpp>

namespace {

using Screen = SpaceshipDesignScreen;
using Kind = SpaceshipDesign::DestinationKind;
using Type = SpaceshipModelType;

// A multiple of the body's radius, not a length: the landing test multiplies it by R to get the
// orbit's radius.
constexpr double LandingOrbit = Constants::landingOrbitRadius;

using SpaceshipDesignTravel = PlannerFixture;

// An index of -1 means that no body is chosen at that level: planet -1 is the system's barycentre,
// satellite -1 the planet itself. In system 0, planet 2 is home and planet 3 is red. Each case
// asks for a budget of 0, so that only the minimum figures matter, and compares the minimum
// transit delta-v with one worked out separately.
TEST_F(SpaceshipDesignTravel, EachDestinationKindTakesItsOwnDeparture) {
    struct Case {
        const char* name;
        short system, planet, satellite;
        Kind kind;
        bool capture;                                      // a capture leg with a duration
        std::function<double(PlannerFixture&)> departure;  // expected minimum transit delta-v
    };
    auto& sunSystem = Universe::solarSystems[0];
    const double muSun = G * sunSystem.solarSystemComponent->totalMass;
    // Legs between planets start and end at the edge of a Hill sphere, not at the planet's centre,
    // so this radius is added to or taken from the orbit.
    auto rHome = [this] { return Utils::calculateHillSphere(*universe->sun, *home); };
    const Case cases[] = {
        {"itself", 0, 2, -1, Kind::LaunchToOrbit, false, [](PlannerFixture&) { return 0.0; }},
        {"own moon", 0, 2, 0, Kind::LocalTransfer, true,
         [this](PlannerFixture&) {
             // Starts in low orbit, given as a multiple of home's radius, and ends where the
             // moon's own gravity takes over, one Hill radius short of its orbit.
             return firstBurn(gm(*home),
                              static_cast<double>(Constants::lowOrbitRadius) * home->radius,
                              luna->semimajorAxis - Utils::calculateHillSphere(*home, *luna));
         }},
        {"barycentre", 0, -1, -1, Kind::StarSystemOrbit, false,
         [&](PlannerFixture&) {
             // The flight goes inwards, so it leaves from the sunward edge of home's Hill sphere,
             // and the chosen altitude serves as the final radius.
             return firstBurn(muSun, home->semimajorAxis - rHome(), Screen::orbitAltitude);
         }},
        {"other planet", 0, 3, -1, Kind::PlanetaryTransfer, true,
         [&](PlannerFixture&) {
             const double rRed = Utils::calculateHillSphere(*sunSystem.barycenter, *red);
             // The flight goes outwards, so it leaves from the far edge of home's Hill sphere and
             // ends at the near edge of red's.
             return firstBurn(muSun, home->semimajorAxis + rHome(), red->semimajorAxis - rRed);
         }},
        {"moon of other planet", 0, 3, 0, Kind::PlanetaryTransfer, true,
         [&](PlannerFixture&) {
             const double rRed = Utils::calculateHillSphere(*sunSystem.barycenter, *red);
             // The same as for the planet itself: a moon there changes the capture leg, not the
             // departure.
             return firstBurn(muSun, home->semimajorAxis + rHome(), red->semimajorAxis - rRed);
         }},
        {"other barycentre", 1, -1, -1, Kind::Interstellar, false,
         [this](PlannerFixture&) {
             // The escape speed from the sun at home's distance, sqrt(2GM/r); the target star does
             // not enter into it.
             return std::sqrt(2 * gm(*universe->sun) / home->semimajorAxis);
         }},
        {"other system's planet", 1, 0, -1, Kind::Interstellar, true,
         [this](PlannerFixture&) {
             return std::sqrt(2 * gm(*universe->sun) / home->semimajorAxis);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAt(*home, Type::NuclearFerry);
        planTo(c.system, c.planet, c.satellite, 0);
        EXPECT_EQ(SpaceshipDesign::destinationKind(), c.kind);
        // Called only after planTo, because the barycentre case reads Screen::orbitAltitude as the
        // plan left it.
        const double expected = c.departure(*this);
        // The absolute term gives the case that expects 0 some room for rounding, since the
        // relative term vanishes there.
        EXPECT_NEAR(Screen::minTransitDeltaV, expected, 1e-9 * expected + 1e-9);
        EXPECT_EQ(Screen::captureTime > 0, c.capture);
        EXPECT_GT(Screen::minLiftOffDeltaV, 0);
        EXPECT_GT(Screen::minLaunchDeltaV, 0);
    }
}

TEST_F(SpaceshipDesignTravel, ALaunchToOrbitIsOnlyLiftOffAndLaunchEvenAfterALanding) {
    // A landing plan first, so that nothing of its legs may survive into the next one.
    openAt(*home, Type::NuclearFerry);
    SpaceshipDesign::destinationSatelliteIndex = 0;
    // Switches the mission through the design's own method; the assertions below confirm that the
    // plan really left landing and capture fuel behind to be cleared.
    design.changeMission();
    planTo(0, 2, 0, Screen::defaultDeltaV);
    ASSERT_GT(Screen::landingFuelMass, 0);
    ASSERT_GT(Screen::captureFuelMass, 0);

    // A landing on the body of departure makes no sense, so planning has to turn this back into an
    // orbit, both in the design and in the copy the screen shows.
    SpaceshipDesign::mission = MissionType::Landing;
    Screen::orbitAltitude = 400000;
    planTo(0, 2, -1, Screen::defaultDeltaV);
    EXPECT_EQ(SpaceshipDesign::mission, MissionType::Orbit);
    EXPECT_EQ(Screen::mission, MissionType::Orbit);
    EXPECT_EQ(Screen::deltaV, 0);
    // With no transit, capture or landing leg, a value other than exactly 0 here would be left
    // over from the moon plan above.
    for (double v : {Screen::minTransitDeltaV, Screen::finalTransitDeltaV, Screen::minCaptureDeltaV,
                     Screen::finalCaptureDeltaV, Screen::minLandingDeltaV, Screen::transitTime,
                     Screen::captureTime, Screen::landingTime, Screen::transitFuelMass,
                     Screen::captureFuelMass, Screen::landingFuelMass})
        EXPECT_EQ(v, 0);
    // The neutral value of a speed factor is 1, not 0: the leg takes its unshortened time.
    EXPECT_EQ(Screen::transitSpeedFactor, 1);
    const double R = home->radius;
    const double o = 400000 + R;
    // Measured from the centre of the body, unlike Screen::orbitAltitude, which here is the height
    // above the surface.
    EXPECT_DOUBLE_EQ(SpaceshipDesign::destinationOrbitAltitude, o);
    // The launch is a coast along half an ellipse that touches the surface at one end and the
    // orbit at the other.
    EXPECT_NEAR(Screen::launchTime, halfPeriod(gm(*home), o, R), 1e-6);
    EXPECT_NEAR(Screen::travelTime, Screen::launchTime + Screen::liftOffTime, 1e-6);
    EXPECT_EQ(Screen::liftOffDate, Globals::date);  // no window to wait for
}

TEST_F(SpaceshipDesignTravel, LiftOffPaysForTheAtmosphereAboveOnePercent) {
    const double R = home->radius;
    const double h = Constants::launchOrbitRadius * R;
    // The speed needed at the surface to coast up to radius h without air, from the conservation
    // of energy.
    const double bare = std::sqrt(2 * gm(*home) * (1 / R - 1 / h));
    // Above 0.01 the factor is 1 + 0.25 × sqrt(pressure): 4 gives 1 + 0.25 × 2 = 1.5. At 0.01
    // itself there is no surcharge yet. A negative pressure counts like 1, giving 1.25, and never
    // reaches the square root.
    const std::pair<float, double> cases[] = {
        {0.0f, 1.0},  {0.01f, 1.0}, {0.02f, 1 + 0.25 * std::sqrt(static_cast<double>(0.02f))},
        {1.0f, 1.25}, {4.0f, 1.5},  {-1.0f, 1.25},
    };
    for (const auto& [pressure, factor] : cases) {
        SCOPED_TRACE(pressure);
        home->atmosphericPressure = pressure;
        openAt(*home, Type::NuclearFerry);
        EXPECT_NEAR(Screen::minLiftOffDeltaV, bare * factor, 1e-9 * bare);
    }
}

// The landing is a burn that leaves the orbit plus a touchdown that air can take over. Thin air
// leaves the whole touchdown to the engines, a pressure of 0.25 leaves half of it and 1 leaves
// none; a negative pressure behaves like 1. Once there is an atmosphere, the descent takes 0.7 of
// the ballistic time, however dense the air is.
TEST_F(SpaceshipDesignTravel, LandingBrakesInThinAirAndGlidesInDenseAir) {
    const double R = luna->radius;
    const double mu = gm(*luna);
    const double r1 = LandingOrbit * R;
    const double deorbit = firstBurn(mu, r1, R);
    // The difference between the circular speed at the surface and the speed at the low end of the
    // transfer ellipse from r1.
    const double arrival = std::fabs(std::sqrt(mu / R) * (1 - std::sqrt(2 * r1 / (r1 + R))));
    // What has to be braked away at the ground: the speed of the turning surface, the circular
    // speed and the excess of the arrival. The rotation period is in days, hence the 86400.
    const double touchDown =
        2 * M_PI * R / (luna->rotationPeriod * 86400) + std::sqrt(mu / R) + arrival;
    const double hohmann = halfPeriod(mu, r1, R);
    struct Case {
        float pressure;
        double landing;  // expected minLandingDeltaV
        double time;     // expected landingTime
    };
    const Case cases[] = {
        {0.0f, deorbit + touchDown, hohmann},
        {0.01f, deorbit + touchDown, hohmann},  // not an atmosphere yet
        {0.25f, deorbit + touchDown * 0.5, hohmann * 0.7},
        {1.0f, deorbit, hohmann * 0.7},
        {-1.0f, deorbit, hohmann * 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        luna->atmosphericPressure = c.pressure;
        openAt(*home, Type::NuclearFerry);
        // Chosen after openAt and before planTo in each round, so that the plan is computed as a
        // landing.
        SpaceshipDesign::mission = MissionType::Landing;
        planTo(0, 2, 0, 0);
        EXPECT_NEAR(Screen::minLandingDeltaV, c.landing, 1e-9 * c.landing);
        EXPECT_NEAR(Screen::landingTime, c.time, 1e-9 * c.time);
        EXPECT_GT(Screen::minLandingDeltaV1, 0);
        EXPECT_GT(Screen::landingFuelMass, 0);
    }
}

TEST_F(SpaceshipDesignTravel, TheIonRocketIsCappedAndLandsInFourTenthsOfTheTime) {
    openAt(*home, Type::LewisIonRocket);
    // Asks for far more than the drive can deliver, so the budget must come back as the ceiling.
    planTo(0, 3, -1, 1e9);
    EXPECT_EQ(SpaceshipDesign::maxSpaceshipDeltaV, 150000);
    EXPECT_EQ(Screen::deltaV, 150000);

    // One case in vacuum and one in air, so the factor of 0.4 has to apply on top of the shorter
    // glide time as well.
    for (float pressure : {0.0f, 0.25f}) {
        SCOPED_TRACE(pressure);
        luna->atmosphericPressure = pressure;
        openAt(*home, Type::NuclearFerry);
        SpaceshipDesign::mission = MissionType::Landing;
        planTo(0, 2, 0, 0);
        // The same landing flown by the ferry is the yardstick, which avoids repeating the descent
        // formula here.
        const double ferry = Screen::landingTime;
        openAt(*home, Type::LewisIonRocket);
        SpaceshipDesign::mission = MissionType::Landing;
        planTo(0, 2, 0, 0);
        EXPECT_NEAR(Screen::landingTime, 0.4 * ferry, 1e-9 * ferry);
        if (pressure > 0) {
            // In air the second part of the landing must still pay for a thrust of 0.15 g0 held
            // during the whole descent.
            EXPECT_GE(Screen::minLandingDeltaV2, Screen::landingTime * Constants::g0 * 0.15);
        }
    }
}

// The expected time fits a speed that grows as e^t: it reaches v after ln v seconds, having
// covered about v metres. Two such ramps take 2 ln v and cover 2v, and the rest, L - 2v, is flown
// at v. For v = 3e9 the ramps add about 43.6 s.
TEST_F(SpaceshipDesignTravel, WarpCruiseTakesTwoLnVPlusTheRestAtV) {
    // Widened to double before the subtraction, so that the distance between the stars is not
    // itself computed in float.
    const glm::dvec3 a(universe->sunSystem->transform().localPosition());
    const glm::dvec3 b(universe->binarySystem->transform().localPosition());
    const double L = glm::length(b - a);
    const double ceiling = Constants::MaxWarpSpeed;
    // The last budget lies above the ceiling and has to be cut down to it; the other two must pass
    // unchanged.
    const std::pair<double, double> budgets[] = {{3e9, 3e9}, {3e10, 3e10}, {1e15, ceiling}};
    for (const auto& [asked, v] : budgets) {
        SCOPED_TRACE(asked);
        openAt(*home, Type::WarpShip);
        planTo(1, -1, -1, asked);
        EXPECT_EQ(SpaceshipDesign::maxSpaceshipDeltaV, 2997924397056.0);
        EXPECT_EQ(Screen::deltaV, v);
        EXPECT_NEAR(Screen::transitTime, 2 * std::log(v) + (L - 2 * v) / v,
                    1e-9 * Screen::transitTime);
        EXPECT_EQ(Screen::transitFuelMass, 700);
        EXPECT_EQ(Screen::captureFuelMass, 0);
    }
    // Even without a transit the warp drive's load is its exotic matter.
    openAt(*home, Type::WarpShip);
    EXPECT_EQ(Screen::transitFuelMass, 700);
}

TEST_F(SpaceshipDesignTravel, AWarpBudgetBelowTheEscapeSpeedIsRaisedToIt) {
    // ln v of a zero budget would be −∞ and every date after it undefined.
    openAt(*home, Type::WarpShip);
    planTo(1, 0, -1, 0);
    // The floor for the budget is the minimum transit delta-v, here the escape speed from the home
    // star.
    EXPECT_DOUBLE_EQ(Screen::deltaV, Screen::minTransitDeltaV);
    EXPECT_TRUE(std::isfinite(Screen::transitTime));
    EXPECT_GT(Screen::arrivalDate, Screen::transitDate);
}

// The load is fixed and does not grow with the distance or the budget. An orbit of home has no
// cruise, so it carries none, and the capture is free in each case.
TEST_F(SpaceshipDesignTravel, TheRamjetCarriesTenMillionKilogramsWheneverItCruises) {
    struct Case {
        const char* name;
        short system, planet;
        double transitFuel;
    };
    const Case cases[] = {
        {"interstellar", 1, 0, 1e7}, {"planetary", 0, 3, 1e7}, {"orbit", 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAt(*home, Type::BussardRamjet);
        planTo(c.system, c.planet, -1, Screen::defaultDeltaV);
        EXPECT_EQ(Screen::transitFuelMass, c.transitFuel);
        EXPECT_EQ(Screen::captureFuelMass, 0);
    }
}

// The expected mass ratio is ((1 + β) / (1 - β))^(c / 2u) with u = 30,000,000 m/s. For a delta-v
// of 3e7, β is 0.1 and the exponent 5, which gives about 2.73, against 2.72 from the classical
// e^(dv/u).
TEST_F(SpaceshipDesignTravel, RelativisticRocketsUseTheRelativisticMassRatio) {
    openAt(*home, Type::AntimatterRocket);
    planTo(1, 0, -1, 3e7);
    const double c = Constants::c;
    const double isp = 30000000;
    auto ratio = [&](double dv) {
        const double beta = dv / c;
        return std::pow((1 + beta) / (1 - beta), c / (2 * isp));
    };
    const double m = SpaceshipDesign::spacecraftMass;
    // Fuel is worked out from the last leg backwards: the capture burn pushes the spacecraft and
    // the landing fuel, and the transit burn below pushes the capture fuel as well.
    const double capture = (m + Screen::landingFuelMass) * (ratio(Screen::finalCaptureDeltaV) - 1);
    EXPECT_NEAR(Screen::captureFuelMass, capture, 1e-9 * capture);
    EXPECT_NEAR(Screen::transitFuelMass,
                (m + Screen::landingFuelMass + capture) * (ratio(Screen::finalTransitDeltaV) - 1),
                1e-9 * Screen::transitFuelMass);
}

TEST_F(SpaceshipDesignTravel, ABudgetAtTheMinimumFliesHohmannTimesAndMoreIsFaster) {
    auto& sunSystem = Universe::solarSystems[0];
    const double muSun = G * sunSystem.solarSystemComponent->totalMass;
    const double r1 = home->semimajorAxis + Utils::calculateHillSphere(*universe->sun, *home);
    const double r2 = red->semimajorAxis - Utils::calculateHillSphere(*sunSystem.barycenter, *red);
    const struct {
        const char* name;
        short planet, satellite;
    } cases[] = {{"own moon", 2, 0},
                 {"other planet", 3, -1},
                 {"moon of other planet", 3, 0},
                 {"barycentre", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAt(*home, Type::ProjectOrion);
        planTo(0, c.planet, c.satellite, 0);
        // The request for 0 is raised to the cheapest plan, the baseline for the faster one below.
        EXPECT_DOUBLE_EQ(Screen::deltaV, SpaceshipDesign::minSpaceshipDeltaV);
        EXPECT_EQ(Screen::transitSpeedFactor, 1);
        EXPECT_EQ(Screen::captureSpeedFactor, 1);
        // Only this case is checked against an absolute time; the others are compared just with
        // their own faster plan.
        if (c.planet == 3 && c.satellite == -1) {
            EXPECT_NEAR(Screen::transitTime, halfPeriod(muSun, r1, r2), 1e-6);
        }
        const double hohmann = Screen::transitTime;

        // Plans again without opening the design anew, so the two results differ by the budget
        // alone.
        planTo(0, c.planet, c.satellite, 1.5 * SpaceshipDesign::minSpaceshipDeltaV);
        EXPECT_LT(Screen::transitSpeedFactor, 1);
        EXPECT_LT(Screen::transitTime, hohmann);
        // The surplus above the minimum is shared between transit and capture, while the landing
        // keeps its minimum; together they use up the budget.
        EXPECT_NEAR(
            Screen::finalTransitDeltaV + Screen::finalCaptureDeltaV + Screen::minLandingDeltaV,
            Screen::deltaV, 1e-6 * Screen::deltaV);
    }
}

TEST_F(SpaceshipDesignTravel, ABarycentreInAnotherSystemHasNoCaptureAndUsesTheAltitudeAsRadius) {
    openAt(*home, Type::ProjectDaedalus);
    Screen::orbitAltitude = 1e20;  // clamped to the barycentre's range
    planTo(1, -1, -1, Screen::defaultDeltaV);
    EXPECT_EQ(Screen::orbitAltitude, Screen::maxOrbitAltitude);
    EXPECT_EQ(Screen::minCaptureDeltaV, 0);
    EXPECT_EQ(Screen::captureTime, 0);
    // The circular speed with the altitude taken as the distance from the barycentre itself, with
    // no body's radius added.
    const double w = std::sqrt(gm(*universe->binaryBarycenter) / Screen::orbitAltitude);
    EXPECT_NEAR(Screen::finalTransitDeltaV2, std::fabs(Screen::deltaV - w), 1e-6);
    // The braking from cruise to circular speed is recorded under the capture too, although that
    // leg has neither a minimum nor a duration.
    EXPECT_NEAR(Screen::finalCaptureDeltaV, std::fabs(Screen::deltaV - w), 1e-6);
}

// The planned capture is the Hohmann time plus or minus a correction that makes ship and moon
// arrive together. The loop tries many start dates, checks that the correction stays within half a
// turn of the moon, and recomputes both positions from the resulting dates.
TEST_F(SpaceshipDesignTravel, CaptureAtAMoonOfAnotherPlanetWaitsForTheMoon) {
    const auto& barycentre = *Universe::solarSystems[0].barycenter;
    const double r1 = Utils::calculateHillSphere(barycentre, *red);
    // The ship comes in from outside, so it is met at the far edge of the moon's Hill sphere,
    // beyond the moon's orbit.
    const double r2 = tiny->semimajorAxis + Utils::calculateHillSphere(*red, *tiny);
    const double hohmann = halfPeriod(gm(*red), r1, r2);
    // translation_w is an angle per millisecond, so the division by 1000 turns half a revolution
    // into seconds.
    const double halfTurn = M_PI / tiny->translation_w / 1000;
    std::set<bool> signs;
    // Start dates a window apart, so that each plan reaches the moon at another phase.
    for (int year = 2026; year < 2050; year += 2) {
        SCOPED_TRACE(year);
        setDate(*DateTime::fromCivil(year, 3, 1, 0, 0, 0, 0, DateTime::Kind::Utc));
        openAt(*home, Type::NuclearFerry);
        planTo(0, 3, 0, 0);
        const double correction = Screen::captureTime - hohmann;
        EXPECT_LE(std::fabs(correction), halfTurn * 1.0001);
        // Collects whether the correction was negative; two entries at the end mean that the
        // capture was shortened on some dates and lengthened on others.
        signs.insert(correction < 0);
        // The moon stands opposite the arrival direction when the capture ends.
        const double arrival = red->calculateTrueAnomaly(Screen::captureDate) + red->argPeriapsis +
                               red->longAscendingNode + M_PI;
        const double there = tiny->calculateTrueAnomaly(Screen::landingDate) + tiny->argPeriapsis +
                             tiny->longAscendingNode;
        // std::remainder folds the difference into -π to π, so that directions almost a full turn
        // apart, such as 6.2 rad, still count as 0.08 rad apart.
        EXPECT_LT(std::fabs(std::remainder(arrival - there, 2 * M_PI)), 0.1);
        EXPECT_NEAR(static_cast<double>(Screen::arrivalDate - Screen::liftOffDate) / 1e7,
                    Screen::travelTime, 1e-3);
    }
    EXPECT_EQ(signs.size(), 2u) << "the correction should go both ways";
}

// Each date marks the start of its phase, and the list begins with the current date so that a
// launch window in the past would fail too. Equal neighbours are allowed, because a phase may last
// no time.
TEST_F(SpaceshipDesignTravel, PhaseDatesFollowEachOtherAndAddUpToTheTravelTime) {
    const struct {
        const char* name;
        Type type;
        short system, planet, satellite;
        MissionType mission;
    } cases[] = {
        {"moon landing", Type::NuclearFerry, 0, 2, 0, MissionType::Landing},
        {"planet orbit", Type::NuclearFerry, 0, 3, -1, MissionType::Orbit},
        {"planet landing", Type::ProjectOrion, 0, 3, -1, MissionType::Landing},
        {"star", Type::ProjectDaedalus, 1, 1, -1, MissionType::Orbit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAt(*home, c.type);
        SpaceshipDesign::mission = c.mission;
        planTo(c.system, c.planet, c.satellite, Screen::defaultDeltaV);
        const DateTime dates[] = {Globals::date,       Screen::liftOffDate, Screen::launchDate,
                                  Screen::transitDate, Screen::captureDate, Screen::landingDate,
                                  Screen::arrivalDate};
        for (size_t i = 1; i < std::size(dates); ++i) EXPECT_LE(dates[i - 1], dates[i]);
        // Dates count ticks of 100 ns, hence the 1e7. The travel time starts at lift-off and
        // leaves out the wait for the window.
        EXPECT_NEAR(static_cast<double>(Screen::arrivalDate - Screen::liftOffDate) / 1e7,
                    Screen::travelTime, 1e-3);
        for (double mass :
             {Screen::liftOffFuelMass, Screen::launchFuelMass, Screen::transitFuelMass,
              Screen::captureFuelMass, Screen::landingFuelMass})
            EXPECT_GE(mass, 0);
        EXPECT_DOUBLE_EQ(Screen::launcherFuelMass,
                         Screen::liftOffFuelMass + Screen::launchFuelMass);
    }
}

// One flight starts 31 days before the calendar ends, the other crosses to another star at the
// lowest budget. In both, the transit alone runs past the last date, so the capture date and the
// two after it must stop there instead of wrapping.
TEST_F(SpaceshipDesignTravel, AnArrivalPastTheLastDateIsPinnedToIt) {
    const struct {
        const char* name;
        DateTime start;
        Type type;
        short system, planet;
    } cases[] = {
        {"planet near the calendar's end",
         *DateTime::fromCivil(9999, 12, 1, 0, 0, 0, 0, DateTime::Kind::Utc), Type::NuclearFerry, 0,
         3},
        {"slow interstellar", *DateTime::fromCivil(2026, 6, 1, 0, 0, 0, 0, DateTime::Kind::Utc),
         Type::STS, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is moved before the design is opened, so that the plan is made from this date.
        setDate(c.start);
        openAt(*home, c.type);
        planTo(c.system, c.planet, -1, 0);
        EXPECT_EQ(Screen::captureDate.ticks(), DateTime::MaxTicks);
        EXPECT_EQ(Screen::landingDate.ticks(), DateTime::MaxTicks);
        EXPECT_EQ(Screen::arrivalDate.ticks(), DateTime::MaxTicks);
        EXPECT_EQ(Screen::arrivalDate.kind(), DateTime::Kind::Utc);
        // The travel time is a plain number of seconds, not limited by the calendar, so here it
        // only has to be finite.
        EXPECT_TRUE(std::isfinite(Screen::travelTime));
    }
}

}  // namespace
