#pragma once
// The real stars in the sky: keeps the star catalogue's points lit as they look from where the
// camera is, fades them out between 100 and 200 light years from the target while the
// procedural nearby-star field fades in (the same distances), dims them by the brightest body
// in view as the sky background is dimmed, and shows the constellation figures when that
// setting is on. Switched with the stars setting.

#include "StarCatalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/StarPoints.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Transform;

class CatalogueStars : public ComponentOf<CatalogueStars> {
public:
    /// Takes the catalogue: builds the points' list, colours from the colour indices.
    void load(std::shared_ptr<const StarCatalogue> catalogue);
    void Start() override;
    void Update() override;

    /// Light of the stars at a camera distance from its target (metres): 1 within 100 ly,
    /// down to 0 at 200 ly.
    static float fadeFor(double distanceFromTarget);
    /// Faintest magnitude drawn for the sky brightness (0..1, GalaxyManager's): 7 in a dark
    /// sky, fewer stars beside a bright body.
    static float limitFor(float illumination);
    /// Effective temperature (K) of a star of that B−V (Ballesteros 2012).
    static float temperatureFor(float colourIndex);
    /// How many of the points, in their order, can be bright enough to draw from an observer
    /// (parsecs from the Sun) down to a magnitude, given the points' magnitudes from the Sun
    /// as magnitudesFromSun holds them. They come brightest from the Sun first, so near the Sun
    /// that is the stars to the magnitude there, a little fainter for the way the observer has
    /// come, and every nearby star as bright from the observer; beyond a parsec from the Sun,
    /// all of them.
    static std::size_t countShown(const std::vector<StarVertex>& points,
                                  const std::vector<float>& magnitudesFromSun,
                                  const std::vector<uint32_t>& nearby, const glm::vec3& observer,
                                  float faintest);

    /// The Doppler table the star pass shifts colours and magnitudes with, from the system's own
    /// star colours and magnitude corrections; made once.
    static std::shared_ptr<const std::array<glm::vec4, StarPoints::DopplerSamples>> dopplerTable();
    /// The squash of the sky at the stars' object: its placement in the scene less the view's
    /// scale (the identity at rest; the identity too when that placement is degenerate).
    static glm::mat3 skyTurnOf(const Transform& stars, float scale);
    /// Fills the fast-flight part of the points from the shared state: the squash that the sky
    /// layers get from the scene and, above the Lorentz threshold, the flight's velocity.
    static void followFlight(StarPoints& points, const Transform& stars, float scale);

    std::shared_ptr<const StarCatalogue> catalogue;
    StarPoints* points = nullptr;  ///< on the same object
    glm::vec3 observerParsecs{0.0f};  ///< the camera's place last frame, from the Sun
    float fade = 1;                   ///< last applied distance fade
    /// Of each point, in the points' order (the Sun first), the smallest magnitude seen from
    /// the Sun of it and every point after it.
    std::vector<float> magnitudesFromSun;
    /// The points within 10 pc of the Sun, which an observer can come near enough to brighten.
    std::vector<uint32_t> nearby;
    /// The most magnitudes any star loses at rest to its colour, which a shift can give back.
    float largestGain = 0;
};
