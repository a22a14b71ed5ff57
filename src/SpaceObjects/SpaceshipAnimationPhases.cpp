// The phase handlers of a mission spacecraft's model: which groups show, when pieces
// separate, and the attitude turns of each phase.

#include "SpaceObjects/SpaceshipAnimation.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceshipDesign/MissionType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using T = SpaceshipModelType;

// The orbit radius at which the engine's roar through the air has faded (body radii).
constexpr double LaunchOrbitRadius = 1.0156786;
// The height above the surface, in body radii, over which the sound dies away: LaunchOrbitRadius
// less 1.
constexpr double SoundFadeSpan = 0.015678644;

// A missing body or a negative pressure gives 1. Otherwise the result is the square root of the
// pressure, so 4 gives 2.
float density(const SpaceObject* body) {
    if (!body) return 1;
    const float p = body->atmosphericPressure;
    return p < 0 ? 1.0f : std::sqrt(p);
}

}  // namespace

// Turns the ring by an increment, not to an absolute angle, so it must run once per frame. One
// simulated second is 10000000 ticks and turns it by -50; a negative time step turns it back.
void SpaceshipAnimation::spinHabitation() {
    if (!spaceshipComponent || spaceshipComponent->spaceshipModelType != T::LewisIonRocket) return;
    if (spaceshipModules.size() < 2 || !spaceshipModules[1]) return;
    const float seconds = static_cast<float>(Globals::timeIncrement) * 1e-7f;
    spaceshipModules[1]->transform().rotate(glm::vec3(0, 0, -50.0f * seconds));
}

// Adds to roll, so roll must hold this frame's starting value. Halfway through rotateTimeSeconds
// the addition is -90, and from its end on it stays at -180.
void SpaceshipAnimation::turnInvertRoll(float t_s) {
    SpaceshipTrajectory* tr = current();
    if (tr && tr->invertRoll && t_s > 0) roll += -180.0f * std::min(t_s, rotateTimeSeconds) / rotateTimeSeconds;
}

// Sets yaw outright, unlike the roll turn, so that the craft has turned fully when the second burn
// starts. With a quarter of rotateTimeSeconds left, yaw is 135. Earlier than that turn, yaw is
// left as it is.
void SpaceshipAnimation::turnInvertYaw() {
    SpaceshipTrajectory* tr = current();
    if (!tr || !tr->invertYaw) return;
    const float tau = static_cast<float>(-secondsSince(tr->startAccelerationV2));
    if (tau < 0)
        yaw = 180.0f;
    else if (tau < rotateTimeSeconds)
        yaw = 180.0f * (1.0f - tau / rotateTimeSeconds);
}

// Where the lander rests once down: at the model's origin (the point of touchdown), its
// underside on the ground (the model's +y is up, away from the body, as the landing leaves it).
glm::vec3 SpaceshipAnimation::landedSpot() const {
    // The lift is the depth of the mesh below its own origin, scaled: a lowest point of -1.5 at
    // scale 2 gives 3. Without a mesh, or with one wholly above its origin, it is zero.
    float lift = 0;
    if (landerModule)
        if (const ModelMesh* mesh = landerModule->getComponent<ModelMesh>(); mesh && mesh->geometry)
            lift = -mesh->geometry->boundsMin().y * landerModule->transform().localScale().y;
    return {0.0f, std::max(lift, 0.0f), 0.0f};
}

// Works from the initial position on each call, so share may go up or down freely. A share of 0 is
// the place in the stack and 1 the ground; values outside are clamped.
void SpaceshipAnimation::placeLander(float share) {
    if (!landerModule || !landerModuleComponent) return;
    const glm::vec3 rest = landerModuleComponent->GetInitialPosition();
    const float s = std::clamp(share, 0.0f, 1.0f);
    // Smoothly from its place in the stack to the ground, over the descent.
    const float k = s * s * (3 - 2 * s);
    // The easing starts and ends with zero speed: a share of 0.25 gives k = 0.156, and 0.5 gives
    // exactly half the way.
    landerModule->transform().setLocalPosition(rest + (landedSpot() - rest) * k);
}

