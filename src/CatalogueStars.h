#pragma once
// The real stars in the sky: keeps the star catalogue's points lit as they look from where the
// camera is, fades them out between 100 and 200 light years from the target while the
// procedural nearby-star field fades in (the same distances), dims them by the brightest body
// in view as the sky background is dimmed, and shows the constellation figures when that
// setting is on. Switched with the stars setting.

#include "StarCatalogue.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>

class StarPoints;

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

    std::shared_ptr<const StarCatalogue> catalogue;
    StarPoints* points = nullptr;  ///< on the same object
    glm::vec3 observerParsecs{0.0f};  ///< the camera's place last frame, from the Sun
    float fade = 1;                   ///< last applied distance fade
};
