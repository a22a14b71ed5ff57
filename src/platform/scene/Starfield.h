#pragma once
// A procedural cloud of point stars, seeded so it is the same every run: a nebula (clumpy
// filaments) or an elliptical field (a flattened ellipsoid denser towards its centre). The
// sky managers change only the star radii and then ask for a rebuild.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

class Starfield : public ComponentOf<Starfield> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    enum class Kind : int { Nebula = 0, Elliptical = 1 };

    Kind kind = Kind::Elliptical;
    int starCount = 2000;
    uint32_t seed = 1;
    /// Half-axes of the field, object units.
    glm::vec3 extent{1.0f, 0.2f, 1.0f};
    glm::vec4 color{1.0f};              ///< RGBA 0..1, varied per star around it
    float largestStarRadius = 0.01f;    ///< scene units
    float smallestStarRadius = 0.001f;  ///< scene units

    /// Regenerates the stars from the current settings.
    void rebuild() { ++rebuilds_; }
    /// Rebuilds asked for so far; the renderer regenerates when this moves.
    int rebuilds() const { return rebuilds_; }

private:
    int rebuilds_ = 0;
};
