// Missions flown on the real catalogue: every one of the nine geometries flies its phases in
// order through contiguous windows without a jump at any boundary, and ends on the surface or
// in its orbit; the landing boundary and its message; the clock run backwards; the fleet's
// limit and busy launch dates; the real satellites; the on-board clock between the stars.

#include "app/cli/FlyCommand.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "SpaceshipManager.h"
#include "app/cli/CommandLine.h"
#include "platform/runtime/Resources.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Flight = FlyCommand::Flight;

// Plans and launches one mission from a fresh program state. A failed launch is recorded here with
// its error text, but the test carries on and gets a null pointer back, so callers assert the
// result before using it. The fixed default date keeps the planets in the same places on each run.
std::unique_ptr<Flight> launch(const std::string& from, const std::string& to,
                               const std::string& ship, const std::string& mission,
                               const std::string& date = "2026-06-01T00:00:00Z") {
    // The fleet, the clock and the plan are global, so a mission launched before this one would
    // otherwise still be there. The fleet tests count on finding one craft after this call.
    Globals::resetForTests();
    PlanCommand::Options o;
    o.from = from;
    o.to = to;
    o.ship = ship;
    o.mission = mission;
    o.date = date;
    int status = 0;
    std::string error;
    auto flight = Flight::launch(Resources::defaultRoots(), o, &status, &error);
    EXPECT_TRUE(flight) << error;
    return flight;
}

// Shifts a date by a signed number of ticks, ten million to the second; a negative count goes
// back. The result is marked UTC whatever kind came in.
DateTime plus(DateTime d, int64_t ticks) {
    return DateTime(d.ticks() + ticks, DateTime::Kind::Utc);
}

struct MissionCase {
    const char* name;
    const char* from;
    const char* to;
    const char* ship;
    const char* mission;
    std::vector<FlightPhase> phases;  ///< the phases flown, in order
    // Picks the final check: on the surface just after arrival, or at the design screen's orbit
    // altitude.
    bool lands;
};

using P = FlightPhase;

// An orbit at the destination is flown as the Landing phase and has no Landed after it, while an
// orbit of the origin stays in Transit. Rows 5 and 8 head for a star system and list no Capture,
// so that phase must not turn up when their windows are walked.
const MissionCase Missions[] = {
    {"1 orbit of the origin", "Earth", "Earth", "Space Shuttle", "orbit",
     {P::LiftOff, P::EnterOrbit, P::Transit}, false},
    {"2 planet to its moon", "Earth", "Moon", "Nuclear Ferry", "landing",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing, P::Landed}, true},
    {"3 moon to its planet", "Moon", "Earth", "Nuclear Ferry", "landing",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing, P::Landed}, true},
    {"4 moon to a sibling", "Io", "Europa", "Nuclear Ferry", "orbit",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing}, false},
    {"5 the origin's star system", "Earth", "Solar System", "Nuclear Ferry", "orbit",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Landing}, false},
    {"6 another planet", "Earth", "Mars", "Nuclear Ferry", "landing",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing, P::Landed}, true},
    {"7 a moon of another planet, with air", "Earth", "Titan", "Nuclear Ferry", "landing",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing, P::Landed}, true},
    {"8 another star system", "Earth", "Alpha Centauri", "Bussard Ramjet", "orbit",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Landing}, false},
    {"9 a planet of another system", "Earth", "Proxima Centauri b", "Bussard Ramjet", "landing",
     {P::LiftOff, P::EnterOrbit, P::Transit, P::Capture, P::Landing, P::Landed}, true},
};

}  // namespace