// A phase puts back the pieces that only separate in later phases: the clock may jump back
// over the frames in which they would have returned (fast time running backwards).
void SpaceshipAnimation::restoreLaterStages(FlightPhase phase) {
    const auto all = [](const std::vector<GameObject*>& pieces) {
        std::vector<int> indices;
        for (std::size_t i = 0; i < pieces.size(); ++i) indices.push_back(static_cast<int>(i));
        return indices;
    };
    // This function must run before a phase's own DetachModule calls, since it puts pieces back
    // that those calls then move.
    placeLander(0);
    if (phase == FlightPhase::LiftOff) {
        DetachModule(ModuleType::Fairing, 0);
        DetachModule(ModuleType::LauncherModule, 0, all(launcherModules));
    }
    // The comparisons rely on FlightPhase being declared in the order in which the phases are
    // flown.
    if (phase <= FlightPhase::Capture) {
        std::vector<int> sections = all(spaceshipModules);
        // Daedalus leaves its first stage behind in the transfer for good.
        if (phase >= FlightPhase::Transit && spaceshipComponent &&
            spaceshipComponent->spaceshipModelType == T::ProjectDaedalus && leavesItsBody() && !sections.empty())
            sections.erase(sections.begin());
        // The Shuttle's tank goes in the climb to orbit.
        const bool shuttleTank = spaceshipComponent && spaceshipComponent->spaceshipModelType == T::STS &&
                                 phase >= FlightPhase::EnterOrbit;
        // From EnterOrbit on the tank is left out, so that it is not put back after it has gone.
        if (!shuttleTank) DetachModule(ModuleType::SpaceshipModule, 0, sections);
    }
}

// Needs a current trajectory and spaceshipComponent, as both are used without a check.
void SpaceshipAnimation::ProcessLiftOffPhase() {
    SpaceshipTrajectory* tr = current();
    Spaceship& craft = *spaceshipComponent;
    // Zero marks the value as not yet worked out. Spent boosters stay visible for 60 percent of
    // the time between their cutoff and the end of the phase, so a gap of 100 s shows them for 60
    // s.
    if (hideDetachedBoosterRocketsSeconds == 0)
        hideDetachedBoosterRocketsSeconds =
            0.6f * static_cast<float>((tr->endDate.ticks() - tr->stopAccelerationV1.ticks()) * 1e-7);
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    // Before cutoff t_s is negative, so the boosters show during the burn as well.
    showBoosterRockets(t_s <= hideDetachedBoosterRocketsSeconds);
    showLauncherModules(true);
    showSpaceshipModules(true);
    // For a climb of 500 s the pitch offset is -6 at the start, -3 at 50 s and zero from 100 s on.
    const double duration = (tr->endDate.ticks() - tr->startDate.ticks()) * 1e-7;
    const double elapsed = secondsSince(tr->startDate);
    // The gravity turn: the nose tips over during the first fifth of the climb.
    if (duration > 0 && elapsed < duration / 5)
        pitch += static_cast<float>(-6.0 * (1.0 - elapsed / (duration / 5)));
    if (craft.spaceshipModelType != T::STS && !leavesItsBody()) roll -= 180;
    restoreLaterStages(FlightPhase::LiftOff);
    DetachModule(ModuleType::BoosterRockets, t_s);
    const SpaceObject* origin = craft.originObject;
    if (origin && origin->hasAtmosphere() && Globals::soundEnabled) {
        if (atmosphereDensity == 0) atmosphereDensity = density(origin);
        const double r = glm::length(tr->currentPosition);
        const double R = origin->radius > 0 ? origin->radius : 1.0;
        atmosphereDensity *= static_cast<float>(1.0 - (r / R - 1.0) / SoundFadeSpan);
        requestAtmosphereSound(std::min(atmosphereDensity, 1.0f));
    }
    (void)LaunchOrbitRadius;
}

