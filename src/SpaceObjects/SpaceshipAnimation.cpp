// The per-frame step of a spacecraft's model: which groups are shown, the phase handlers'
// dispatch, the attitude along the path and the engine sound.

#include "SpaceObjects/SpaceshipAnimation.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEmitter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The global hide switch wins over the argument: with Globals::hideSpaceships set, a call with
// true still deactivates the pieces. Null entries are skipped.
void showAll(const std::vector<GameObject*>& pieces, bool value) {
    for (GameObject* piece : pieces)
        if (piece) piece->setActive(value && !Globals::hideSpaceships);
}

// The rotation that turns +z onto `forward` with +y as near `up` as it can be (the frame is
// left-handed, x = y × z).
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    // The caller must pass a forward of non-zero length, since normalising a zero vector gives
    // NaN; UpdateDirection turns such directions away first.
    forward = glm::normalize(forward);
    // With both inputs of unit length, the length of right is the sine of the angle between them.
    // The test below therefore catches angles under about 1e-6 rad, where normalising would divide
    // by almost nothing.
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Up along the path: any up across it will do.
        up = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        right = glm::cross(up, forward);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

}  // namespace

// Only the base is copied. The other members take their default initialisers, so the copy holds no
// pointers into the model it was copied from.
SpaceshipAnimation::SpaceshipAnimation(const SpaceshipAnimation& other) : ComponentOf(other) {}

SpaceshipTrajectory* SpaceshipAnimation::current() const {
    return spaceshipComponent ? spaceshipComponent->currentTrajectory : nullptr;
}

// A tick is 1e-7 s, so a difference of 25,000,000 ticks gives 2.5 s. The result is negative while
// the date still lies ahead, which also happens when time runs backwards past it.
double SpaceshipAnimation::secondsSince(DateTime date) const {
    return static_cast<double>(Globals::date.ticks() - date.ticks()) * 1e-7;
}

// False when the flight starts and ends at the same object, and also when there is no flight at
// all.
bool SpaceshipAnimation::leavesItsBody() const {
    return spaceshipComponent &&
           spaceshipComponent->originObject != spaceshipComponent->destinationObject;
}

bool SpaceshipAnimation::straightTransit() const {
    return spaceshipComponent && spaceshipComponent->transitTrajectory.isLinearTrajectory();
}

void SpaceshipAnimation::showBoosterRockets(bool value) {
    for (GameObject* b : boosterRockets)
        if (b) b->setActive(value && !Globals::hideSpaceships);
}

void SpaceshipAnimation::showLauncherModules(bool value) {
    showAll(launcherModules, value);
    for (GameObject* half : fairing)
        if (half) half->setActive(value && !Globals::hideSpaceships);
}

void SpaceshipAnimation::showSpaceshipModules(bool value) {
    showAll(spaceshipModules, value);
}

void SpaceshipAnimation::showLanderModule(bool value) {
    if (landerModule) landerModule->setActive(value && !Globals::hideSpaceships);
}

void SpaceshipAnimation::hideAll() {
    showBoosterRockets(false);
    showLauncherModules(false);
    showSpaceshipModules(false);
    showLanderModule(false);
}

void SpaceshipAnimation::Update() {
    // Cleared every frame, so the sound lasts only while something asks for it again through
    // requestAtmosphereSound before updateSound runs.
    engineSoundActive = false;
    atmosphereDensity = 0;
    if (spaceshipComponent) {
        // Free flight has its own step. The return means the phase dispatch, UpdateDirection and
        // updateSound below are not reached from here.
        if (spaceshipComponent->freeFlightMode) {
            animateFreeFlightSpaceship();
            return;
        }
        SpaceshipTrajectory* tr = current();
        if (!tr || spaceshipComponent->flightPhase == FlightPhase::NotFlying) {
            hideAll();
            setActiveIfPresent(marker, Globals::hideSpaceships);
            return;
        }
        setActiveIfPresent(marker, true);
        showLanderModule(true);
        // The angles start afresh each frame from the trajectory's inverted flags, before the
        // phase handler runs, so a turn made in one frame does not add to the next.
        roll = tr->invertedStartingRoll ? 180.0f : 0.0f;
        pitch = 0;
        yaw = tr->invertedStartingYaw ? 180.0f : 0.0f;
        switch (spaceshipComponent->flightPhase) {
            case FlightPhase::LiftOff:
                ProcessLiftOffPhase();
                break;
            case FlightPhase::EnterOrbit:
                ProcessEnterOrbitPhase();
                break;
            case FlightPhase::Transit:
                ProcessTransitPhase();
                break;
            case FlightPhase::Capture:
                ProcessCapturePhase();
                break;
            case FlightPhase::Landing:
                ProcessLandingPhase();
                break;
            case FlightPhase::Landed:
                ProcessLandedPhase();
                break;
            default:
                break;
        }
        if (spaceshipComponent->flightPhase != FlightPhase::Landed) UpdateEngines();
        // Landed, only the lander is left: the camera may come as close as its size allows.
        if (SpaceObject* body = spaceshipComponent->spaceshipObject;
            body && landerModuleComponent && modelRadius > 0 &&
            spaceshipComponent->spaceshipModelType != SpaceshipModelType::WarpShip &&
            spaceshipComponent->spaceshipModelType != SpaceshipModelType::ArtificialSatellite) {
            const float lander = 0.5f * std::max(landerModuleComponent->length, landerModuleComponent->diameter);
            // Written every frame, not just on touchdown, so the radius grows back to modelRadius
            // when time runs backwards out of the landed phase. A lander 6 m long and 4 m wide
            // gives 3.
            body->radius = spaceshipComponent->flightPhase == FlightPhase::Landed ? lander : modelRadius;
        }
        // This must come before the prev_ values are stored: it compares them with the new angles
        // to see whether a straight path needs pointing again.
        UpdateDirection();
        prev_roll = roll;
        prev_pitch = pitch;
        prev_yaw = yaw;
    }
    updateSound();
}

