// The staged model in flight, in the assembled program: pieces shown and separating by the
// flight's date, put back exactly when the clock runs backwards; engine flames burning only
// inside their burn windows.

#include "MissionDesignFixture.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceshipManager.h"
#include "app/cli/PlanCommand.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/ThrusterFlame.h"

#include <gtest/gtest.h>

namespace {

class StagedFlight : public MissionDesignFixture {
protected:
    // A machine without a sound device: voices start and stop as on a loudspeaker, silently.
    void SetUp() override {
        services.audio = &audio;
        services.audioClips = &clips;
        MissionDesignFixture::SetUp();
    }
    NullAudioDevice audio;
    AudioLibrary clips{8000, 2.0};
    Spaceship* launch(const char* ship, const char* to, const char* mission,
                      const char* date = "2026-06-01T00:00:00Z") {
        PlanCommand::Options o;
        o.from = "Earth";
        o.to = to;
        o.ship = ship;
        o.mission = mission;
        o.date = date;
        int status = 0;
        std::string error;
        EXPECT_TRUE(PlanCommand::designInLoadedUniverse(o, Universe::spaceCameraComponent, &status, &error))
            << error;
        const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
        EXPECT_TRUE(launched) << launched.refusal;
        return launched.spaceship;
    }
    /// Runs a frame at that date (the clock's own step is a sixtieth of a second).
    void at(DateTime date) {
        Globals::date = date;
        Globals::timeMs = date.ticks() / DateTime::TicksPerMillisecond;
        step();
    }
    static DateTime plus(DateTime d, double seconds) { return d.addSeconds(seconds); }
    static bool shown(const GameObject* o) { return o && o->activeSelf(); }
    static glm::vec3 offset(const GameObject* o) {
        return o->transform().localPosition() -
               o->getComponent<SpaceshipComponent>()->GetInitialPosition();
    }
    static float throttle(const SpaceshipComponent* c) {
        return c && !c->thrusters.empty() ? c->thrusters.front()->throttle : -1.0f;
    }
};

}  // namespace