void SpaceshipAnimation::ProcessEnterOrbitPhase() {
    SpaceshipTrajectory* tr = current();
    Spaceship& craft = *spaceshipComponent;
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    showBoosterRockets(false);
    // The separated launcher is hidden three minutes after the first cutoff.
    showLauncherModules(t_s < 180);
    showSpaceshipModules(true);
    restoreLaterStages(FlightPhase::EnterOrbit);
    if (craft.spaceshipModelType != T::STS) {
        if (!leavesItsBody()) roll -= 180;
        // The difference is negative until the delay has passed, and DetachModule then keeps the
        // pieces in their place. The fairing and the launcher share one separation time.
        DetachModule(ModuleType::Fairing, t_s - detachDelaySeconds);
        DetachModule(ModuleType::LauncherModule, t_s - detachDelaySeconds, {0, 1});
    } else if (!leavesItsBody()) {
        // The orbiter drops its tank and rolls over once the first burn is done.
        DetachModule(ModuleType::SpaceshipModule, t_s - 32);
        // The roll waits one second, the time StopEngines takes to fade the flame, then covers 180
        // degrees in rotateTimeSeconds.
        roll += -180.0f * std::clamp((t_s - 1.0f) / rotateTimeSeconds, 0.0f, 1.0f);
    }
    if (craft.spaceshipModelType == T::LewisIonRocket && t_s > 10) spinHabitation();
    turnInvertRoll(t_s);
    turnInvertYaw();
}

void SpaceshipAnimation::ProcessTransitPhase() {
    SpaceshipTrajectory* tr = current();
    Spaceship& craft = *spaceshipComponent;
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    showBoosterRockets(false);
    showLauncherModules(false);
    restoreLaterStages(FlightPhase::Transit);
    if (craft.spaceshipModelType == T::STS) {
        showSpaceshipModules(leavesItsBody());
    } else if (craft.spaceshipModelType == T::ProjectDaedalus) {
        showSpaceshipModules(true);
        if (leavesItsBody()) {
            // restoreLaterStages has left section 0 out of its list, so this call alone decides
            // where the first stage is.
            DetachModule(ModuleType::SpaceshipModule, t_s - detachDelaySeconds, {0});
            // Must follow showSpaceshipModules, which would show the first stage again. It
            // disappears 95 s after the first cutoff.
            if (!spaceshipModules.empty() && spaceshipModules[0])
                spaceshipModules[0]->setActive(t_s < 95 && !Globals::hideSpaceships);
        }
    } else {
        showSpaceshipModules(true);
    }
    spinHabitation();
    turnInvertYaw();
}

void SpaceshipAnimation::ProcessCapturePhase() {
    SpaceshipTrajectory* tr = current();
    Spaceship& craft = *spaceshipComponent;
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    showBoosterRockets(false);
    showLauncherModules(false);
    // These craft arrive facing backwards and turn round after capture begins, so the usual turns
    // before the second burn are skipped for them.
    const bool turnsAround = craft.spaceshipModelType == T::WarpShip ||
                             (craft.spaceshipModelType == T::BussardRamjet && straightTransit());
    if (turnsAround) {
        const float tau = static_cast<float>(secondsSince(tr->startDate));
        // The offset starts at -180 and shrinks to zero, with -90 halfway through. It therefore
        // joins the plain heading without a jump.
        if (tau < rotateTimeSeconds) yaw += -180.0f * (1.0f - tau / rotateTimeSeconds);
    } else {
        turnInvertRoll(t_s);
        turnInvertYaw();
    }
    restoreLaterStages(FlightPhase::Capture);
    showSpaceshipModules(true);
    // Daedalus's first stage stayed behind in the transfer.
    if (craft.spaceshipModelType == T::ProjectDaedalus && leavesItsBody() && !spaceshipModules.empty() &&
        spaceshipModules[0])
        spaceshipModules[0]->setActive(false);
    spinHabitation();
}