void SpaceshipAnimation::UpdateDirection() {
    SpaceshipTrajectory* tr = current();
    if (!tr || !spaceshipComponent || !spaceshipComponent->spaceshipModelObject) return;
    const glm::dvec3 d = tr->getDirectionVector();
    // A direction shorter than 1e-5 has no usable heading, so the model keeps the attitude it had.
    if (glm::dot(d, d) < 1e-10) return;
    Transform& model = spaceshipComponent->spaceshipModelObject->transform();
    auto point = [&]() {
        // On a curved path the top side faces away from the origin of the trajectory's
        // coordinates; on a straight one it faces +y. A position exactly at the origin falls back
        // to +y.
        glm::dvec3 up = tr->isLinearTrajectory() ? glm::dvec3(0, 1, 0) : tr->currentPosition;
        if (glm::dot(up, up) <= 0) up = glm::dvec3(0, 1, 0);
        model.setLocalRotation(lookRotation(glm::vec3(glm::normalize(d)),
                                            glm::vec3(glm::normalize(up))));
        // The turn is applied on top of the rotation just set, so repeated calls do not pile up.
        model.rotate(glm::vec3(pitch, yaw, roll));
    };
    // A curved path changes heading all the time and is pointed every frame until landing. A
    // straight one is pointed only when an angle changes or on its first frame, which is why the
    // curved branch clears the flag.
    if (!tr->isLinearTrajectory()) {
        if (spaceshipComponent->flightPhase == FlightPhase::Landed) return;
        point();
        initializedLinearTrajectory = false;
    } else if (roll != prev_roll || pitch != prev_pitch || yaw != prev_yaw ||
               !initializedLinearTrajectory) {
        point();
        initializedLinearTrajectory = true;
    }
}

void SpaceshipAnimation::requestAtmosphereSound(float volume) {
    engineSoundActive = true;
    engineSoundVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SpaceshipAnimation::updateSound() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    // Only the spacecraft the camera is aimed at is heard; any other stops its sound here.
    const bool targeted = camera && camera->target == &gameObject();
    if (!targeted) {
        if (engineSound && engineSound->isPlaying()) engineSound->stop();
        return;
    }
    // In the cockpit a running engine sets a fixed 0.4, replacing whatever volume was asked for
    // earlier in the frame.
    if (Globals::cockpitMode && enginesActive) requestAtmosphereSound(0.4f);
    if (engineSoundActive && Globals::soundEnabled && engineSound) {
        const bool landing =
            spaceshipComponent && spaceshipComponent->flightPhase == FlightPhase::Landing;
        const float range =
            (landing && landerModuleComponent ? landerModuleComponent->length * soundRangeFactor
                                              : engineSoundRange) *
            Globals::Scale;
        // The sound source has no distance model of its own: the gain falls off linearly to
        // nothing at the audible distance.
        float gain = engineSoundVolume;
        // At a quarter of the range the gain is 0.75 of the requested volume, and beyond the range
        // it is 0. Without a camera or a positive range the volume is used unchanged.
        if (Universe::mainCamera && range > 0) {
            const float d = glm::length(Universe::mainCamera->transform().position() -
                                        transform().position());
            gain *= std::clamp(1.0f - d / range, 0.0f, 1.0f);
        }
        engineSound->setVolume(gain);
        if (!engineSound->isPlaying()) {
            engineSound->setLoop(true);
            engineSound->play();
        }
    } else if (engineSound && engineSound->isPlaying()) {
        // Reached when nothing asked for the sound this frame or when sound is switched off.
        engineSound->stop();
    }
}
