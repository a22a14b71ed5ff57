// The per-frame step of a launched spacecraft: the phase whose window holds the simulation
// date, the landing, the lines, and the on-board clock.

#include "SpaceObjects/Spaceship.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double C = 299792448.0;
constexpr double C2 = 8.98755149734871e16;
constexpr double g0 = 9.80665;
// c/g0 in milliseconds, as the on-board clock has always held it (single precision).
constexpr double K = 30570321920.0;

SpaceCamera* camera() {
    return Universe::spaceCameraComponent;
}

// The end is excluded, so when one phase ends on the tick where the next begins, the later one
// alone matches.
bool inHalfOpen(int64_t t, const SpaceshipTrajectory& p) {
    return t >= p.startDate.ticks() && t < p.endDate.ticks();
}

// Includes the end tick: the landing still places the craft on its last tick, and land() takes
// over from the tick after.
bool inClosed(int64_t t, const SpaceshipTrajectory& p) {
    return t >= p.startDate.ticks() && t <= p.endDate.ticks();
}

void sendCameraTo(SpaceObject* body) {
    if (SpaceCamera* cam = camera(); cam && body) cam->setNewTarget(&body->gameObject());
}

}  // namespace

bool Spaceship::cameraTargetsThis() const {
    const SpaceCamera* cam = camera();
    return cam && spaceshipObject && cam->targetComponent == spaceshipObject;
}

SpaceObject* Spaceship::getParent() const {
    return spaceshipObject ? spaceshipObject->parentSpaceObject : nullptr;
}

// Tries its sources in order: the hand-flown state, the fixed touchdown point, the current phase,
// and last the difference of scene positions. Landed has to come before currentTrajectory, because
// updateSpaceshipPosition keeps that pointer on the landing phase after touchdown. Without a model
// or a parent the offset is zero.
glm::dvec3 Spaceship::offsetFromParent() const {
    const SpaceObject* parent = getParent();
    if (!spaceshipModelObject || !parent) return glm::dvec3(0.0);
    if (freeFlightMode) return freeFlightPosition();
    // The phase's own offset, not the difference of two scene positions: those are single
    // precision, a few kilometres coarse at a planet's distance from the origin.
    if (flightPhase == FlightPhase::Landed) return landingTrajectory.endPosition;
    if (currentTrajectory) {
        if (currentTrajectory->isLinearTrajectory())
            return currentTrajectory->getLinearTrajectoryPosition();
        return currentTrajectory->currentPosition;
    }
    // Reached when no phase holds the date, for instance before lift-off, since
    // updateSpaceshipPosition clears currentTrajectory on entry.
    return glm::dvec3(spaceshipModelObject->transform().localPosition()) -
           glm::dvec3(parent->transform().localPosition());
}

// Evaluates the phase at the simulation date, moves the model there and records the phase and its
// focus for the rest of the frame. The caller has to make sure that the model and its SpaceObject
// exist.
void Spaceship::placeOnPhase(SpaceshipTrajectory& p, FlightPhase flight, bool /*hidden*/) {
    const int64_t t = Globals::date.ticks();
    p.update(t);
    flightPhase = flight;
    Transform& object = spaceshipModelObject->transform();
    // land() leaves the craft attached to the body's surface. If the date is then moved back into
    // a phase, the craft must return under the root, because the position set below is in the
    // root's frame.
    if (Universe::observableUniverse && object.parent() != &Universe::observableUniverse->transform())
        object.setParent(&Universe::observableUniverse->transform(), false);
    SpaceObject* focus = p.parentObject;
    glm::dvec3 at = p.currentPosition;
    if (p.isLinearTrajectory()) {
        // A leg is anchored on whichever end it is drawn from this frame.
        GameObject* anchor = p.getParentSceneObject();
        SpaceObject* body = anchor ? anchor->getComponent<SpaceObject>() : nullptr;
        if (body) focus = body;
        at = p.getLinearTrajectoryPosition();
    }
    // Phase positions count from the focus; adding the focus's own place gives root coordinates.
    // The sum is made in double and rounded to float once, when it is handed to the transform.
    if (focus) at += glm::dvec3(focus->transform().localPosition());
    object.setLocalPosition(glm::vec3(at));
    object.setLocalRotation(glm::quat(1, 0, 0, 0));
    currentTrajectory = &p;
    spaceshipObject->parentSpaceObject = focus;
}

