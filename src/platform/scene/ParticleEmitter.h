#pragma once
// Short-lived glowing particles thrown out from the object's unit sphere (a star's flares,
// engine exhaust). The renderer simulates them; the system only starts, stops and tunes them.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec4.hpp>

#include <cstdint>

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    float rate = 20.0f;          ///< particles per real second while playing
    float lifetime = 2.0f;       ///< real seconds a particle lives
    float speed = 0.2f;          ///< object units per real second
    float particleSize = 0.05f;  ///< object units
    glm::vec4 color{1.0f};       ///< RGBA 0..1 at birth; fades to transparent
    uint32_t seed = 0;

    /// The farthest a particle gets from the object's origin, object units: born on the unit
    /// sphere, it flies at up to 1.5 × speed for its lifetime.
    float reach() const { return 1.0f + 1.5f * speed * lifetime + particleSize; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};
