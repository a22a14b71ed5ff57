/*
 * Passes throttle, emission rate, on/off state and speed on to effect objects held as raw
 * pointers; with nothing loaded the setters find empty lists and do nothing. Null flames and
 * emitters are skipped one by one, whereas the bubble is screened both when loaded and when used.
 * The pulsing phase is static, so several pieces showing a bubble would advance the same counter.
 */
#include "SpaceObjects/SpaceshipComponent.h"

#include "Constants.h"
#include "Globals.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <cmath>

namespace {

// ln of the largest warp speed and of the speed of light: the pulsing runs faster the
// faster the ship goes, and the pinch falls from 20 at 1 m/s to 2 at c.
constexpr double LnMaxWarpSpeed = 28.728941;
constexpr double LnLightSpeed = 19.5186;
// Just above 299792448, the float nearest the speed of light, so a ship exactly at c still takes
// the logarithmic branch, which gives about 2 there too.
constexpr double NearLightSpeed = 299792450.0;

}  // namespace

SpaceshipComponent::SpaceshipComponent(const SpaceshipComponent& other)
    : ComponentOf(other),
      emptyMass(other.emptyMass),
      fuelMass(other.fuelMass),
      payloadMass(other.payloadMass),
      length(other.length),
      diameter(other.diameter),
      specific_impulse(other.specific_impulse),
      thrust(other.thrust),
      positionOffset(other.positionOffset),
      initialPosition(other.initialPosition) {}

void SpaceshipComponent::LoadThrusters(const std::vector<ThrusterFlame*>& list) {
    thrusters = list;
}

void SpaceshipComponent::LoadParticleSystems(const std::vector<ParticleEmitter*>& list) {
    particleSystems = list;
}

void SpaceshipComponent::LoadSingularity(const std::vector<WarpBubble*>& list) {
    // Clearing first lets an empty list, or one that starts with null, drop the bubble loaded
    // earlier.
    singularity.clear();
    if (!list.empty() && list.front()) singularity.push_back(list.front());
}

void SpaceshipComponent::SetThrustersThrottle(float throttle) {
    for (ThrusterFlame* flame : thrusters)
        if (flame) flame->throttle = throttle;
}

void SpaceshipComponent::SetParticleSystemStatus(bool active) {
    for (ParticleEmitter* emitter : particleSystems) {
        if (!emitter) continue;
        if (!active)
            emitter->stop();
        else if (!emitter->isPlaying())
            emitter->play();
    }
}

void SpaceshipComponent::SetParticleSystemRate(float rate) {
    for (ParticleEmitter* emitter : particleSystems)
        if (emitter && emitter->rate != rate) emitter->rate = rate;
}

void SpaceshipComponent::SetSingularityActivation(float v) {
    if (singularity.empty() || !singularity.front()) return;
    WarpBubble& bubble = *singularity.front();
    GameObject& object = bubble.gameObject();
    // A speed that is not a positive number (0, or a NaN from a broken step) hides it.
    if (!(v > 0)) {
        object.setActive(false);
        return;
    }
    const double a = std::log(static_cast<double>(v));
    // At c and a time scale of 1 the phase moves by 19.5186 / 28.728941, about 0.68 a call.
    double phase = blinkingIndex + a / LnMaxWarpSpeed * static_cast<double>(Globals::timeScale);
    phase = std::fmod(phase, 90.0);
    // fmod keeps the sign, so a backward step (v below 1 has a negative logarithm) ends between
    // -90 and 0 and is lifted by 90.
    if (phase < 0 || !std::isfinite(phase)) phase = phase < 0 ? phase + 90.0 : 0.0;
    blinkingIndex = static_cast<float>(phase);
    // Narrowing to float can round a phase just under 90 up to 90.
    if (blinkingIndex >= 90.0f) blinkingIndex = 0.0f;
    const float b = Utils::getBlinkingValue(static_cast<short>(blinkingIndex));
    object.transform().setLocalScale(glm::vec3(4.0f * b + 30.0f));
    object.setActive(true);
    // At 1000 m/s: 20 - 18 * 6.908 / 19.5186, about 13.6.
    const float pinch =
        v < NearLightSpeed ? static_cast<float>(20.0 - 18.0 * a / LnLightSpeed) : 2.0f;
    if (bubble.pinch != pinch) {
        bubble.pinch = pinch;
        ++bubble.revision;
    }
}

void SpaceshipComponent::SetInitialPosition(const glm::vec3& position) {
    initialPosition = position;
}

void SpaceshipComponent::SetInitialPosition() {
    initialPosition = transform().localPosition();
}
