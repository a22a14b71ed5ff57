#pragma once
// Real stars to draw as points at their places in space, bright as they look from where the
// camera is: the renderer's star pass draws them all in one call behind everything else, with
// the figure lines between them in a second. The system fills it; it owns nothing else.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct StarVertex {
    glm::vec3 parsecs{0.0f};     ///< place, parsecs from the frame's origin (scene axes)
    float absoluteMagnitude = 0;
    glm::vec3 color{1.0f};       ///< RGB 0..1
    float shown = 1;             ///< 0: kept for the lines only
};

class StarPoints : public ComponentOf<StarPoints> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// The stars; shared, uploaded once for each new list.
    std::shared_ptr<const std::vector<StarVertex>> stars;
    /// Pairs of star indices joined by the figure lines.
    std::shared_ptr<const std::vector<uint32_t>> segments;
    glm::vec3 observerParsecs{0.0f};  ///< the camera, in the stars' frame
    float brightness = 1;             ///< 0..1, multiplies every star's light
    /// Magnitude of the faintest star drawn at all; brighter ones grow and reach full light.
    float magnitudeLimit = 6.5f;
    float lineAlpha = 0;              ///< figure lines' opacity; 0 draws none
    /// Only the first this many stars can show from where the camera is (the system knows
    /// their order); the pass leaves the rest out.
    std::size_t drawCount = std::numeric_limits<std::size_t>::max();

    /// The faintest apparent magnitude the pass draws at all: a star at the limit gets 0.35 of
    /// a pixel's light and one below a fiftieth of it is left out (the pass's shader).
    static float faintestShown(float magnitudeLimit, float brightness) {
        return magnitudeLimit + 2.5f * std::log10(0.35f / 0.02f * std::max(brightness, 1e-6f));
    }
};
