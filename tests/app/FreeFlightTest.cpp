// A spacecraft flown by hand on the real catalogue: a coasting orbit keeps its energy and
// period for a thousand orbits at high time scales; the velocity is handed over between
// spheres of influence both ways; touching a surface below 10 m/s lands and at 10 m/s
// crashes; each steering mode points where its name says and the engine pushes along the
// nose within its budget; the warp drive ramps through its states.

#include "FreeFlightFixture.h"

#include "Buttons/EngineButtons.h"
#include "Interface/SpaceshipsStatusTexts.h"
#include "SpaceObjects/FreeFlightSteering.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "Utils.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double G = 6.67384e-11;

double energy(const Spaceship& s, double mu) {
    const glm::dvec3 r = s.freeFlightPosition(), v = s.freeFlightVelocity();
    return glm::dot(v, v) / 2 - mu / glm::length(r);
}

class FreeFlight : public FreeFlightFixture {};

TEST_F(FreeFlight, AFreshFlightIsNearlyCircularAndCoastsAfterItsFirstStep) {
    SpaceObject& earth = *body("Earth");
    Spaceship& s = launch(SpaceshipModelType::STS);
    const double r = glm::length(s.freeFlightPosition());
    EXPECT_NEAR(r, 2.5 * earth.radius, 0.01 * earth.radius) << "where the camera was";
    const double circular = std::sqrt(G * earth.mass / r);
    EXPECT_NEAR(glm::length(s.freeFlightVelocity()) / circular, 1.0001, 1e-6);
    EXPECT_EQ(s.freeFlightLockedDirection, FreeFlightDirection::CounterClockwise);
    EXPECT_EQ(Universe::spaceCameraComponent->targetComponent, s.spaceshipObject);

    frame(1.0 / 60);
    EXPECT_FALSE(s.inStableTrajectory) << "the first step fits the orbit";
    EXPECT_NEAR(s.spaceshipObject->eccentricity, 2e-4, 5e-5);
    frame(1.0 / 60);
    EXPECT_TRUE(s.inStableTrajectory);
    EXPECT_GT(s.periapsisDate, Globals::date);
    EXPECT_GT(s.apoapsisDate, Globals::date);
}

TEST_F(FreeFlight, WithTheClockStoppedNothingMovesAndNoTargetDistanceIsKept) {
    Spaceship& s = launch(SpaceshipModelType::STS);
    frame(1.0);
    frame(1.0);
    const glm::dvec3 before = s.freeFlightPosition();
    s.distanceAtPeriapsis = 5;
    frame(0);
    EXPECT_EQ(s.freeFlightPosition(), before);
    EXPECT_EQ(s.distanceAtPeriapsis, 4.4e26f);
    EXPECT_EQ(s.distanceAtApoapsis, 4.4e26f);
}

// Half an hour a frame at 100,000 times real time and 60 frames a second: 12,000 frames for
// a thousand orbits of an 5.6-hour orbit.
TEST_F(FreeFlight, ACoastingOrbitKeepsItsEnergyAndPeriodOverAThousandOrbits) {
    SpaceObject& earth = *body("Earth");
    Spaceship& s = launch(SpaceshipModelType::STS);
    Globals::timeScale = 100000;
    frame(1.0 / 60);
    frame(1.0 / 60);
    ASSERT_TRUE(s.inStableTrajectory);
    const double mu = G * earth.mass;
    const double e0 = energy(s, mu);
    const glm::dvec3 p0 = s.freeFlightPosition();
    const int64_t periodMs = s.spaceshipObject->translationPeriodMilliseconds;
    const double period = static_cast<double>(periodMs) / 1000;
    const DateTime start = Globals::date;

    const double step = 100000.0 / 60;
    const double total = 1000 * period;
    double worst = 0;  // the largest energy error seen at any frame on the way
    for (double t = 0; t + step < total; t += step) {
        frame(step);
        worst = std::max(worst, std::abs(energy(s, mu) - e0) / std::abs(e0));
    }
    // The rest of the way to exactly a thousand periods.
    const double left = static_cast<double>(start.ticks() + periodMs * 1000 * 10000 -
                                            Globals::date.ticks()) * 1e-7;
    frame(left);
    ASSERT_TRUE(s.inStableTrajectory);
    ASSERT_EQ(s.getParent(), &earth);

    const double drift = std::abs(energy(s, mu) - e0) / std::abs(e0);
    const double miss = glm::length(s.freeFlightPosition() - p0);
    const double periodDrift =
        std::abs(static_cast<double>(s.spaceshipObject->translationPeriodMilliseconds - periodMs));
    std::printf("energy drift over 1000 orbits: %.3g at the end, at most %.3g on the way "
                "(relative); back at the start within %.3g m; period changed by %.0f ms of "
                "%.0f s\n",
                drift, worst, miss, periodDrift, period);
    EXPECT_LT(drift, 1e-6);
    EXPECT_LT(worst, 1e-6);
    EXPECT_LT(miss, 1000.0) << "after exactly a thousand periods the craft is where it began";
    EXPECT_EQ(periodDrift, 0);
}

