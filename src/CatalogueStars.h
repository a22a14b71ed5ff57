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
    /// How the points lie: the Sun and the stars within NearbyParsecs of it first, always
    /// drawn; then the rest in patches of the sky as seen from the Sun, each patch brightest
    /// from the Sun first.
    struct Cell {
        uint32_t first = 0, size = 0;
        glm::vec3 axis{0.0f, 0.0f, 1.0f};  ///< its stars' mean direction from the Sun
        float halfAngle = 0;               ///< radians: no star of it farther from the axis
        float nearestParsecs = 0;          ///< its nearest star's distance from the Sun
    };
    struct Layout {
        uint32_t nearbyCount = 0;
        std::vector<Cell> cells;
        /// Of each point, the smallest magnitude seen from the Sun of it and every point after
        /// it in its cell.
        std::vector<float> magnitudesFromSun;
    };
    /// Orders the points (the Sun first, then the stars in the order given) into the layout;
    /// order[k] is the point that goes to place k.
    static Layout arrange(const std::vector<StarVertex>& points, std::vector<uint32_t>* order);
    /// The runs of points that can be bright enough to draw from an observer (parsecs from
    /// the Sun) down to a magnitude, each with the cone of directions its stars lie in from
    /// there: the nearby stars whole, and of each patch the stars to that magnitude, fainter by
    /// as much as the way the observer has come can brighten them, in the patch's cone widened
    /// by as much as that way can turn them; a patch whose nearest star the observer has come
    /// as far as, whole, seen any way.
    static std::vector<StarRange> rangesShown(const Layout& layout, const glm::vec3& observer,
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
    Layout layout;
    /// The most magnitudes any star loses at rest to its colour, which a shift can give back.
    float largestGain = 0;
};