void SpaceshipAnimation::ProcessLandingPhase() {
    SpaceshipTrajectory* tr = current();
    Spaceship& craft = *spaceshipComponent;
    const T type = craft.spaceshipModelType;
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    showBoosterRockets(false);
    showLauncherModules(false);
    // The sections that the lander leaves behind. For ProjectDaedalus only section 1 is listed, as
    // section 0 may already have stayed in the transfer. An empty list means no separation of this
    // kind.
    std::vector<int> pieces;
    switch (type) {
        case T::NuclearFerry:
        case T::AntimatterRocket:
        case T::LewisIonRocket:
            pieces = {0, 1, 2};
            break;
        case T::ProjectOrion:
            pieces = {0, 1, 2, 3};
            break;
        case T::ProjectDaedalus:
            pieces = {1};
            break;
        case T::BussardRamjet:
            pieces = {0};
            break;
        default:
            break;
    }
    const SpaceObject* body = tr->parentObject;
    const bool air = body && body->hasAtmosphere();
    const bool landingMission = craft.mission == MissionType::Landing;
    const bool daedalusStaged = type == T::ProjectDaedalus && leavesItsBody();
    if (!landingMission) {
        showSpaceshipModules(true);
    } else {
        const bool separatesInVacuum = !air && !pieces.empty();
        // When the sections separate in vacuum, their time on show is counted from the separation
        // and not from the first cutoff.
        const float since = separatesInVacuum ? t_s - detachDelaySeconds : t_s;
        showSpaceshipModules(!(since > hideDetachedModuleTimeSeconds));
    }
    // Comes after showSpaceshipModules so that the first stage is hidden again.
    if (daedalusStaged && !spaceshipModules.empty() && spaceshipModules[0]) spaceshipModules[0]->setActive(false);
    if (landingMission) {
        if (type == T::STS) {
            if (air) {
                if (t_s > detachDelaySeconds) {
                    // The turn starts after the delay, and the module separates 35 s after the
                    // first cutoff.
                    yaw += -180.0f * std::min((t_s - detachDelaySeconds) / rotateTimeSeconds, 1.0f);
                    DetachModule(ModuleType::SpaceshipModule, t_s - 35);
                } else {
                    setLander(0);
                }
                CheckAtmosphericHeating(t_s);
            } else {
                DetachModule(ModuleType::SpaceshipModule, t_s - detachDelaySeconds);
            }
        } else if (air || !pieces.empty()) {
            // Zero is the moment of separation. In air it is counted from the start of the phase,
            // in vacuum from the end of the first burn.
            const float tau = air ? static_cast<float>(secondsSince(tr->startDate)) - detachDelaySeconds
                                  : t_s - detachDelaySeconds;
            const float burn = type == T::LewisIonRocket ? 30.0f : 10.0f;
            if (!pieces.empty()) DetachModule(ModuleType::Lander, tau, pieces);
            // The lander stays dark until it is clear of the sections, burns at full throttle for
            // the length of burn, then fades within a second. With a burn of 10, the fade starts
            // at detachLanderTimeSeconds + 10.
            if (tau <= detachLanderTimeSeconds)
                setLander(0);
            else if (tau < detachLanderTimeSeconds + burn)
                setLander(1);
            else
                StopLanderEngines(tau - detachLanderTimeSeconds - burn);
            if (air) {
                if (tau > hideDetachedModuleTimeSeconds && type != T::LewisIonRocket) {
                    yaw += -180.0f *
                           std::min((tau - hideDetachedModuleTimeSeconds) / rotateTimeSeconds, 1.0f);
                    // Overrides the throttle chosen just above, so the engine is dark while the
                    // lander turns round for entry.
                    setLander(0);
                }
                CheckAtmosphericHeating(t_s);
            }
        }
    }
    if (landingMission) {
        const double span = (tr->endDate.ticks() - tr->startDate.ticks()) * 1e-7;
        // Passes the plain share of the elapsed time, which placeLander then smooths. A phase of
        // no length puts the lander straight on the ground.
        placeLander(span > 0 ? static_cast<float>(secondsSince(tr->startDate) / span) : 1.0f);
    } else {
        placeLander(0);
    }
    if (type == T::LewisIonRocket) {
        spinHabitation();
        const double duration = (tr->endDate.ticks() - tr->startDate.ticks()) * 1e-7;
        const double left = -secondsSince(tr->endDate);
        // Assigned, not added, so it replaces the pitch that CheckAtmosphericHeating may have
        // changed. It goes from 0 at the start through -15 at the middle to -30 at the end.
        if (duration > 0) pitch = static_cast<float>(-30.0 * (1.0 - left / duration));
    }
}

// Sets the final state outright without reading any trajectory date, so it holds whichever phase
// the clock came from.
void SpaceshipAnimation::ProcessLandedPhase() {
    showBoosterRockets(false);
    showLauncherModules(false);
    showSpaceshipModules(false);
    showLanderModule(true);
    setLander(0);
    placeLander(1);
    if (atmosphericEntry) atmosphericEntry->stop();
}