// Puts the craft at rest on its destination. The caller tests flightPhase first, so this runs on
// the first frame past the landing window and not on those that follow. The destination must be
// set.
void Spaceship::land() {
    SpaceObject* D = destinationObject;
    SpaceshipTrajectory& landing = landingTrajectory;
    // One tick before the end is still inside the window, so the direction read below is that of
    // the final approach even if the date has jumped far beyond the landing.
    landing.update(landing.endDate.ticks() - 1);
    Transform& object = spaceshipModelObject->transform();
    const glm::vec3 bodyAt = D->transform().localPosition();
    if (Universe::observableUniverse && object.parent() != &Universe::observableUniverse->transform())
        object.setParent(&Universe::observableUniverse->transform(), false);
    object.setLocalPosition(bodyAt + glm::vec3(landing.endPosition));
    if (spaceshipModelType != SpaceshipModelType::LewisIonRocket) {
        glm::dvec3 direction = landing.getDirectionVector();
        // With no air to brake in, the nose is turned against the motion and the craft comes down
        // tail first. Both lengths are tested below because normalising a zero vector gives NaN.
        if (!D->hasAtmosphere()) direction = -direction;
        if (glm::length(direction) > 0 && glm::length(landing.endPosition) > 0)
            object.lookAt(object.position() + glm::vec3(glm::normalize(direction)),
                          glm::vec3(glm::normalize(landing.endPosition)));
    }
    // The pose above is worked out in the root's frame, so attaching the craft to the surface
    // object has to come after it.
    flightPhase = FlightPhase::Landed;
    spaceshipObject->parentSpaceObject = D;
    // On the surface object it turns with the body.
    if (GameObject* surface = D->gameObject().child(0)) object.setParent(&surface->transform(), true);
    spaceshipFlying = false;
    if (cameraTargetsThis()) Globals::postMessage("Spaceship has landed");
}