TEST(Flight, EveryMissionFliesItsPhasesInOrderWithoutAJumpAndEndsWhereItShould) {
    for (const MissionCase& c : Missions) {
        SCOPED_TRACE(c.name);
        auto flight = launch(c.from, c.to, c.ship, c.mission);
        ASSERT_TRUE(flight);
        Spaceship& s = flight->craft();
        // Listed in flight order, which the loops below rely on: entry i hands over to entry i +
        // 1, and entry 0 has nothing before it.
        SpaceshipTrajectory* phases[] = {&s.liftOffTrajectory, &s.launchTrajectory,
                                         &s.transitTrajectory, &s.captureTrajectory,
                                         &s.landingTrajectory};
        // Each window starts where the one before it ends.
        for (int i = 0; i + 1 < 5; ++i) {
            // A start at the maximum date marks a phase that is not reached, as after the transit
            // of an orbit round the origin. The chain of windows ends there.
            if (phases[i + 1]->startDate == DateTime::maxValue()) break;
            EXPECT_EQ(phases[i]->endDate, phases[i + 1]->startDate) << "after phase " << i;
        }

        // Walk each non-empty window: the phase seen there, and no jump as it hands over.
        std::vector<FlightPhase> seen;
        // Folds repeated sightings into one entry, so four samples of one window add one phase. A
        // phase that came back after another would be added again and fail the comparison at the
        // end.
        auto see = [&seen](FlightPhase p) {
            if (seen.empty() || seen.back() != p) seen.push_back(p);
        };
        for (int i = 0; i < 5; ++i) {
            SpaceshipTrajectory* p = phases[i];
            // Skips windows of no length and those that do not begin, so a phase left out of a
            // mission adds nothing to the list.
            if (!(p->endDate > p->startDate) || p->startDate == DateTime::maxValue()) continue;
            // A last orbit can be open-ended, so sampling is held to the first ten years of a
            // window.
            const int64_t length = std::min<int64_t>(p->endDate - p->startDate,
                                                     int64_t(3650) * DateTime::TicksPerDay);
            // Samples the start, a quarter, a half and three quarters: a window of 8 hours is seen
            // at 0, 2, 4 and 6 hours. The end is left to the hand-over check of the next window.
            for (int k = 0; k < 4; ++k) {
                flight->step(plus(p->startDate, length * k / 4));
                see(s.flightPhase);
            }
            // One tick before lift-off the craft is not flying yet, so there is no earlier path to
            // join up with.
            if (i == 0) continue;
            // The hand-over from the previous phase: the last tick before and the first of it.
            flight->step(plus(p->startDate, -1));
            // Measured from the barycenter because the parent body may change at the hand-over,
            // which would make a position relative to the parent leap even when the craft did not.
            const glm::dvec3 before = flight->fromBarycenter();
            flight->step(p->startDate);
            const glm::dvec3 after = flight->fromBarycenter();
            // The allowed gap is 1% of the distance from the parent after the hand-over: at 7,000
            // km from it, 70 km. The floor of 1 keeps the limit above zero when that distance is
            // tiny.
            const double scale = std::max(glm::length(flight->fromParent()), 1.0);
            EXPECT_LT(glm::length(after - before), 0.01 * scale)
                << "jump into " << flightPhaseName(s.flightPhase) << " on "
                << p->startDate.toIso8601();
        }
        if (c.lands) {
            // The arrival date itself still belongs to Landing, so Landed is first seen one tick
            // later.
            flight->step(plus(s.arrivalDate, 1));
            see(s.flightPhase);
            EXPECT_NEAR(flight->altitude(), 0.0, 1.0);
        } else {
            const double wanted = SpaceshipDesignScreen::orbitAltitude;
            // Looks one hour into the final orbit. That orbit is the landing trajectory, except
            // when it has no start date, as for an orbit of the origin, where the transit
            // trajectory holds the orbit.
            flight->step(plus(s.landingTrajectory.startDate.ticks() == DateTime::MaxTicks
                                  ? s.transitTrajectory.startDate
                                  : s.landingTrajectory.startDate,
                              DateTime::TicksPerHour));
            EXPECT_NEAR(flight->altitude(), wanted, 0.01 * wanted + 1.0);
        }
        EXPECT_EQ(seen, c.phases);
    }
}

TEST(Flight, AnOrbitOfTheOriginStaysThereForEver) {
    auto flight = launch("Earth", "Earth", "Space Shuttle", "orbit");
    ASSERT_TRUE(flight);
    const Spaceship& s = flight->craft();
    // No capture and no arrival date means nothing ends the transit, which here is the orbit
    // itself.
    EXPECT_EQ(s.captureDate, DateTime::maxValue());
    EXPECT_EQ(s.arrivalDate, DateTime::maxValue());
    const double wanted = SpaceshipDesignScreen::orbitAltitude;
    for (const int years : {1, 50, 900}) {
        SCOPED_TRACE(years);
        // Each jump is counted from the transit date, not from the previous one, so the last check
        // is 900 years out.
        flight->step(s.transitDate.addYears(years));
        EXPECT_EQ(s.flightPhase, FlightPhase::Transit);
        EXPECT_NEAR(flight->altitude(), wanted, 0.01 * wanted);
    }
}