TEST_F(FreeFlight, LeavingEarthAddsEarthsVelocityAndEnteringTheMoonTakesTheMoonsOff) {
    SpaceObject& earth = *body("Earth");
    SpaceObject& moon = *body("Moon");
    SpaceObject& sun = *body("Sun");
    Spaceship& s = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);

    // Just outside Earth's Hill sphere, flying away at 3 km/s.
    const glm::dvec3 out(1.001 * earth.realHillSphereRadius, 0, 0);
    const glm::dvec3 v(3000, 0, 500);
    place(s, earth, out, v);
    const glm::dvec3 earthVelocity = earth.calculateOrbitalSpeed();
    const glm::dvec3 shouldBeAt = out + localOf(earth) - localOf(sun);
    frame(1e-7);
    ASSERT_EQ(s.getParent(), &sun);
    EXPECT_LT(glm::length(s.freeFlightVelocity() - (v + earthVelocity)), 1e-3)
        << "the heliocentric velocity is Earth's plus the ship's";
    EXPECT_LT(glm::length(s.freeFlightPosition() - shouldBeAt), 2e4)
        << "the same place, now from the Sun (single-precision body positions)";

    // Back in Earth's frame, inside 0.9 of the Moon's Hill sphere.
    lookAt(earth);
    Spaceship& t = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);
    const glm::dvec3 nearMoon =
        localOf(moon) - localOf(earth) + glm::dvec3(0.5 * moon.realHillSphereRadius, 0, 0);
    const glm::dvec3 w(200, 1000, -300);
    place(t, earth, nearMoon, w);
    const glm::dvec3 moonVelocity = moon.calculateOrbitalSpeed();
    frame(1e-7);
    ASSERT_EQ(t.getParent(), &moon);
    EXPECT_LT(glm::length(t.freeFlightVelocity() - (w - moonVelocity)), 1e-3)
        << "the Moon's own motion is taken off";
    EXPECT_NEAR(glm::length(t.freeFlightPosition()), 0.5 * moon.realHillSphereRadius, 2e3);
}

struct TouchDown {
    const char* name;
    double speed;  // m/s, along the surface
    bool lands;
    const char* message;
};

class FreeFlightTouchDown : public FreeFlightFixture,
                            public ::testing::WithParamInterface<TouchDown> {};