// Runs the craft's frame in a fixed order: place it on the phase that holds the date, settle a
// finished landing, switch the lines, then publish speed, time and pad for a followed craft. The
// later blocks read the currentTrajectory that placeOnPhase sets, so placement must stay ahead of
// them. A hand-flown craft skips everything but its own step and the pads at the end.
void Spaceship::updateSpaceshipPosition() {
    currentTrajectory = nullptr;
    if (!spaceshipObject || !spaceshipModelObject) return;
    const int64_t t = Globals::date.ticks();
    SpaceCamera* cam = camera();
    const bool targeted = cameraTargetsThis();
    const bool satellite = spaceshipModelType == SpaceshipModelType::ArtificialSatellite;
    SpaceshipList* fleet = Universe::spaceshipList;

    if (freeFlightMode) {
        if (spaceshipFlying) updatePositionFreeFlight();
    } else if (spaceshipLaunched) {
        // Provisional: the satellite and before-lift-off cases further down can still set it to
        // false.
        spaceshipFlying = !(t > landingTrajectory.endDate.ticks());

        // The distance test holds for whichever spacecraft is followed, measured with this craft's
        // radius: at a radius of 20 the lines go once the camera is nearer than 2000.
        const double cameraDistance = Universe::cameraDistanceToTarget();
        bool hideLines = Globals::cinematicModeStatus == CinematicModeStatus::Full;
        if (cam && cam->targetComponent &&
            cam->targetComponent->objectType == spaceObjectType::SPACESHIP &&
            cameraDistance < 100.0 * spaceshipObject->radius)
            hideLines = true;
        if (!targeted && (Globals::cinematicModeStatus != CinematicModeStatus::Inactive || satellite))
            hideLines = true;

        // Satellites alone can be hidden. Theirs are shown while the camera's target shares their
        // system and planet, the date is within the transit and the setting allows it; a negative
        // planet index skips the planet test.
        bool hidden = false;
        if (satellite) {
            const SpaceObject* target = cam ? cam->targetComponent : nullptr;
            const SpaceObject* parent = originObject;
            if (target && parent) {
                if (parent->solarSystemIndex() != target->solarSystemIndex()) hidden = true;
                if (parent->planetIndex() >= 0 && parent->planetIndex() != target->planetIndex())
                    hidden = true;
            }
            if (!inHalfOpen(t, transitTrajectory)) hidden = true;
            if (!Globals::config_satellites) hidden = true;
            spaceshipModelObject->setActive(!hidden);
        }

        const std::pair<SpaceshipTrajectory*, FlightPhase> early[] = {
            {&liftOffTrajectory, FlightPhase::LiftOff},
            {&launchTrajectory, FlightPhase::EnterOrbit},
            {&transitTrajectory, FlightPhase::Transit}};
        for (const auto& [p, flight] : early) {
            if (inHalfOpen(t, *p)) {
                // For a hidden satellite nothing is placed and currentTrajectory stays null, which
                // also skips the line and speed blocks below.
                if (!hidden) placeOnPhase(*p, flight, hidden);
            } else if (satellite) {
                p->disable();
            }
        }

        // The model is inactive from this tick on, so a camera that followed it is handed to the
        // body it circled.
        if (satellite && t >= transitTrajectory.endDate.ticks()) {
            if (targeted) sendCameraTo(originObject);
            spaceshipFlying = false;
        }

        const bool sameBody = originObject == destinationObject;
        // Capture and landing need a second body; a flight whose origin is also its destination
        // ends with the transit.
        if (!sameBody) {
            if (inHalfOpen(t, captureTrajectory)) placeOnPhase(captureTrajectory, FlightPhase::Capture, false);
            if (inClosed(t, landingTrajectory)) placeOnPhase(landingTrajectory, FlightPhase::Landing, false);
            if (t > landingTrajectory.endDate.ticks()) {
                if (flightPhase != FlightPhase::Landed) land();
                // Set on each frame after touchdown, not just on the one that calls land(),
                // because the pointer was cleared on entry.
                currentTrajectory = &landingTrajectory;
                for (int i = 0; i < 5; ++i) phase(i)->disable();
            }
        }

        if (currentTrajectory && spaceshipFlying) {
            distanceFromParent = currentTrajectory->getDistanceFromParent();
            SpaceObject* focus = getParent();
            // On a straight leg the craft belongs to no star or planet, so the system index alone
            // is kept and the others become -1.
            if (currentTrajectory->isLinearTrajectory() && focus)
                spaceshipObject->setIndex(focus->solarSystemIndex(), -1, -1, -1);
            else if (focus)
                spaceshipObject->setIndex(focus->solarSystemIndex(), focus->starIndex(),
                                          focus->planetIndex(), focus->satelliteIndex());
            const int shown = sameBody ? 3 : 5;
            if (hideLines || t >= landingTrajectory.endDate.ticks()) {
                for (int i = 0; i < shown; ++i) phase(i)->disable();
            } else {
                // A line is drawn if its orbit is not huge beside the view: with the camera 1e6 m
                // away, semimajor axes up to 1e11 m pass. Phases already over are switched off
                // whatever their size.
                const double g = cameraDistance * 1e5;
                for (int i = 0; i < shown; ++i) {
                    SpaceshipTrajectory* p = phase(i);
                    if (t < p->endDate.ticks() && p->semimajorAxis < g)
                        p->enable();
                    else
                        p->disable();
                }
                currentTrajectory->draw();
            }
        }

        glm::vec3 scale(1.0f);
        const Transform* ground = nullptr;
        if (targeted) {
            if (fleet && fleet->liftOffPlatform && inHalfOpen(t, liftOffTrajectory) && originObject) {
                Transform& pad = fleet->liftOffPlatform->transform();
                // The pad is moved from the start point towards the body's centre by
                // spaceshipModelOffset. A start 6,378,000 m out with an offset of 50 puts it at
                // 6,377,950. The length test avoids a division by zero.
                const glm::dvec3 s = liftOffTrajectory.startPosition;
                const double len = glm::length(s);
                const glm::dvec3 at =
                    len > 0 ? s * (1 - spaceshipModelOffset / len) : glm::dvec3(0.0);
                pad.setParent(&originObject->transform(), false);
                pad.setLocalPosition(glm::vec3(at));
                // The pad is three times as wide as the rocket standing on it.
                const float padSize = spaceshipAnimation && spaceshipAnimation->footprint > 0
                                          ? std::max(3.0f * spaceshipAnimation->footprint, 30.0f)
                                          : 100.0f * spaceshipObject->radius * 0.05f;
                // A footprint of 12 gives a pad of 36; one of 8 would give 24 and is raised to 30.
                pad.setLocalScale(glm::vec3(padSize));
                if (len > 0) pad.lookAt(pad.position() + glm::vec3(glm::normalize(s)));
                if (!freeFlightMode) ground = &pad;
            }
            const bool interstellar =
                currentTrajectory && currentTrajectory->isLinearTrajectory();
            // Relativistic figures start at about 1% of the speed of light. At 0.6 c gamma is
            // 1.25, the contraction 0.2, and the model's z scale, applied near the end of this
            // branch, becomes 1.25. Vr has to stay below c for the root to be real.
            if (interstellar && currentTrajectory->Vr > 3e6 &&
                spaceshipModelType != SpaceshipModelType::WarpShip) {
                const double vr = currentTrajectory->Vr;
                const double gamma = 1 / std::sqrt(1 - vr * vr / C2);
                Globals::lorentzFactor = gamma;
                Globals::lengthContraction = static_cast<float>(1 - 1 / gamma);
                glm::dvec3 dir = glm::dvec3(destinationObject->transform().localPosition()) -
                                 glm::dvec3(originObject->transform().localPosition());
                if (glm::length(dir) > 0) dir = glm::normalize(dir);
                Globals::spaceshipDirection = glm::vec3(dir);
                Globals::spaceshipSpeed = static_cast<float>(vr);
                Globals::speedVector = glm::vec3(dir * vr);
                scale = glm::vec3(1.0f, 1.0f, static_cast<float>(gamma));
            } else if (currentTrajectory) {
                // These globals outlive the frame, so the slower phases must reset them or the
                // factors of an earlier fast leg would remain.
                Globals::lorentzFactor = 1;
                Globals::lengthContraction = 0;
                glm::dvec3 dir = currentTrajectory->getDirectionVector();
                if (glm::length(dir) > 0) dir = glm::normalize(dir);
                Globals::spaceshipDirection = glm::vec3(dir);
                Globals::spaceshipSpeed = static_cast<float>(currentTrajectory->Vt);
                Globals::speedVector = glm::vec3(dir * currentTrajectory->Vt);
            }
            if (transitTrajectory.isLinearTrajectory() &&
                spaceshipModelType != SpaceshipModelType::WarpShip) {
                calculateStarshipTime();
            } else {
                // If the shifted date falls outside what DateTime can hold, the unshifted date is
                // shown.
                const auto shifted = Globals::date.tryAddTicks(initialOffsetTime);
                spaceshipDate = shifted ? *shifted : Globals::date;
            }
        }

        if (spaceshipAnimation) spaceshipAnimation->groundFlames(ground);

        // Comes after the phase code because it overrides the flying flag, which is true for dates
        // before lift-off as well.
        if (t < liftOffTrajectory.startDate.ticks()) {
            spaceshipFlying = false;
            flightPhase = FlightPhase::NotFlying;
            if (targeted) sendCameraTo(originObject);
        } else if (t <= landingTrajectory.endDate.ticks() && flightPhase != FlightPhase::Landed) {
            // Written on each frame up to the landing, so the stretch of a fast leg goes back to 1
            // afterwards. A landed craft is left out, since it now hangs on the surface object.
            spaceshipModelObject->transform().setLocalScale(scale);
        }
    }

    // Pads: shown under the followed spacecraft during its lift-off only.
    if (fleet && cam && cam->targetComponent) {
        // The fleet has one pair of pads. When the camera follows another spacecraft this one
        // leaves them alone, or it would switch off the pad that the other has just shown.
        const bool craftTarget = cam->targetComponent->objectType == spaceObjectType::SPACESHIP;
        if (targeted) {
            setActiveIfPresent(fleet->liftOffPlatform,
                               !freeFlightMode && inClosed(t, liftOffTrajectory));
            setActiveIfPresent(fleet->landingPlatform, false);
        } else if (!craftTarget) {
            setActiveIfPresent(fleet->liftOffPlatform, false);
            setActiveIfPresent(fleet->landingPlatform, false);
        }
    }
}

