#pragma once
// One visible piece of a spacecraft model (a booster, a launcher stage, the fairing, a
// section of the spacecraft, the lander): its nominal figures, which the staged assembly
// reads to size and stack the pieces, its resting place in the model (so a piece that
// separates can be moved away from it and put back), and the effects it drives: engine
// flames, exhaust or re-entry emitters and, on the warp ship, the warp bubble. It has no
// per-frame behaviour; SpaceshipAnimation calls it.

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

class ParticleEmitter;
class ThrusterFlame;
class WarpBubble;

class SpaceshipComponent : public ComponentOf<SpaceshipComponent> {
public:
    SpaceshipComponent() = default;
    /// A copy has the figures and the resting place but drives no effects yet: those of the
    /// original are not its own (the assembly loads the copy's).
    SpaceshipComponent(const SpaceshipComponent& other);

    // --- Figures, set by the model content ---
    float emptyMass = 0;         ///< kg, dry
    float fuelMass = 0;          ///< kg of propellant at the nominal size
    float payloadMass = 0;       ///< kg carried
    float length = 1;            ///< along the stack axis (+z), model units (m)
    float diameter = 1;          ///< across the stack axis, model units (m)
    float specific_impulse = 0;  ///< s
    float thrust = 0;            ///< N
    float positionOffset = 0;    ///< offset of the piece in its stack, model units

    glm::vec3 initialPosition{0.0f};  ///< resting local position
    std::vector<ThrusterFlame*> thrusters;
    std::vector<ParticleEmitter*> particleSystems;
    std::vector<WarpBubble*> singularity;  ///< at most one: the warp ship's bubble

    /// Phase of the bubble's pulsing shared by every piece, 0 ≤ value < 90.
    static inline float blinkingIndex = 0;

    void LoadThrusters(const std::vector<ThrusterFlame*>& list);
    void LoadParticleSystems(const std::vector<ParticleEmitter*>& list);
    /// Keeps the first of the list as the warp bubble (none for an empty list).
    void LoadSingularity(const std::vector<WarpBubble*>& list);

    /// Every flame at this throttle (0 off, 1 full; above 1 passed on as it is).
    void SetThrustersThrottle(float throttle);
    /// Active: starts the stopped emitters (a playing one carries on); inactive: stops all.
    void SetParticleSystemStatus(bool active);
    /// Every emitter's rate (particles per second); only those that differ are touched.
    void SetParticleSystemRate(float rate);
    /// Shows and shapes the warp bubble for a speed of v m/s; hides it at 0.
    void SetSingularityActivation(float v);

    void SetInitialPosition(const glm::vec3& position);
    /// The piece's current local position becomes its resting place.
    void SetInitialPosition();
    glm::vec3 GetInitialPosition() const { return initialPosition; }
};