TEST(Flight, TheArrivalDateStillLandsAndOneTickLaterTheLandingIsToldOnce) {
    auto flight = launch("Earth", "Mars", "Nuclear Ferry", "landing");
    ASSERT_TRUE(flight);
    const Spaceship& s = flight->craft();
    // The boundary is inclusive: at the exact arrival date the craft is still landing and no
    // message has been sent.
    flight->step(s.arrivalDate);
    EXPECT_EQ(s.flightPhase, FlightPhase::Landing);
    EXPECT_TRUE(flight->messages.empty());
    flight->step(plus(s.arrivalDate, 1));
    EXPECT_EQ(s.flightPhase, FlightPhase::Landed);
    // A later step while already landed must not repeat the message, so the list still holds a
    // single entry.
    flight->step(plus(s.arrivalDate, DateTime::TicksPerDay));
    EXPECT_EQ(flight->messages, std::vector<std::string>{"Spaceship has landed"});
    EXPECT_EQ(flight->parent()->gameObject().name, "Mars");
}

TEST(Flight, RunningTheClockBackUnlandsFliesAgainAndEndsBeforeLiftOff) {
    auto flight = launch("Earth", "Mars", "Nuclear Ferry", "landing");
    ASSERT_TRUE(flight);
    const Spaceship& s = flight->craft();
    flight->step(plus(s.arrivalDate, DateTime::TicksPerDay));
    ASSERT_EQ(s.flightPhase, FlightPhase::Landed);
    flight->step(plus(s.arrivalDate, -DateTime::TicksPerMinute));
    EXPECT_EQ(s.flightPhase, FlightPhase::Landing);
    EXPECT_GT(flight->altitude(), 0.0);
    // Back in flight, the model must hang directly under the universe's root again, or it would be
    // carried along by a body.
    EXPECT_EQ(s.spaceshipModelObject->transform().parent(),
              &Universe::observableUniverse->transform());
    flight->step(plus(s.arrivalDate, 1));
    EXPECT_EQ(s.flightPhase, FlightPhase::Landed);
    EXPECT_EQ(flight->messages.size(), 2u);  // landed again, told again

    // Ordered from latest to earliest, so the clock runs backwards through the whole loop. The
    // offsets are a day for the long phases and a second for the short climb, to land inside each
    // window.
    const DateTime back[] = {plus(s.captureDate, DateTime::TicksPerDay),
                             plus(s.transitDate, DateTime::TicksPerDay),
                             plus(s.launchDate, DateTime::TicksPerSecond),
                             plus(s.liftOffDate, DateTime::TicksPerSecond)};
    const FlightPhase expected[] = {FlightPhase::Capture, FlightPhase::Transit,
                                    FlightPhase::EnterOrbit, FlightPhase::LiftOff};
    for (int i = 0; i < 4; ++i) {
        flight->step(back[i]);
        EXPECT_EQ(s.flightPhase, expected[i]);
    }
    flight->step(plus(s.liftOffDate, -1));
    EXPECT_EQ(s.flightPhase, FlightPhase::NotFlying);
    EXPECT_FALSE(s.spaceshipFlying);
    // A follower is sent back to the pad's body.
    EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, s.originObject);
}

TEST(Fleet, HoldsAHundredRecordsAndKnowsBusyLaunchDates) {
    auto flight = launch("Earth", "Mars", "Nuclear Ferry", "orbit");
    ASSERT_TRUE(flight);
    SpaceshipList& fleet = *Universe::spaceshipList;
    const DateTime liftOff = flight->craft().liftOffDate;
    // Dates less than one second from a launch, on either side, are busy. One second is 10,000,000
    // ticks, and at exactly that distance the date is free again.
    EXPECT_TRUE(fleet.busyLaunchDate(plus(liftOff, 9'999'999)));
    EXPECT_TRUE(fleet.busyLaunchDate(plus(liftOff, -9'999'999)));
    EXPECT_FALSE(fleet.busyLaunchDate(plus(liftOff, 10'000'000)));
    EXPECT_FALSE(fleet.busyLaunchDate(plus(liftOff, -10'000'000)));
    // The same plan again lifts off at the same instant: refused, nothing launched.
    const SpaceshipManager::LaunchResult again = SpaceshipManager::launchSpaceship();
    EXPECT_FALSE(again);
    EXPECT_NE(again.refusal.find("Busy launch date"), std::string::npos);
    EXPECT_EQ(fleet.nSpaceships, 1);

    while (fleet.nSpaceships < SpaceshipList::MAX_SPACESHIPS) ASSERT_TRUE(fleet.launchSpaceship());
    // The loop repeated the same plan on the list itself and was not refused, so the busy-date
    // rule is applied by SpaceshipManager and not by the list. The list's own limit is its size.
    EXPECT_EQ(fleet.spaceshipCounter, 100);
    Spaceship* first = fleet.getSpaceship(0);
    EXPECT_EQ(fleet.launchSpaceship(), nullptr);
    EXPECT_EQ(fleet.nSpaceships, 100);
    EXPECT_EQ(fleet.getSpaceship(0), first);  // never removed or reordered
}

