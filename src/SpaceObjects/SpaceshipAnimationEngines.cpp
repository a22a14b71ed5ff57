// Engines and separations of a spacecraft's model: the throttle of every flame from the burn
// windows of the current phase, the pieces moving away after separation, re-entry heating,
// and the free-flight model.

#include "SpaceObjects/SpaceshipAnimation.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ThrusterFlame.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using T = SpaceshipModelType;

constexpr double HeatingLow = 1.0086232;    // body radii: the glow starts here
constexpr double HeatingPeak = 1.010975;    // and is brightest here
constexpr double HeatingHigh = 1.012543;    // and ends here
// The two spans are the ramp widths taken from the bounds above: peak minus low is about 0.00235,
// and peak minus high is about -0.00157. The second is negative so that (x - HeatingHigh) /
// HeatingFall is positive below the upper bound. Moving a bound means changing its span too.
constexpr double HeatingRise = 0.0023517609;
constexpr double HeatingFall = -0.0015679598;

// Null is accepted here and in plume, so callers can address a section, launcher or lander that
// the current model lacks.
void throttle(SpaceshipComponent* c, float value) {
    if (c) c->SetThrustersThrottle(value);
}

void plume(SpaceshipComponent* c, bool on) {
    if (c) c->SetParticleSystemStatus(on);
}