TEST_P(FreeFlightTouchDown, TouchingTheMoonBelowTenMetresPerSecondLandsOtherwiseCrashes) {
    const TouchDown& c = GetParam();
    SpaceObject& moon = *body("Moon");
    lookAt(moon);
    Spaceship& s = launch(SpaceshipModelType::STS);
    frame(1e-3);
    Globals::newMessage = false;
    const glm::dvec3 at(0, 0, 0.9999 * moon.radius);
    place(s, moon, at, glm::dvec3(c.speed, 0, 0));
    frame(1e-7);
    EXPECT_FALSE(s.spaceshipFlying);
    EXPECT_EQ(s.spaceshipLanded, c.lands);
    EXPECT_TRUE(Globals::newMessage);
    EXPECT_EQ(Globals::newMessageText, c.message);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Off);
    EXPECT_EQ(Globals::engineAcceleration, 0);
    const SpaceObject* target = Universe::spaceCameraComponent->targetComponent;
    if (c.lands) {
        EXPECT_EQ(s.flightPhase, FlightPhase::Landed);
        EXPECT_EQ(target, s.spaceshipObject) << "the camera stays with the landed craft";
        EXPECT_TRUE(s.spaceshipModelObject->transform().isChildOf(moon.surfaceObject->transform()));
        // The surface turns; the craft turns with it and stays on the ground.
        frame(3600);
        const double rootScale = Universe::observableUniverse->transform().lossyScale().x;
        const double fromCentre = glm::length(glm::dvec3(s.spaceshipModelObject->transform().position()) -
                                              glm::dvec3(moon.transform().position())) /
                                  rootScale;
        EXPECT_NEAR(fromCentre, 0.9999 * moon.radius, 0.001 * moon.radius);
    } else {
        EXPECT_FALSE(s.spaceshipModelObject->activeSelf());
        EXPECT_EQ(target, &moon) << "the camera goes to the body";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FreeFlightTouchDown,
    ::testing::Values(TouchDown{"lands", 9.9, true, "Spaceship has landed"},
                      TouchDown{"crashes", 10.0, false, "Spaceship has crashed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Mode {
    FreeFlightDirection mode;
    const char* name;
};

class FreeFlightSteeringModes : public FreeFlightFixture,
                                public ::testing::WithParamInterface<Mode> {};

// Around Earth at (r, 0, 0) with a velocity that is neither circular nor in the equator, the
// target the Moon: each mode's heading is checked against its own definition.
TEST_P(FreeFlightSteeringModes, EachModePointsTheNoseWhereItsNameSays) {
    const FreeFlightDirection mode = GetParam().mode;
    SpaceObject& earth = *body("Earth");
    SpaceObject& moon = *body("Moon");
    Spaceship& s = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);
    const glm::dvec3 r(2 * earth.radius, 0, 0);
    const glm::dvec3 v(300, 2000, -6000);  // mostly counter-clockwise (towards −z? see below)
    place(s, earth, r, v);
    s.destinationObject = &moon;
    s.freeFlightLockedDirection = mode;
    const glm::vec3 before(0.6f, 0.0f, 0.8f);
    s.noseDirection = before;
    Globals::timeScale = 1000;  // turns all the way in one frame
    frame(1e-3);

    const glm::dvec3 nose(s.noseDirection);
    const glm::dvec3 vh = glm::normalize(v), rh = glm::normalize(r);
    const glm::dvec3 n = glm::normalize(glm::cross(rh, vh));
    const glm::dvec3 craftAt = localOf(earth) + s.freeFlightPosition();
    const glm::dvec3 toMoon = glm::normalize(localOf(moon) - craftAt);
    // Counter-clockwise about the up axis: on the +x axis that is the way r̂ × ŷ points,
    // the direction a fresh free flight starts in.
    const glm::dvec3 ccwTangent = glm::normalize(glm::cross(n.y < 0 ? n : -n, rh));
    const SpaceCamera& cam = *Universe::spaceCameraComponent;
    const glm::dvec3 look = glm::normalize(glm::dvec3(s.spaceshipModelObject->transform().position()) -
                                           glm::dvec3(cam.getCameraPosition()));
    glm::dvec3 expected(0.0);
    switch (mode) {
        case FreeFlightDirection::Forward: expected = vh; break;
        case FreeFlightDirection::Backward: expected = -vh; break;
        case FreeFlightDirection::Normal: expected = n; break;
        case FreeFlightDirection::Antinormal: expected = -n; break;
        case FreeFlightDirection::Inward: expected = toMoon; break;
        case FreeFlightDirection::Outward: expected = -toMoon; break;
        case FreeFlightDirection::CounterClockwise: expected = ccwTangent; break;
        case FreeFlightDirection::Clockwise: expected = -ccwTangent; break;
        case FreeFlightDirection::Locked: expected = glm::dvec3(before); break;
        case FreeFlightDirection::Unlocked: expected = look; break;
        default: FAIL();
    }
    EXPECT_GT(glm::dot(nose, expected), 0.9999) << GetParam().name;
    if (mode == FreeFlightDirection::CounterClockwise) {
        EXPECT_GT(glm::dot(expected, glm::cross(rh, glm::dvec3(0, 1, 0))), 0.9)
            << "the sense of a fresh flight's orbit";
        EXPECT_NEAR(glm::dot(expected, rh), 0, 1e-9) << "tangential";
    }
    // The model flies nose first: its forward axis is the nose.
    const glm::dvec3 forward(s.spaceshipModelObject->transform().localRotation() *
                             glm::vec3(0, 0, 1));
    EXPECT_GT(glm::dot(forward, nose), 0.9999);
}

INSTANTIATE_TEST_SUITE_P(
    All, FreeFlightSteeringModes,
    ::testing::Values(Mode{FreeFlightDirection::Unlocked, "Unlocked"},
                      Mode{FreeFlightDirection::Locked, "Locked"},
                      Mode{FreeFlightDirection::CounterClockwise, "CounterClockwise"},
                      Mode{FreeFlightDirection::Clockwise, "Clockwise"},
                      Mode{FreeFlightDirection::Forward, "Forward"},
                      Mode{FreeFlightDirection::Backward, "Backward"},
                      Mode{FreeFlightDirection::Inward, "Inward"},
                      Mode{FreeFlightDirection::Outward, "Outward"},
                      Mode{FreeFlightDirection::Normal, "Normal"},
                      Mode{FreeFlightDirection::Antinormal, "Antinormal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeFlight, TheNoseTurnsGraduallyAtLowTimeScales) {
    Spaceship& s = launch(SpaceshipModelType::STS);
    frame(1e-3);
    s.freeFlightLockedDirection = FreeFlightDirection::Forward;
    s.noseDirection = -glm::vec3(glm::normalize(s.freeFlightVelocity()));
    Globals::timeScale = 1;
    Globals::fps = 60;
    frame(1.0 / 60);
    const double angle = std::acos(glm::dot(glm::dvec3(s.noseDirection),
                                            glm::normalize(s.freeFlightVelocity())));
    EXPECT_NEAR(angle, 3.14159265 * (1 - 1.0 / 60), 0.01) << "a sixtieth of the way a frame";
}

TEST_F(FreeFlight, ABurnPushesAlongTheNoseAndRefitsTheOrbit) {
    Spaceship& s = launch(SpaceshipModelType::STS);
    frame(1e-3);
    frame(1e-3);
    s.freeFlightLockedDirection = FreeFlightDirection::Forward;
    Globals::timeScale = 1000;
    frame(1e-3);
    const double before = glm::length(s.freeFlightVelocity());
    const double apoBefore = s.semiLatusRectum / (1 - s.spaceshipObject->eccentricity);
    Globals::engineAcceleration = 2;
    frame(10);  // 10 s at 2 g: 196 m/s prograde
    Globals::engineAcceleration = 0;
    EXPECT_NEAR(s.usedDeltaV, 2 * 9.80665 * 10, 1e-3);
    EXPECT_NEAR(glm::length(s.freeFlightVelocity()) - before, 196.1, 2.0);
    EXPECT_FALSE(s.inStableTrajectory);
    EXPECT_GT(s.semiLatusRectum / (1 - s.spaceshipObject->eccentricity), apoBefore * 1.05)
        << "a prograde burn raises the apoapsis";
    frame(1);
    EXPECT_TRUE(s.inStableTrajectory) << "coasting again once the engine is off";
}

TEST_F(FreeFlight, ABurnAtAHighTimeScaleLeavesTheOrbitOfTheSameBurnInRealTime) {
    // The same prograde burn, once in frames of a second and once in a single frame of a
    // high time scale: the orbits it leaves must agree.
    auto burn = [&](int frames) {
        lookAt(*body("Earth"));
        Spaceship& s = launch(SpaceshipModelType::STS);
        frame(1e-3);
        frame(1e-3);
        s.freeFlightLockedDirection = FreeFlightDirection::Forward;
        Globals::timeScale = 1000;
        Globals::engineAcceleration = 0.5;
        for (int i = 0; i < frames; ++i) frame(400.0 / frames);
        Globals::engineAcceleration = 0;
        frame(1e-3);
        struct {
            double semiLatusRectum, eccentricity, usedDeltaV;
        } orbit{s.semiLatusRectum, s.spaceshipObject->eccentricity, s.usedDeltaV};
        return orbit;
    };
    const auto fine = burn(400);
    const auto coarse = burn(1);
    EXPECT_NEAR(coarse.usedDeltaV, fine.usedDeltaV, 1e-3 * fine.usedDeltaV);
    EXPECT_NEAR(coarse.semiLatusRectum, fine.semiLatusRectum, 2e-3 * fine.semiLatusRectum);
    EXPECT_NEAR(coarse.eccentricity, fine.eccentricity, 5e-3);
}

struct Budget {
    SpaceshipModelType model;
    const char* name;
    bool limited;
};

class FreeFlightBudget : public FreeFlightFixture, public ::testing::WithParamInterface<Budget> {};

TEST_P(FreeFlightBudget, BurningPastTheBudgetDeliversWhatIsLeftAndStopsTheEngine) {
    const Budget& c = GetParam();
    Spaceship& s = launch(c.model);
    frame(1e-3);
    // Between the stars, where no gravity adds to the burn.
    place(s, *body("Sun")->parentSpaceObject, glm::dvec3(2e15, 0, 0), glm::dvec3(1000, 0, 0));
    s.freeFlightLockedDirection = FreeFlightDirection::Locked;
    s.usedDeltaV = s.MaxDeltaV - 5;
    const glm::dvec3 v0 = s.freeFlightVelocity();
    Globals::engineAcceleration = 1;
    frame(1.0);  // asks for 9.8 m/s, 5 m/s are left
    const double delivered = glm::length(s.freeFlightVelocity() - v0);
    if (c.limited) {
        EXPECT_NEAR(delivered, 5, 0.05);
        EXPECT_EQ(s.usedDeltaV, s.MaxDeltaV);
        EXPECT_EQ(Globals::engineAcceleration, 0) << "fuel spent";
        EXPECT_FALSE(EngineButtons::engineUsable(&s));
    } else {
        EXPECT_NEAR(delivered, 9.80665, 0.05);
        EXPECT_EQ(Globals::engineAcceleration, 1) << "the ramjet never runs dry";
        EXPECT_TRUE(EngineButtons::engineUsable(&s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, FreeFlightBudget,
    ::testing::Values(Budget{SpaceshipModelType::STS, "Shuttle", true},
                      Budget{SpaceshipModelType::WarpShip, "WarpShip", true},
                      Budget{SpaceshipModelType::BussardRamjet, "Ramjet", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeFlight, TheRamjetIsCappedAtNinetyNinePercentOfLightAndItsClockRunsSlow) {
    SpaceObject& sun = *body("Sun");
    Spaceship& s = launch(SpaceshipModelType::BussardRamjet);
    frame(1e-3);
    // Between the stars, already very fast.
    place(s, *sun.parentSpaceObject, glm::dvec3(2e15, 0, 0), glm::dvec3(296790000, 0, 0));
    s.freeFlightLockedDirection = FreeFlightDirection::Forward;
    Globals::timeScale = 1000;
    Globals::engineAcceleration = 10;
    // Ten minutes at 10 g ask for far more than the 4.4 km/s left below the cap, even with
    // each step's push divided by the γ reached.
    frame(600);
    EXPECT_FLOAT_EQ(s.vMag, 296794528.0f);
    const double gamma = 1 / std::sqrt(1 - 0.99 * 0.99);
    EXPECT_NEAR(s.lorentzFactor, gamma, 0.01);
    EXPECT_NEAR(Globals::lorentzFactor, gamma, 0.01);
    EXPECT_NEAR(Globals::lengthContraction, 1 - 1 / gamma, 1e-3);
    const DateTime shipBefore = s.spaceshipDate;
    frame(60);
    const double shipSeconds = static_cast<double>(s.spaceshipDate - shipBefore) * 1e-7;
    EXPECT_NEAR(shipSeconds, 60 / gamma, 0.01) << "the on-board clock runs slow by γ";
}

TEST_F(FreeFlight, TheNextApsidesAreWhenTheOrbitSaysAndTheMoonDistanceAtApoapsis) {
    SpaceObject& earth = *body("Earth");
    SpaceObject& moon = *body("Moon");
    Spaceship& s = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);
    // At periapsis of an ellipse reaching out towards the Moon's distance.
    const double r = 2 * earth.radius, ra = 3e8;
    const double mu = G * earth.mass, a = (r + ra) / 2;
    const double vp = std::sqrt(mu * (2 / r - 1 / a));
    place(s, earth, glm::dvec3(r, 0, 0), glm::dvec3(0, 0, vp));
    s.destinationObject = &moon;
    frame(1e-3);
    frame(1e-3);
    ASSERT_TRUE(s.inStableTrajectory);
    const double period = 2 * 3.14159265358979 * std::sqrt(a * a * a / mu);
    EXPECT_NEAR(static_cast<double>(s.periapsisDate - Globals::date) * 1e-7, period, 60)
        << "just past periapsis: the next one is a period away";
    EXPECT_NEAR(static_cast<double>(s.apoapsisDate - Globals::date) * 1e-7, period / 2, 60);
    // The Moon orbits farther out than the craft: the distance is taken at apoapsis.
    EXPECT_EQ(s.distanceAtPeriapsis, 4.4e26f);
    ASSERT_LT(s.distanceAtApoapsis, 4.4e26f);
    const DateTime atApo = s.apoapsisDate;
    const double expected = glm::length(s.spaceshipObject->calculatePosition(atApo) -
                                        moon.calculatePosition(atApo));
    EXPECT_NEAR(s.distanceAtApoapsis, expected, 1e-3 * expected);
    EXPECT_NEAR(glm::length(s.spaceshipObject->calculatePosition(atApo)), ra, 1e-3 * ra)
        << "the craft is at its apoapsis then";
}

// --- To the Moon by the transfer window ---

TEST_F(FreeFlight, BurningProgradeInTheTransferWindowReachesTheMoon) {
    // As a user flies it: a ferry round Earth, the Moon as its target; the panel says when to
    // burn; a 1 g prograde burn then, stopped when the distance at apoapsis stops falling;
    // the coast out ends in the Moon's sphere of influence.
    SpaceObject& earth = *body("Earth");
    SpaceObject& moon = *body("Moon");
    Spaceship& s = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);
    frame(1e-3);
    s.destinationObject = &moon;
    Globals::timeScale = 1;
    Globals::fps = 60;
    frame(1.0);
    ASSERT_TRUE(s.inStableTrajectory);
    ASSERT_LT(s.transferBurnDate, DateTime::maxValue());
    EXPECT_LT(s.transferMiss, 0.25 * 0.9 * moon.realHillSphereRadius)
        << "the window found passes well inside the Moon's reach";
    EXPECT_NE(SpaceshipsStatusTexts::transferLine(s).find("Transfer burn in "), std::string::npos)
        << SpaceshipsStatusTexts::transferLine(s);

    // Coast to the window, without stepping over its start.
    for (int i = 0; i < 100000; ++i) {
        const double until = static_cast<double>(s.transferBurnDate - Globals::date) * 1e-7;
        if (until <= Spaceship::TransferBurnLead) break;
        frame(std::min(600.0, until - Spaceship::TransferBurnLead + 1));
    }
    EXPECT_EQ(SpaceshipsStatusTexts::transferLine(s), "\n<color=green>Burn prograde now</color>");

    // Turn prograde, then burn.
    s.freeFlightLockedDirection = FreeFlightDirection::Forward;
    for (int i = 0; i < 120; ++i) frame(1.0 / 60);
    Globals::engineAcceleration = 1;
    float best = 4.4e26f;
    for (int i = 0; i < 2000; ++i) {
        frame(0.25);
        const float apo = s.distanceAtApoapsis;
        if (apo < 4.4e26f && apo > best && best < 1e8f) break;
        best = std::min(best, apo);
    }
    Globals::engineAcceleration = 0;
    EXPECT_LT(best, 0.9 * moon.realHillSphereRadius) << "the burn aims the apoapsis at the Moon";
    EXPECT_LT(s.usedDeltaV, 2500);

    // The coast, at a high time scale: in the Moon's sphere within six days.
    Globals::timeScale = 10000;
    for (int i = 0; i < 6 * 86400 / 60 && s.getParent() == &earth; ++i) frame(60);
    EXPECT_EQ(s.getParent(), &moon) << "still round " << s.getParent()->gameObject().name;
    EXPECT_EQ(s.destinationObject, &moon);
}

TEST_F(FreeFlight, ThereIsNoTransferWindowButOutwardsToABodyOfTheSameParent) {
    // Earth itself, Mars (round the Sun, not Earth) and the Moon from an orbit already
    // reaching past it give no window.
    SpaceObject& earth = *body("Earth");
    SpaceObject& moon = *body("Moon");
    Spaceship& s = launch(SpaceshipModelType::NuclearFerry);
    frame(1e-3);
    frame(1e-3);
    for (SpaceObject* aim : {&earth, body("Mars")}) {
        s.destinationObject = aim;
        frame(1.0);
        EXPECT_EQ(s.transferBurnDate, DateTime::maxValue()) << aim->gameObject().name;
        EXPECT_EQ(SpaceshipsStatusTexts::transferLine(s), "") << aim->gameObject().name;
    }
    const double r = 5e8, mu = G * earth.mass;
    place(s, earth, glm::dvec3(r, 0, 0), glm::dvec3(0, 0, std::sqrt(mu / r)));
    s.destinationObject = &moon;
    frame(1.0);
    frame(1.0);
    ASSERT_TRUE(s.inStableTrajectory);
    EXPECT_EQ(s.transferBurnDate, DateTime::maxValue());
    EXPECT_EQ(SpaceshipsStatusTexts::transferLine(s), "");
}

// --- The warp drive ---

class FreeFlightWarp : public FreeFlightFixture {
protected:
    Spaceship& warpShip() {
        // Well away from any planet, around the Sun.
        SpaceObject& sun = *body("Sun");
        Spaceship& s = launch(SpaceshipModelType::WarpShip);
        frame(1e-3);
        place(s, sun, glm::dvec3(0, 3e11, 0), glm::dvec3(0, 0, 0));
        s.noseDirection = glm::vec3(0, 1, 0);  // away from the Sun, out of the planets' plane
        Globals::selectedWarpFactor = 1;
        Globals::selectedWarpSpeed = 2.9979244e9f;  // 10 c
        return s;
    }
};

TEST_F(FreeFlightWarp, TheWarpRampsUpToItsSpeedHoldsAndRampsDownToOff) {
    Spaceship& s = warpShip();
    const double W = Globals::selectedWarpSpeed;
    const double ramp = std::log(W);  // about 21.8 s
    ASSERT_NEAR(ramp, 21.82, 0.01);
    SpaceshipManager::SwitchWarpEngine();
    ASSERT_EQ(Globals::warpState, WarpState::Warp_Starting);

    frame(10);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Starting);
    EXPECT_NEAR(s.vMag / std::exp(10.0), 1, 1e-4) << "e^s from 1 m/s";
    EXPECT_NEAR(Globals::spaceshipSpeed / std::exp(10.0), 1, 1e-4);
    EXPECT_EQ(Globals::lorentzFactor, 1) << "warp speed has no relativistic effects";
    EXPECT_EQ(Globals::engineAcceleration, 0);
    frame(12);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_On);
    EXPECT_FLOAT_EQ(s.vMag, static_cast<float>(W));
    const glm::dvec3 before = s.freeFlightPosition();
    frame(5);
    EXPECT_NEAR(glm::length(s.freeFlightPosition() - before) / (5 * W), 1, 1e-6)
        << "along the nose at the warp speed";
    EXPECT_GT(glm::dot(glm::normalize(s.freeFlightPosition() - before), glm::dvec3(0, 1, 0)),
              0.9999);
    EXPECT_EQ(s.freeFlightLockedDirection, FreeFlightDirection::Locked);

    SpaceshipManager::SwitchWarpEngine();
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Stopping);
    frame(1e-4);
    EXPECT_NEAR(s.vMag / W, 1, 1e-3) << "the way down starts from the warp speed";
    frame(ramp - 0.5);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Stopping);
    frame(3);
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Off);
    EXPECT_EQ(s.vMag, 0);
}

TEST_F(FreeFlightWarp, ReversingTheRampCarriesOnFromTheSpeedReached) {
    Spaceship& s = warpShip();
    SpaceshipManager::SwitchWarpEngine();
    frame(8);
    const float reached = s.vMag;
    SpaceshipManager::SwitchWarpEngine();  // stop half-way up
    ASSERT_EQ(Globals::warpState, WarpState::Warp_Stopping);
    frame(1e-4);
    EXPECT_NEAR(s.vMag / reached, 1, 1e-3) << "no jump";
    frame(2);
    EXPECT_NEAR(s.vMag / reached, std::exp(-2.0), 1e-3);
    SpaceshipManager::SwitchWarpEngine();  // and up again
    ASSERT_EQ(Globals::warpState, WarpState::Warp_Starting);
    frame(1e-4);
    EXPECT_NEAR(s.vMag / (reached * std::exp(-2.0)), 1, 1e-3);
}

TEST_F(FreeFlightWarp, AWarpIntoAPlanetCrashesAtAnySpeed) {
    SpaceObject& earth = *body("Earth");
    Spaceship& s = launch(SpaceshipModelType::WarpShip);
    frame(1e-3);
    place(s, earth, glm::dvec3(0, 0, 0.999 * earth.radius), glm::dvec3(0.0));
    s.noseDirection = glm::vec3(0, 0, 1);
    SpaceshipManager::SwitchWarpEngine();
    Globals::newMessage = false;
    frame(1e-3);  // creeping at about 1 m/s
    EXPECT_FALSE(s.spaceshipFlying);
    EXPECT_FALSE(s.spaceshipLanded);
    EXPECT_EQ(Globals::newMessageText, "Spaceship has crashed");
    EXPECT_EQ(Globals::warpState, WarpState::Warp_Off);
}

TEST_F(FreeFlightWarp, TheEscapeSpeedShownIsOfTheBodyTheWarpPasses) {
    // Started round Earth, the drive carries the craft out into the Sun's sphere: the panel's
    // escape speed is the Sun's there, not Earth's where the flight began.
    SpaceObject& sun = *body("Sun");
    lookAt(*body("Earth"));
    Spaceship& s = launch(SpaceshipModelType::WarpShip);
    frame(1e-3);
    const double atEarth = s.escapeVelocity;
    s.noseDirection = glm::vec3(glm::normalize(s.freeFlightPosition()));  // away from Earth
    Globals::selectedWarpFactor = 1;
    Globals::selectedWarpSpeed = 2.9979244e9f;
    SpaceshipManager::SwitchWarpEngine();
    for (int i = 0; i < 200 && s.getParent() != &sun; ++i) frame(1);
    ASSERT_EQ(s.getParent(), &sun);
    frame(1);
    const double d = s.distanceFromParent;
    EXPECT_NEAR(s.escapeVelocity, std::sqrt(2 * G * sun.mass / d), 1e-3 * s.escapeVelocity);
    EXPECT_NE(s.escapeVelocity, atEarth);
}

TEST_F(FreeFlightWarp, AWarpShipLeavesTheSolarSystemForAlphaCentauri) {
    SpaceObject* alpha = body("Alpha Centauri");
    ASSERT_NE(alpha, nullptr);
    Spaceship& s = warpShip();
    SpaceObject& sun = *body("Sun");
    const glm::dvec3 towards = glm::normalize(localOf(*alpha) - localOf(sun));
    s.noseDirection = glm::vec3(towards);
    Globals::selectedWarpFactor = 4;
    Globals::selectedWarpSpeed = 2.9979244e12f;  // 10,000 c: 4.37 ly in under four hours
    SpaceshipManager::SwitchWarpEngine();
    // Proxima, on the way, may take the craft first; Alpha Centauri's own system then does.
    bool left = false;
    for (int i = 0; i < 400 && s.getParent()->solarSystemIndex() != alpha->solarSystemIndex();
         ++i) {
        frame(120);
        left = left || s.getParent()->solarSystemIndex() != 0;
    }
    EXPECT_TRUE(left) << "the craft left the Solar System";
    EXPECT_EQ(s.getParent()->solarSystemIndex(), alpha->solarSystemIndex());
    EXPECT_TRUE(s.spaceshipFlying);
}

}  // namespace