TEST_F(StagedFlight, PiecesSeparateByTheDateAndComeBackWhenTimeRunsBackwards) {
    Spaceship* craft = launch("Nuclear Ferry", "Mars", "landing");
    ASSERT_NE(craft, nullptr);
    ASSERT_NE(craft->spaceshipAnimation, nullptr);
    const SpaceshipAnimation& m = *craft->spaceshipAnimation;
    ASSERT_NE(m.boosterRockets[0], nullptr);
    ASSERT_NE(m.fairing[0], nullptr);
    const DateTime separation = craft->liftOffTrajectory.stopAccelerationV1;
    const double hide = 0.6 * (craft->liftOffTrajectory.endDate - separation) * 1e-7;
    ASSERT_GT(hide, 10.0);

    // Before lift-off nothing of the model shows.
    at(plus(craft->liftOffDate, -60));
    EXPECT_EQ(craft->flightPhase, FlightPhase::NotFlying);
    EXPECT_FALSE(shown(m.boosterRockets[0]));
    EXPECT_FALSE(shown(m.landerModule));

    // On the way up, whole.
    at(plus(separation, -5));
    ASSERT_EQ(craft->flightPhase, FlightPhase::LiftOff);
    for (GameObject* b : m.boosterRockets) {
        EXPECT_TRUE(shown(b));
        EXPECT_EQ(offset(b), glm::vec3(0.0f));
    }
    EXPECT_TRUE(shown(m.fairing[0]));
    EXPECT_TRUE(shown(m.landerModule));
    // Spacecraft hidden by the user: every group, whatever the phase.
    Globals::hideSpaceships = true;
    at(plus(separation, -5));
    for (GameObject* piece : {m.boosterRockets[0], m.fairing[0], m.launcherModules[0],
                              m.spaceshipModules[0], m.landerModule})
        EXPECT_FALSE(shown(piece)) << piece->name;
    Globals::hideSpaceships = false;

    // The boosters fall away outwards and back, each to its own side, then vanish.
    at(plus(separation, 8));
    EXPECT_TRUE(shown(m.boosterRockets[0]));
    EXPECT_LT(offset(m.boosterRockets[0]).x, -1.0f);
    EXPECT_GT(offset(m.boosterRockets[1]).x, 1.0f);
    EXPECT_LT(offset(m.boosterRockets[0]).z, -100.0f);
    EXPECT_EQ(offset(m.boosterRockets[0]).z, offset(m.boosterRockets[1]).z);
    at(plus(separation, hide + 1));
    EXPECT_FALSE(shown(m.boosterRockets[0]));
    EXPECT_FALSE(shown(m.boosterRockets[1]));

    // In the climb to orbit the fairing opens and the core drops back.
    const DateTime burnOut = craft->launchTrajectory.stopAccelerationV1;
    at(plus(burnOut, 20));
    ASSERT_EQ(craft->flightPhase, FlightPhase::EnterOrbit);
    EXPECT_GT(offset(m.fairing[0]).x, 1.0f);
    EXPECT_LT(offset(m.fairing[1]).x, -1.0f);
    EXPECT_LT(offset(m.launcherModules[0]).z, -10.0f);
    EXPECT_TRUE(shown(m.spaceshipModules[0]));
    // Past three minutes after its burn the launcher is gone.
    at(plus(burnOut, 200));
    EXPECT_FALSE(shown(m.launcherModules[0]));

    // Time runs backwards: everything is where it was, exactly.
    at(plus(separation, -5));
    ASSERT_EQ(craft->flightPhase, FlightPhase::LiftOff);
    for (GameObject* piece : {m.boosterRockets[0], m.boosterRockets[1], m.fairing[0], m.fairing[1],
                              m.launcherModules[0], m.launcherModules[1]}) {
        EXPECT_TRUE(shown(piece)) << piece->name;
        EXPECT_EQ(offset(piece), glm::vec3(0.0f)) << piece->name;
    }

    // At Mars the lander leaves the ferry, which drifts off and is gone after 90 s; landed,
    // only the lander is left.
    const DateTime descent = craft->landingTrajectory.startDate;
    at(plus(descent, 30));
    ASSERT_EQ(craft->flightPhase, FlightPhase::Landing);
    EXPECT_GT(offset(m.spaceshipModules[1]).y, 1.0f) << "the ferry moves aside";
    EXPECT_TRUE(shown(m.spaceshipModules[1]));
    at(plus(descent, 200));
    EXPECT_FALSE(shown(m.spaceshipModules[1]));
    EXPECT_TRUE(shown(m.landerModule));
    at(plus(craft->arrivalDate, 10));
    ASSERT_EQ(craft->flightPhase, FlightPhase::Landed);
    EXPECT_TRUE(shown(m.landerModule));
    EXPECT_FALSE(shown(m.spaceshipModules[0]));
    // And back in the transfer the ferry is whole again.
    at(plus(craft->transitDate, 3600));
    ASSERT_EQ(craft->flightPhase, FlightPhase::Transit);
    for (GameObject* section : m.spaceshipModules) {
        EXPECT_TRUE(shown(section)) << section->name;
        EXPECT_EQ(offset(section), glm::vec3(0.0f)) << section->name;
    }
}