TEST(Fleet, AnEmptyFleetHasNoBusyDate) {
    Globals::resetForTests();
    SpaceshipList fleet;
    EXPECT_FALSE(fleet.busyLaunchDate(DateTime(1, DateTime::Kind::Utc)));
}

TEST(RealSatellites, FlyOnlyInsideTheirWindowsAndTheStationKeepsItsOrbit) {
    auto flight = launch("Earth", "Mars", "Nuclear Ferry", "orbit");
    ASSERT_TRUE(flight);
    Globals::config_satellites = true;
    SpaceshipList& fleet = *Universe::spaceshipList;
    fleet.launchArtificialSatellites();
    // The Mars mission plus six satellites.
    ASSERT_EQ(fleet.nSpaceships, 7);
    EXPECT_EQ(fleet.spaceshipCounter, 1);  // satellites are not launches
    flight->follow(Universe::earth);
    // Finds a craft by the name of its model object and gives null when there is none, hence the
    // assertion before either pointer is used.
    auto named = [&fleet](const std::string& name) -> Spaceship* {
        for (int i = 0; i < fleet.nSpaceships; ++i)
            if (fleet.getSpaceship(i)->spaceshipModelObject->name == name)
                return fleet.getSpaceship(i);
        return nullptr;
    };
    Spaceship* sputnik = named("Sputnik 1");
    Spaceship* iss = named("ISS");
    ASSERT_TRUE(sputnik && iss);

    struct Case {
        DateTime date;
        bool sputnikFlies, issFlies;
    };
    // The rows close in on the end of Sputnik's flight: active at 23:00 on 3 January 1958, gone
    // one second after midnight.
    const Case cases[] = {
        {*DateTime::fromCivil(1957, 10, 3, 0, 0, 0, 0, DateTime::Kind::Utc), false, false},
        {*DateTime::fromCivil(1957, 12, 1, 0, 0, 0, 0, DateTime::Kind::Utc), true, false},
        {*DateTime::fromCivil(1958, 1, 3, 23, 0, 0, 0, DateTime::Kind::Utc), true, false},
        {*DateTime::fromCivil(1958, 1, 4, 0, 0, 1, 0, DateTime::Kind::Utc), false, false},
        {*DateTime::fromCivil(2026, 6, 1, 0, 0, 0, 0, DateTime::Kind::Utc), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toIso8601());
        flight->step(c.date);
        EXPECT_EQ(sputnik->spaceshipModelObject->activeSelf(), c.sputnikFlies);
        EXPECT_EQ(iss->spaceshipModelObject->activeSelf(), c.issFlies);
    }

    // The station: 6,783 km from Earth's centre, round in about 92.7 minutes.
    const double period = iss->transitTrajectory.T;
    EXPECT_NEAR(period / 60, 92.7, 0.5);
    const DateTime t0 = *DateTime::fromCivil(2026, 6, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
    // Eight points about 695 s apart, set on the trajectory directly without moving the program's
    // clock. The radius cancels out of the comparison, so what is held to 1.5 km is the distance
    // from Earth's centre.
    for (int k = 0; k < 8; ++k) {
        iss->transitTrajectory.update(plus(t0, static_cast<int64_t>(period * 1e7 * k / 8)).ticks());
        const double altitude = glm::length(iss->transitTrajectory.currentPosition) - Universe::earth->radius;
        EXPECT_NEAR(altitude, 6'783'000 - Universe::earth->radius, 1'500);
    }
    iss->transitTrajectory.update(t0.ticks());
    const glm::dvec3 start = iss->transitTrajectory.currentPosition;
    iss->transitTrajectory.update(plus(t0, static_cast<int64_t>(period * 1e7)).ticks());
    // One full period later the station must be back where it began. At about 7.7 km/s, 1 km is
    // roughly 0.13 s of flight, so this also checks the period closely.
    EXPECT_LT(glm::length(iss->transitTrajectory.currentPosition - start), 1'000.0);

    // Following Sputnik past its end sends the camera home.
    flight->follow(sputnik->spaceshipObject);
    flight->step(*DateTime::fromCivil(1958, 2, 1, 0, 0, 0, 0, DateTime::Kind::Utc));
    EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, Universe::earth);
    Globals::config_satellites = false;
}

TEST(Flight, TheOnBoardClockRunsSlowAtCruiseBetweenTheStars) {
    auto flight = launch("Earth", "Proxima Centauri b", "Bussard Ramjet", "orbit");
    ASSERT_TRUE(flight);
    const Spaceship& s = flight->craft();
    const SpaceshipTrajectory& leg = s.transitTrajectory;
    ASSERT_TRUE(leg.isLinearTrajectory());
    // The middle of the leg is taken as cruise, away from the speeding up and slowing down at its
    // ends.
    const DateTime mid = plus(leg.startDate, (leg.endDate - leg.startDate) / 2);
    flight->step(mid);
    const int64_t onBoard = s.starshipElapsedTime;
    EXPECT_LT(onBoard, mid - leg.startDate);
    flight->step(plus(mid, DateTime::TicksPerDay * 30));
    // The rate comes from the time gained over 30 days of cruise. The total since departure would
    // mix in the slower start, when the two clocks nearly agree.
    const double rate = static_cast<double>(s.starshipElapsedTime - onBoard) /
                        static_cast<double>(DateTime::TicksPerDay * 30);
    EXPECT_LT(rate, 0.99);
    // Special relativity gives the rate as the square root of 1 - v²/c²: at 0.8 c the on-board
    // clock runs at 0.6 of the outside one.
    EXPECT_NEAR(rate, std::sqrt(1 - std::pow(leg.Vmax / 299792448.0, 2)), 0.01);
    // A factor above 1.5 needs a speed over about 0.745 c.
    EXPECT_GT(Globals::lorentzFactor, 1.5);  // the follower's clock is scaled too
}

TEST(FlyCommand, RefusesWhatTheDesignScreenRefusesAndReportsALandingOnMars) {
    Globals::resetForTests();
    std::ostringstream out, err;
    const int refused = CommandLine::run(
        {"fly", "--from", "Earth", "--to", "Mars", "--ship", "IXS Enterprise", "--date",
         "2026-06-01T00:00:00Z"},
        out, err);
    // A refused plan returns status 2 and gives its reason on the error stream.
    EXPECT_EQ(refused, 2);
    EXPECT_NE(err.str().find("only intended for interstellar travel"), std::string::npos);

    // Fresh streams keep the refusal's text out of the JSON that is parsed next.
    std::ostringstream json, err2;
    const int status = CommandLine::run(
        {"fly", "--from", "Earth", "--to", "Mars", "--ship", "Nuclear Ferry", "--mission",
         "landing", "--date", "2026-06-01T00:00:00Z", "--samples", "50", "--json"},
        json, err2);
    ASSERT_EQ(status, 0) << err2.str();
    const nlohmann::json f = nlohmann::json::parse(json.str());
    EXPECT_EQ(f["samples"].size(), 50u);
    std::vector<std::string> names;
    for (const auto& p : f["phases"]) names.push_back(p["phase"]);
    // The extra parentheses are needed: without them the macro would split the braced list at its
    // commas.
    EXPECT_EQ(names, (std::vector<std::string>{"LiftOff", "EnterOrbit", "Transit", "Capture",
                                               "Landing", "Landed"}));
    EXPECT_EQ(f["phases"].back()["parent"], "Mars");
    EXPECT_EQ(f["messages"], nlohmann::json::array({"Spaceship has landed"}));
    // The samples must run on to the touchdown, since the last one is at ground level.
    EXPECT_NEAR(f["samples"].back()["altitude"].get<double>(), 0.0, 1.0);
    EXPECT_TRUE(f["starshipTime"].is_null());
}
