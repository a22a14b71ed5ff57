#pragma once
// Real stars to draw as points at their places in space, bright as they look from where the
// camera is: the renderer's star pass draws them all in one call behind everything else, with
// the figure lines between them in a second. The system fills it; it owns nothing else.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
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
    float temperature = 5772;    ///< K, for the colour a moving observer sees
};

/// A run of the points that all lie within a cone of directions from the observer: the pass
/// draws it only when that cone meets the view.
struct StarRange {
    uint32_t first = 0, count = 0;
    glm::vec3 axis{0.0f, 0.0f, 1.0f};  ///< unit, in the stars' frame (before the sky's turn)
    float sinReach = 2;                ///< sine of the cone's half-angle; 1 or more: any way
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
    /// The runs of stars that can show from where the camera is (the system knows their
    /// order and where in the sky they lie); the pass leaves the rest out. None: all of them.
    std::vector<StarRange> ranges;

    /// Fast flight. skyTurn carries a direction from the observer in the stars' frame to the
    /// scene's as the rest of the sky is carried (the identity at rest; near the speed of light
    /// space is squashed along the flight), beta is the observer's velocity over c in the
    /// stars' frame and gamma its Lorentz factor: above 1 each star takes the colour and the
    /// light of its temperature seen with its own Doppler factor.
    glm::mat3 skyTurn{1.0f};
    glm::vec3 beta{0.0f};
    float gamma = 1;
    /// What a light of peak parameter t = temperature × 0.10352 × Doppler factor looks like:
    /// its colour (rgb) and the magnitudes it loses to the eye (a), sampled at t = 2^(x) for x
    /// from DopplerLog2First in steps of 1 / DopplerStepsPerOctave. The system fills it.
    static constexpr int DopplerSamples = 81;
    static constexpr float DopplerLog2First = 4.0f;
    static constexpr float DopplerStepsPerOctave = 8.0f;
    static float dopplerSampleAt(int i) {
        return std::exp2(DopplerLog2First + float(i) / DopplerStepsPerOctave);
    }
    std::shared_ptr<const std::array<glm::vec4, DopplerSamples>> dopplerTable;

    /// The magnitudes a star of this temperature (K) seen in the unit direction `towards` (the
    /// stars' frame) loses to the Doppler shift of the flight, as the pass draws it: positive
    /// when it dims, 0 at rest. Whatever goes with a star (its name) follows it with this.
    float dopplerMagnitudeLoss(float temperature, const glm::vec3& towards) const {
        if (!(gamma > 1) || !dopplerTable) return 0;
        const auto at = [this](float t) {
            const float x = std::clamp((std::log2(std::max(t, 1.0f)) - DopplerLog2First) *
                                           DopplerStepsPerOctave,
                                       0.0f, float(DopplerSamples - 1));
            const int i = std::min(int(x), DopplerSamples - 2);
            const float f = x - float(i);
            return (*dopplerTable)[i].a * (1 - f) + (*dopplerTable)[i + 1].a * f;
        };
        const float rest = temperature * 0.10352f;
        const float along = beta.x * towards.x + beta.y * towards.y + beta.z * towards.z;
        const float shift = 1.0f / (gamma * (1.0f - along));
        return at(rest * shift) - at(rest);
    }

    /// The faintest apparent magnitude the pass draws at all: a star at the limit gets 0.35 of
    /// a pixel's light and one below a fiftieth of it is left out (the pass's shader).
    static float faintestShown(float magnitudeLimit, float brightness) {
        return magnitudeLimit + 2.5f * std::log10(0.35f / 0.02f * std::max(brightness, 1e-6f));
    }
};