TEST_F(StagedFlight, FlamesBurnOnlyInsideTheBurnWindows) {
    Spaceship* craft = launch("Nuclear Ferry", "Mars", "landing");
    ASSERT_NE(craft, nullptr);
    const SpaceshipAnimation& m = *craft->spaceshipAnimation;
    const SpaceshipComponent* ferryEngine = m.spaceshipModuleComponent[0];
    const SpaceshipComponent* core = m.launcherModuleComponent[0];
    const SpaceshipTrajectory& transit = craft->transitTrajectory;
    ASSERT_LT(transit.startDate, transit.stopAccelerationV1);
    ASSERT_LT(transit.stopAccelerationV1.addSeconds(10), transit.startAccelerationV2);
    const double coast = (transit.startAccelerationV2 - transit.stopAccelerationV1) * 1e-7;

    struct Case {
        const char* when;
        DateTime date;
        float engine;  ///< the ferry's own engine
        float launcher;
    };
    const Case cases[] = {
        {"climbing", plus(craft->liftOffDate, 30), 0, 1},
        {"the transfer's first burn", plus(transit.startDate, 1), 1, 0},
        {"half a second after it: the ferry's engine is cut", plus(transit.stopAccelerationV1, 0.5), 0, 0},
        {"coasting", plus(transit.stopAccelerationV1, coast / 2), 0, 0},
        {"just before the second burn", plus(transit.startAccelerationV2, -2), 0, 0},
        {"the second burn", plus(transit.startAccelerationV2, 1), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        at(c.date);
        EXPECT_NEAR(throttle(ferryEngine), c.engine, 0.05f);
        if (craft->flightPhase == FlightPhase::LiftOff) {
            EXPECT_NEAR(throttle(core), c.launcher, 1e-4f);
        }
        EXPECT_NEAR(throttle(m.landerModuleComponent), 0.0f, 1e-6f) << "the lander waits for its descent";
    }
    // The boosters burn through the climb with the core.
    at(plus(craft->liftOffDate, 30));
    EXPECT_FLOAT_EQ(throttle(m.boosterRocketComponent[0]), 1.0f);
}

TEST_F(StagedFlight, TheEngineRoarsThroughTheAirWhileTheCraftIsFollowedAndFallsSilentInSpace) {
    Spaceship* craft = launch("Space Shuttle", "Earth", "orbit");
    ASSERT_NE(craft, nullptr);
    const SpaceshipAnimation& m = *craft->spaceshipAnimation;
    ASSERT_NE(m.engineSound, nullptr);
    ASSERT_TRUE(m.engineSound->clip()) << "the roar is synthesized at launch";
    Globals::soundEnabled = true;
    at(plus(craft->liftOffDate, 20));
    EXPECT_FALSE(m.engineSound->isPlaying()) << "not followed: nothing is heard";
    Universe::spaceCameraComponent->target = craft->spaceshipModelObject;
    Universe::spaceCameraComponent->targetComponent = craft->spaceshipObject;
    at(plus(craft->liftOffDate, 20));
    ASSERT_EQ(craft->flightPhase, FlightPhase::LiftOff);
    EXPECT_TRUE(m.engineSound->isPlaying());
    // In orbit, with no air to carry it, the roar stops; sound switched off, it stays off.
    at(plus(craft->transitDate, 600));
    EXPECT_FALSE(m.engineSound->isPlaying());
    Globals::soundEnabled = false;
    at(plus(craft->liftOffDate, 20));
    EXPECT_FALSE(m.engineSound->isPlaying());
}

// The climb towards another star may start anywhere round the origin; the pad stands where
// the Sun is up, so the rocket and the ground under it are not black (a climb tied to the
// target's direction alone started on the night side for half the year: Alpha Centauri in
// June had the Sun 27° below the pad's horizon).
TEST_F(StagedFlight, AnInterstellarRocketStandsOnItsPadInDaylightAndItsClimbEndsTowardsTheStar) {
    struct Case {
        const char* to;
        const char* date;
    };
    const Case cases[] = {
        {"Alpha Centauri", "2026-03-20T12:00:00Z"}, {"Alpha Centauri", "2026-06-01T00:00:00Z"},
        {"Alpha Centauri", "2026-09-22T18:00:00Z"}, {"Alpha Centauri", "2026-12-25T06:00:00Z"},
        {"Sirius", "2026-06-02T00:00:00Z"},         {"Sirius", "2026-12-26T06:00:00Z"},
        {"Barnard's Star", "2026-06-03T00:00:00Z"}, {"Barnard's Star", "2026-12-20T00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " on " + c.date);
        Spaceship* craft = launch("IXS Enterprise", c.to, "orbit", c.date);
        ASSERT_NE(craft, nullptr);
        ASSERT_NE(Universe::earth, nullptr);
        ASSERT_NE(Universe::earth->parentStar, nullptr);
        at(plus(craft->liftOffDate, 2));
        ASSERT_EQ(craft->flightPhase, FlightPhase::LiftOff);
        const glm::dvec3 sun = glm::normalize(glm::dvec3(Universe::earth->parentStar->transform().position()) -
                                              glm::dvec3(Universe::earth->transform().position()));
        const glm::dvec3 up = glm::normalize(craft->liftOffTrajectory.startPosition);
        const double sunHeight = std::asin(glm::dot(up, sun)) * 57.29577951308232;
        EXPECT_GT(sunHeight, 20.0) << "the Sun's height over the pad, degrees";

        // The straight leg starts where the climb ends, and the climb ends moving at the star.
        const SpaceshipTrajectory& climb = craft->launchTrajectory;
        const double u = climb.argPeriapsis + climb.phaseEnd;
        const glm::dvec3 farEnd = climb.conicPosition(1, u);
        const glm::dvec3 start = craft->transitTrajectory.startPosition;
        EXPECT_GT(glm::dot(glm::normalize(start), farEnd), 0.99999);
        const glm::dvec3 motion = glm::normalize(climb.conicPosition(1, u + 1e-4) - climb.conicPosition(1, u - 1e-4));
        EXPECT_GT(glm::dot(motion, craft->transitTrajectory.directionVector), 0.9998)
            << "within about a degree of the star's direction";
    }
}