// An index past the end gives null, which throttle and plume ignore. Models with one section can
// therefore be sent commands for section 1.
SpaceshipComponent* at(const std::vector<SpaceshipComponent*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

// Walks the flames only when the ground differs from the last one passed in, so repeating the same
// pointer costs one comparison. Flames added to a piece afterwards get their ground only at the
// next change.
void SpaceshipAnimation::groundFlames(const Transform* ground) {
    if (ground == flameGround_) return;
    flameGround_ = ground;
    for (GameObject* piece : pieces())
        if (const SpaceshipComponent* c = piece->getComponent<SpaceshipComponent>())
            for (ThrusterFlame* f : c->thrusters)
                if (f) f->ground = ground;
}

void SpaceshipAnimation::setLander(float value) {
    throttle(landerModuleComponent, value);
}
void SpaceshipAnimation::setSection(std::size_t i, float value) {
    throttle(at(spaceshipModuleComponent, i), value);
}
void SpaceshipAnimation::setLauncher(std::size_t i, float value) {
    throttle(at(launcherModuleComponent, i), value);
}
// Sets the same throttle on both boosters, while the plume is switched separately because it
// depends on there being air.
void SpaceshipAnimation::setBoosters(float value, bool plumes) {
    for (SpaceshipComponent* b : boosterRocketComponent) {
        throttle(b, value);
        // A booster's plume is its first emitter.
        if (b && !b->particleSystems.empty() && b->particleSystems.front()) {
            // play is called only on an emitter that is not already playing, as this can run again
            // and again during one burn.
            if (plumes && !b->particleSystems.front()->isPlaying())
                b->particleSystems.front()->play();
            else if (!plumes)
                b->particleSystems.front()->stop();
        }
    }
}
void SpaceshipAnimation::setBubble(float speed) {
    if (landerModuleComponent) landerModuleComponent->SetSingularityActivation(speed);
}

// Picks the engine state from the clock alone. The coast between the burns first goes through
// StopEngines for the fade after cutoff, and a later call below may then replace what it set. The
// last call made decides the throttles and enginesActive.
void SpaceshipAnimation::UpdateEngines() {
    SpaceshipTrajectory* tr = current();
    if (!tr || !spaceshipComponent) return;
    Spaceship& craft = *spaceshipComponent;
    const T type = craft.spaceshipModelType;
    const int64_t now = Globals::date.ticks();
    const float t_s = static_cast<float>(secondsSince(tr->stopAccelerationV1));
    if (now >= tr->stopAccelerationV1.ticks() && now < tr->startAccelerationV2.ticks())
        StopEngines(t_s, false);
    // Turning round after a straight leg, the engines stay off for the first half-minute.
    const int64_t captureStart = craft.captureDate.ticks();
    // The limit is in ticks of 1e-7 s, so 300000000 ticks are 30 s after captureDate.
    const bool turning = (type == T::BussardRamjet || type == T::WarpShip) && straightTransit() &&
                         craft.flightPhase == FlightPhase::Capture && now >= captureStart &&
                         now <= captureStart + 300000000LL;
    if (turning) {
        // StopEngines fades over its first second, so passing at least 1 gives zero throttle at
        // once, even when the first cutoff is less than a second old or still to come.
        StopEngines(std::max(t_s, 1.0f), false);
        return;
    }
    // A second burn that starts at the end date stands for no second burn at all, so such a
    // trajectory stays with the first-burn settings.
    if (tr->startAccelerationV2 == tr->endDate || now < tr->stopAccelerationV1.ticks()) {
        ActivateEngines(false);
        return;
    }
    // In a landing through air the lander's throttle belongs to ProcessLandingPhase, which times
    // it from the separation. Returning here keeps the second-burn logic from overwriting it.
    // LewisIonRocket is the exception and carries on below.
    const SpaceObject* body = tr->parentObject;
    if (craft.flightPhase == FlightPhase::Landing && body && body->hasAtmosphere() &&
        type != T::LewisIonRocket)
        return;
    // Seconds left until the second burn, negative once it has begun. Given to StopEngines, it
    // turns the fade into a run-up: with 0.25 s left the throttle is 0.75, and it reaches 1 at
    // ignition.
    const double tau = -secondsSince(tr->startAccelerationV2);
    if (tau >= 0)
        StopEngines(tau, true);
    else
        ActivateEngines(true);
}

// Sets full-burn throttles for the phase, with v2 telling the second burn from the first. Groups
// that should be dark are set to zero explicitly, because a throttle keeps its last value when the
// phase changes.
void SpaceshipAnimation::ActivateEngines(bool v2) {
    if (!spaceshipComponent) return;
    Spaceship& craft = *spaceshipComponent;
    const FlightPhase phase = craft.flightPhase;
    const T type = craft.spaceshipModelType;
    enginesActive = true;
    // EnterOrbit is split between the two groups: its first burn still belongs to the launcher,
    // its second to the spacecraft's own engines.
    const bool ascent = phase == FlightPhase::LiftOff || (phase == FlightPhase::EnterOrbit && !v2);
    const bool cruise = (phase == FlightPhase::EnterOrbit && v2) || phase == FlightPhase::Transit ||
                        phase == FlightPhase::Capture;
    const bool air = craft.originObject && craft.originObject->hasAtmosphere();
    if (phase == FlightPhase::LiftOff) setBoosters(1, air);
    SpaceshipTrajectory* tr = current();
    // Worked out from the clock rather than from v2, and false for a trajectory whose second burn
    // starts at its end date. The transit cases below use it to swap stages or engines.
    const bool secondBurn = tr && Globals::date.ticks() >= tr->startAccelerationV2.ticks() &&
                            tr->startAccelerationV2 != tr->endDate;
    // These three models return from the switch, so the general launcher and section rules further
    // down do not touch them.
    switch (type) {
        case T::STS:
            // The engines of this model sit on the lander component, and they burn at full
            // throttle in whichever phase this is called.
            setLander(1);
            return;
        case T::FalconHeavy:
            if (ascent) {
                setLauncher(0, 1);
                setSection(0, 0);
            } else {
                setLauncher(0, 0);
                setSection(0, 1);
            }
            return;
        case T::ArtificialSatellite:
            return;
        default:
            break;
    }
    if (ascent) {
        setLauncher(0, 1);
        setSection(0, 0);
        setSection(1, 0);
        // These two models also have a particle system on section 0, which the section throttle
        // does not control, so it is switched off on its own.
        if (type == T::ProjectOrion || type == T::BussardRamjet) plume(at(spaceshipModuleComponent, 0), false);
        if (type == T::WarpShip) {
            setLander(0);
            setBubble(0);
        }
        return;
    }
    if (cruise) {
        setLauncher(0, 0);
        switch (type) {
            case T::ProjectOrion:
                if (SpaceshipComponent* s = at(spaceshipModuleComponent, 0)) {
                    s->SetParticleSystemRate(2);
                    s->SetParticleSystemStatus(true);
                }
                break;
            case T::ProjectDaedalus: {
                // Section 0 burns through EnterOrbit and the first transit burn. Section 1 takes
                // over for the second transit burn and for capture, and exactly one of the two is
                // lit at a time.
                const bool firstStage = phase == FlightPhase::EnterOrbit ||
                                        (phase == FlightPhase::Transit && !secondBurn);
                setSection(0, firstStage ? 1.0f : 0.0f);
                setSection(1, firstStage ? 0.0f : 1.0f);
                break;
            }
            case T::BussardRamjet: {
                setSection(0, 1);
                bool scoop = false;
                // The plume can show only in transit. On a straight leg it runs until the second
                // burn; otherwise it is off just while an inverted trajectory has the craft yawed
                // away from zero. This reads yaw, which turnInvertYaw sets, so the order of the
                // two matters within a frame.
                if (phase == FlightPhase::Transit)
                    scoop = straightTransit() ? !secondBurn : !(tr && tr->invertYaw && yaw != 0);
                plume(at(spaceshipModuleComponent, 0), scoop);
                break;
            }
            case T::WarpShip:
                if (phase == FlightPhase::Transit) {
                    // Vr can be negative, and the bubble needs only its size.
                    setBubble(tr ? static_cast<float>(std::abs(tr->Vr)) : 0.0f);
                    setLander(secondBurn ? 0.0f : 1.0f);
                } else {
                    setBubble(0);
                    setLander(1);
                }
                break;
            default:
                setSection(0, 1);
                break;
        }
        return;
    }
    // The other phases (the descent): only the lander burns, in its second burn.
    setLauncher(0, 0);
    setSection(0, 0);
    setSection(1, 0);
    if (type == T::ProjectOrion || type == T::BussardRamjet) plume(at(spaceshipModuleComponent, 0), false);
    // This model's main engine is on the lander component, so it is set in both cases. For the
    // others the lander is lit in the second burn and left as it was in the first.
    if (type == T::WarpShip) {
        setBubble(0);
        setLander(v2 ? 1.0f : 0.0f);
    } else if (v2) {
        setLander(1);
    }
}

// Sets the throttles for an engine that is off or within one second of a burn. s is the time since
// cutoff, or the time to ignition when v2 is true. The fade is linear: s = 0.25 gives theta 0.75,
// and from s = 1 on it is 0. s must not be negative, or theta would exceed 1; UpdateEngines passes
// only values from zero up.
void SpaceshipAnimation::StopEngines(double s, bool v2) {
    if (!spaceshipComponent) return;
    Spaceship& craft = *spaceshipComponent;
    const FlightPhase phase = craft.flightPhase;
    const T type = craft.spaceshipModelType;
    // The engines still count as active during the second in which the flame fades or builds up.
    enginesActive = s < 1;
    const float theta = s < 1 ? static_cast<float>(1 - s) : 0.0f;
    const bool air = craft.originObject && craft.originObject->hasAtmosphere();
    if (phase == FlightPhase::LiftOff) {
        setBoosters(theta, s < 1 && air);
        if (type == T::FalconHeavy) plume(at(launcherModuleComponent, 0), s < 1 && air);
    }
    switch (type) {
        case T::STS:
            // During lift-off the first cutoff is that of the boosters, so the engines here keep
            // burning at full throttle and fade only in later phases.
            setLander(phase == FlightPhase::LiftOff ? 1.0f : theta);
            return;
        case T::FalconHeavy:
            if (phase == FlightPhase::LiftOff) {
                // After booster cutoff the core keeps burning, at 0.7 of full throttle, until the
                // phase ends.
                setLauncher(0, 0.7f);
                setSection(0, 0);
            } else if (phase == FlightPhase::EnterOrbit) {
                plume(at(launcherModuleComponent, 0), false);
                setLauncher(0, theta);
                setSection(0, 0);
            } else {
                setSection(0, theta);
            }
            return;
        case T::ArtificialSatellite:
            return;
        case T::ProjectOrion:
            plume(at(spaceshipModuleComponent, 0), false);
            break;
        case T::ProjectDaedalus:
            setSection(0, 0);
            setSection(1, 0);
            break;
        case T::BussardRamjet:
            setSection(0, 0);
            plume(at(spaceshipModuleComponent, 0), false);
            break;
        case T::WarpShip: {
            SpaceshipTrajectory* tr = current();
            // The bubble outlasts the engine: in transit it keeps following the speed while the
            // lander's throttle is cut further down.
            setBubble(phase == FlightPhase::Transit && tr ? static_cast<float>(std::abs(tr->Vr)) : 0.0f);
            break;
        }
        default:
            setSection(0, 0);
            break;
    }
    // In a landing only the second burn may touch the lander here. The call for the coast after
    // the first burn leaves it alone, so a throttle set by the landing handler is not wiped out.
    if (phase == FlightPhase::Landing && v2)
        setLander(theta);
    else if (phase != FlightPhase::Landing)
        setLander(0);
    // The launcher burns on at full throttle after the boosters stop in lift-off, then fades after
    // the first burn of EnterOrbit.
    if (phase == FlightPhase::LiftOff)
        setLauncher(0, 1);
    else if (phase == FlightPhase::EnterOrbit && !v2)
        setLauncher(0, theta);
}

// The same one-second fade as in StopEngines, for the lander alone. The landing handler calls it
// with the time since its burn ended, which is never negative there.
void SpaceshipAnimation::StopLanderEngines(float s) {
    setLander(s < 1 ? 1 - s : 0.0f);
}

// Places separated pieces for t seconds after separation. Each position is worked out afresh from
// the initial position and t, never added to the last one, so the clock may jump or run backwards.
// With t at or below zero the pieces go back into the stack, which is why callers can pass a time
// that has not yet come.
void SpaceshipAnimation::DetachModule(ModuleType module, float t, std::vector<int> pieces) {
    if (!spaceshipComponent) return;
    SpaceshipTrajectory* tr = current();
    const SpaceObject* body = tr ? tr->parentObject : nullptr;
    // Without a parent body the fall uses Earth's standard gravity.
    const float g = body ? body->surfaceGravity : 9.80665f;
    auto rest = [](GameObject* piece, SpaceshipComponent* c) {
        if (piece && c) piece->transform().setLocalPosition(c->GetInitialPosition());
    };
    auto move = [](GameObject* piece, SpaceshipComponent* c, const glm::vec3& by) {
        if (piece && c) piece->transform().setLocalPosition(c->GetInitialPosition() + by);
    };
    // Pieces dropping sideways drop away from the Earth's side of a rolled-over stack.
    const float side =
        (leavesItsBody() && spaceshipComponent->launchTrajectory.invertedStartingRoll) ? -1.0f : 1.0f;
    // The launcher and the fairing first slide straight back and start to drop sideways only ten
    // seconds after separation. At t = 14, u is 4 and the drop is 0.05 * g * 16, or 0.8 g.
    const float u = t - 10.0f;
    switch (module) {
        case ModuleType::BoosterRockets: {
            if (t <= 0) {
                rest(boosterRockets[0], boosterRocketComponent[0]);
                rest(boosterRockets[1], boosterRocketComponent[1]);
                return;
            }
            // The second booster is placed by mirroring the first one's x, so the first component
            // is needed to move either. With g = 9.8 and t = 2, each is 8 further out and 19.6
            // further back.
            if (!boosterRocketComponent[0]) return;
            const glm::vec3 p0 = boosterRocketComponent[0]->GetInitialPosition();
            const float fall = -g * t * t / 2;
            if (boosterRockets[0])
                boosterRockets[0]->transform().setLocalPosition({p0.x - 4 * t, p0.y, p0.z + fall});
            if (boosterRockets[1])
                boosterRockets[1]->transform().setLocalPosition({-p0.x + 4 * t, p0.y, p0.z + fall});
            return;
        }
        case ModuleType::LauncherModule: {
            const float a = u > 0 ? side * -0.05f * g * u * u : 0.0f;
            for (int i : pieces) {
                // Indices outside the list are skipped. The component list is read with the same
                // index, so it must be at least as long as the list of pieces.
                if (i < 0 || std::size_t(i) >= launcherModules.size()) continue;
                if (t <= 0)
                    rest(launcherModules[i], launcherModuleComponent[i]);
                else
                    move(launcherModules[i], launcherModuleComponent[i],
                         {0, a, -0.4903325f * t * t});
            }
            return;
        }
        case ModuleType::Fairing: {
            // The halves are placed in the model's local space, so distances are divided by the
            // model's scale to keep their size outside it. The lower limit of 1e-6 prevents
            // division by zero.
            const glm::vec3 parentScale = transform().localScale();
            for (int k = 0; k < 2; ++k) {
                GameObject* half = fairing[k];
                if (!half) continue;
                SpaceshipComponent* c = half->getComponent<SpaceshipComponent>();
                if (t <= 0) {
                    rest(half, c);
                    continue;
                }
                const SpaceshipComponent* core = at(launcherModuleComponent, 0);
                const float coreWidth =
                    core ? core->diameter * core->transform().localScale().x : 1.0f;
                // Each half moves out by a fifth of the core's width per second, so after 5 s it
                // is one full width from its place. Half 0 goes towards +x and half 1 towards -x.
                const float w = coreWidth * 0.2f * t / std::max(parentScale.x, 1e-6f);
                const float drop =
                    u > 0 ? side * -0.05f * g * u * u / std::max(parentScale.y, 1e-6f) : 0.0f;
                const float back = -0.392266f * t * t / std::max(parentScale.z, 1e-6f);
                move(half, c, {k == 0 ? w : -w, drop, back});
            }
            return;
        }
        case ModuleType::SpaceshipModule: {
            // The sections move off slowly along both axes. At t = 4, s is about -3.92, so z
            // changes by -2.94 and y by -3.92. For ProjectDaedalus y changes by only 0.98, with
            // its sign set by the starting roll.
            const float s = -0.24516626f * t * t;
            float sideways = s;
            if (spaceshipComponent->spaceshipModelType == T::ProjectDaedalus)
                sideways = s * ((tr && tr->invertedStartingRoll) ? -0.25f : 0.25f);
            for (int i : pieces) {
                if (i < 0 || std::size_t(i) >= spaceshipModules.size()) continue;
                if (t <= 0)
                    rest(spaceshipModules[i], spaceshipModuleComponent[i]);
                else
                    move(spaceshipModules[i], spaceshipModuleComponent[i], {0, sideways, 0.75f * s});
            }
            return;
        }
        case ModuleType::Lander: {
            // Here the lander stays where it is and the spacecraft's sections move away from it.
            const T type = spaceshipComponent->spaceshipModelType;
            const std::size_t ref = type == T::BussardRamjet ? 0 : 1;
            const SpaceshipComponent* section = at(spaceshipModuleComponent, ref);
            if (!section) section = at(spaceshipModuleComponent, 0);
            // D is the width of the section beside the lander, the distance needed to slide clear.
            // It falls back to section 0, then to 1, when the preferred section does not exist.
            const float D = section ? section->diameter * section->transform().localScale().y : 1.0f;
            float a = t <= 10 ? 0.0f : -4.903325f * u * u;
            float sideways = 0;
            // The sections slide sideways by one D over ten seconds and only then fall back with
            // growing speed. At t = 12 they have gone D sideways and about 19.6 back.
            const float share = std::min(t, 10.0f) / 10.0f;
            if (type == T::NuclearFerry) {
                sideways = D * share;
            } else if (type == T::LewisIonRocket) {
                // This model first moves forward by 10 in five seconds, then sideways by D in the
                // next five. At t = 7 it is 10 forward and 0.4 D aside. The 10 is kept after t =
                // 10 so the path has no jump.
                if (t < 10) {
                    a = std::min(2 * t, 10.0f);
                    sideways = D * std::max(t - 5, 0.0f) / 5;
                } else {
                    a += 10;
                    sideways = D;
                }
            } else {
                sideways = -D * share;
            }
            for (int i : pieces) {
                if (i < 0 || std::size_t(i) >= spaceshipModules.size()) continue;
                if (t <= 0)
                    rest(spaceshipModules[i], spaceshipModuleComponent[i]);
                else
                    move(spaceshipModules[i], spaceshipModuleComponent[i], {0, sideways, a});
            }
            return;
        }
        case ModuleType::None:
            return;
    }
}

// A triangle over the heating band, scaled by rho: x = 1.0098 lies halfway up the rising side and
// gives 0.5 * rho. The negated test also returns 0 for a NaN, and the clamp absorbs the rounding
// in the span constants.
float SpaceshipAnimation::reentryGlow(double x, float rho) {
    if (!(x > HeatingLow && x < HeatingHigh)) return 0;
    const double v = x <= HeatingPeak ? (x - HeatingLow) / HeatingRise : (x - HeatingHigh) / HeatingFall;
    return static_cast<float>(std::clamp(v, 0.0, 1.0)) * rho;
}

void SpaceshipAnimation::CheckAtmosphericHeating(float t_s) {
    SpaceshipTrajectory* tr = current();
    const SpaceObject* body = tr ? tr->parentObject : nullptr;
    if (!body || !body->hasAtmosphere()) {
        if (atmosphericEntry) atmosphericEntry->stop();
        return;
    }
    // Zero means the density has not been worked out yet. A negative pressure counts as a density
    // of 1.
    if (atmosphereDensity == 0) {
        const float p = body->atmosphericPressure;
        atmosphereDensity = p < 0 ? 1.0f : std::sqrt(p);
    }
    const double R = body->radius > 0 ? body->radius : 1.0;
    const double x = glm::length(tr->currentPosition) / R;
    if (x > HeatingLow && x < HeatingHigh) {
        // Within the band the nose is held 40 degrees over, the value that the branches above and
        // below the band both lead to.
        pitch -= 40;
        const float glow = reentryGlow(x, atmosphereDensity);
        if (atmosphericEntry) {
            atmosphericEntry->color.a = glow;
            if (!atmosphericEntry->isPlaying()) atmosphericEntry->play();
        }
        const SpaceCamera* camera = Universe::spaceCameraComponent;
        // The sound is requested only while the camera is following this model.
        if (camera && camera->target == &gameObject()) requestAtmosphereSound(glow);
        return;
    }
    if (atmosphericEntry) atmosphericEntry->stop();
    // The offset shrinks with height: 40 at the lower edge of the band, about 22.5 halfway down
    // and 5 at the surface, so it joins the fixed 40 without a step.
    if (x < HeatingLow) {
        // The nose comes up as the lander nears the ground.
        pitch -= static_cast<float>((x - 1) * 35 / 0.008623242 + 5);
    } else if (t_s > 120) {
        // Above the band the turn begins two minutes after the first cutoff and takes 30 s. At 135
        // s it is -20, and from 150 s it stays at -40.
        pitch += t_s < 150 ? -40.0f * (t_s - 120) / 30 : -40.0f;
    }
}

void SpaceshipAnimation::CheckAtmosphericHeatingFreeFlight(float drag) {
    if (!atmosphericEntry) return;
    // Written as a negation so that a NaN drag stops the glow as well.
    if (!(drag > 0)) {
        atmosphericEntry->stop();
        return;
    }
    atmosphericEntry->color.a = std::min(drag, 1.0f);
    if (!atmosphericEntry->isPlaying()) atmosphericEntry->play();
    // With the engine already sounding, drag only raises its volume to at least its own level.
    // Otherwise the atmosphere sound is requested, with an unset density counted as 1.
    if (engineSoundActive)
        engineSoundVolume = std::max(engineSoundVolume, drag);
    else
        requestAtmosphereSound((atmosphereDensity > 0 ? atmosphereDensity : 1.0f) * drag);
}

void SpaceshipAnimation::ActivateEnginesFreeFlight(bool on) {
    if (!spaceshipComponent) return;
    const T type = spaceshipComponent->spaceshipModelType;
    enginesActive = on;
    const float a = Globals::engineAcceleration;
    // Both branches meet at 1 for a = 1. Below that the flame stays large, 0.9 at a = 0.5, and
    // above it grows slowly, 1.1 at a = 3. A warp start with zero acceleration still shows 0.8.
    const float level = !on ? 0.0f : (a < 1 ? 0.8f + 0.2f * a : 1.0f + 0.05f * (a - 1));
    switch (type) {
        case T::STS:
            setLander(level);
            break;
        case T::FalconHeavy:
            setSection(0, level);
            plume(at(spaceshipModuleComponent, 0), false);
            break;
        case T::ProjectOrion:
            if (SpaceshipComponent* s = at(spaceshipModuleComponent, 0)) {
                // The rate grows with the square root of the acceleration, so a = 4 gives 2.8. The
                // lower limit keeps a negative value out of sqrt.
                s->SetParticleSystemRate(1.4f * std::sqrt(std::max(a, 0.0f)));
                s->SetParticleSystemStatus(on);
            }
            setLander(0);
            break;
        case T::ProjectDaedalus:
            setSection(0, level);
            setSection(1, 0);
            setLander(0);
            break;
        case T::BussardRamjet:
            setSection(0, level);
            plume(at(spaceshipModuleComponent, 0), on);
            setLander(0);
            break;
        case T::WarpShip:
            setLander(level);
            break;
        case T::ArtificialSatellite:
            break;
        default:
            setSection(0, level);
            setLander(0);
            break;
    }
}

// Free flight has no burn windows, so the engines follow the player's acceleration instead of
// UpdateEngines. spaceshipComponent must be set before the call.
void SpaceshipAnimation::animateFreeFlightSpaceship() {
    Spaceship& craft = *spaceshipComponent;
    const bool shown = !Globals::hideSpaceships && !Globals::selectSpaceshipTarget;
    for (GameObject* s : spaceshipModules)
        if (s) s->setActive(shown);
    if (landerModule) landerModule->setActive(shown);
    setActiveIfPresent(marker, true);
    roll = 0;
    // On the ground everything is silenced and the function returns early, so nothing below can
    // start the engines or the sound again.
    if (craft.spaceshipLanded) {
        ActivateEnginesFreeFlight(false);
        if (atmosphericEntry) atmosphericEntry->stop();
        if (engineSound && engineSound->isPlaying()) engineSound->stop();
        return;
    }
    // The heading itself is the free-flight steering's; the model only spins its ring.
    spinHabitation();
    // A starting warp lights the engines even when the acceleration is still zero.
    const bool on = Globals::engineAcceleration > 0 || Globals::warpState == WarpState::Warp_Starting;
    ActivateEnginesFreeFlight(on);
    if (const SpaceObject* parent = craft.getParent();
        on && parent && parent->hasAtmosphere() && Globals::soundEnabled && parent->radius > 0 &&
        craft.spaceshipModelObject) {
        const double r = glm::length(craft.offsetFromParent());
        const double x = r / parent->radius;
        if (x < 1.0156786) {
            // The density is taken from the pressure again on each pass before it is scaled, so
            // the fade with height does not build up from frame to frame. It falls from full at
            // the surface to zero at 1.0156786 radii, and is half at about 1.00784.
            const float p = parent->atmosphericPressure;
            atmosphereDensity = p < 0 ? 1.0f : std::sqrt(p);
            atmosphereDensity *= static_cast<float>(1.0 - (x - 1.0) / 0.015678644);
            requestAtmosphereSound(std::min(atmosphereDensity, 1.0f));
        }
    }
    if (craft.spaceshipModelType == T::WarpShip)
        setBubble(Globals::warpState != WarpState::Warp_Off ? Globals::spaceshipSpeed : 0.0f);
    updateSound();
}