// Works out the time elapsed on board for a trip with constant felt acceleration g0, a cruise at
// Vmax and a mirrored braking. T_acc and T_vmax are in milliseconds of outside time, dates in
// ticks of 100 ns, hence the factors 10000 and 1e-7.
void Spaceship::calculateStarshipTime() {
    const SpaceshipTrajectory& tr = transitTrajectory;
    const int64_t t = Globals::date.ticks();
    const int64_t a = t - tr.startDate.ticks();
    const int64_t e = a / 10000;
    const double s = static_cast<double>(a) * 1e-7;
    const double Ta = static_cast<double>(tr.T_acc) / 1000;
    const double Tv = static_cast<double>(tr.T_vmax) / 1000;
    // The rate of the on-board clock while cruising: 0.8 at 0.6 c. From C upwards it is set to 0,
    // where the root would be zero or NaN.
    const double cruise = tr.Vmax < C ? std::sqrt(1 - tr.Vmax * tr.Vmax / (C * C)) : 0.0;
    auto ms = [](double v) { return static_cast<int64_t>(v); };
    int64_t tau = 0;
    if (a < 0) {
        tau = e;
    } else if (e < tr.T_acc) {
        // Proper time under constant acceleration is c/g0 * asinh(g0 * s / c). After one year,
        // 31,557,600 s, the argument is about 1.032 and the clock shows about 320 days.
        tau = ms(Utils::asinh(g0 * s / C) * K);
    } else if (e < tr.T_acc + tr.T_vmax) {
        tau = ms(Utils::asinh(g0 * Ta / C) * K) + ms((s - Ta) * 1000 * cruise);
    } else if (t < tr.endDate.ticks()) {
        // Two full ramps and the cruise, less the part of the braking still to come. As braking
        // starts the time left is Ta, which leaves one ramp and the cruise, the same value the
        // previous branch ends on.
        tau = ms(Tv * 1000 * cruise) + ms(2 * Utils::asinh(g0 * Ta / C) * K) -
              ms(Utils::asinh(g0 * (2 * Ta + Tv - s) / C) * K);
    } else {
        // After arrival the clock runs on at the outside rate from the stored travel time, which
        // is in ticks.
        tau = (starshipTravelTime + t - tr.endDate.ticks()) / 10000;
    }
    starshipElapsedTime = tau * 10000;
    int64_t lightSeconds = 0;
    if (originObject && Universe::earth)
        lightSeconds = static_cast<int64_t>(
            glm::length(glm::dvec3(originObject->transform().localPosition()) -
                        glm::dvec3(Universe::earth->transform().localPosition())) /
            C);
    // The ship's date is set back by the time light needs between Earth and the origin, cut to
    // whole seconds; for a departure from Earth it is zero.
    const auto date = tr.startDate.tryAddTicks(starshipElapsedTime - lightSeconds * 10000000);
    spaceshipDate = date ? *date : tr.startDate;
}
