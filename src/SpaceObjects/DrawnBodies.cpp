/*
 * Picks the body under a screen point by measuring, in pixels, the gap from that point to what is
 * currently shown of each body. The search walks the solar systems held by Universe, passes
 * barycentres, stars, planets and moons through the distance measure, and keeps the best so far.
 * Nothing is cached here: both steps read the main camera and the scene objects as they stand, so
 * the answer depends on label boxes and flare flags set elsewhere beforehand.
 */
#include "SpaceObjects/DrawnBodies.h"

#include "SpaceObjects/FarFlareObject.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/CameraProjection.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// At most one term per axis is positive, and inside the box both are 0. For a box from (10, 5) to
// (30, 15), the point (33, 19) gives dx 3, dy 4 and distance 5.
float distanceToBox(const UiRect& box, glm::vec2 p) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::hypot(dx, dy);
}

// The body's disc on the screen: its radius in pixels, from a point one radius off its
// centre across the line of sight.
float discPixels(const CameraProjection& camera, const SpaceObject& body, glm::vec3 centre) {
    const glm::vec3 sight = centre - camera.cameraPosition();
    glm::vec3 across = glm::cross(sight, glm::vec3(0, 1, 0));
    // The first cross product vanishes when the line of sight is vertical, so the x axis takes
    // over; both vanish when the camera sits at the centre, where normalizing would divide by
    // zero.
    if (!(glm::length(across) > 0)) across = glm::cross(sight, glm::vec3(1, 0, 0));
    if (!(glm::length(across) > 0)) return 0;
    const float radius = float(body.radius) * Universe::view().scale;
    const glm::vec3 edge = camera.worldToScreenPoint(centre + glm::normalize(across) * radius);
    const glm::vec3 middle = camera.worldToScreenPoint(centre);
    return glm::length(glm::vec2(edge) - glm::vec2(middle));
}

}  // namespace

float DrawnBodies::distanceTo(const SpaceObject& body, glm::vec2 tap) {
    const CameraProjection* camera = Universe::mainCameraComponent;
    if (!camera || !body.gameObject().activeInHierarchy()) return -1;
    float best = std::numeric_limits<float>::infinity();
    if (body.label)
        if (const LabelObject* name = body.label->getComponent<LabelObject>();
            name && name->placed && body.label->activeInHierarchy())
            best = distanceToBox(name->screenBox, tap);
    const glm::vec3 centre = body.gameObject().transform().position();
    const glm::vec3 p = camera->worldToScreenPoint(centre);
    // The name was measured before this test, so it can still count when the centre fails it.
    if (p.z > 0) {
        const float fromCentre = glm::length(glm::vec2(p) - tap);
        if (body.farFlare && body.farFlare->activeInHierarchy())
            if (const FarFlareObject* flare = body.farFlare->getComponent<FarFlareObject>();
                flare && flare->visible)
                best = std::min(best, fromCentre);
        const bool surface = body.surfaceObject && body.surfaceObject->activeInHierarchy();
        if (surface && body.radius > 0) {
            // Smaller than a pixel, a disc is not seen (its flare stands in for it).
            const float disc = discPixels(*camera, body, centre);
            // With a disc of 40 pixels, a tap 50 from the centre is 10 away, and one 30 away gives
            // 0.
            if (disc >= 1.0f) best = std::min(best, std::max(fromCentre - disc, 0.0f));
        }
    }
    // Infinity means nothing was measured; the negative result makes nearest skip the body.
    return std::isfinite(best) ? best : -1;
}

GameObject* DrawnBodies::nearest(glm::vec2 tap, float reach) {
    const CameraProjection* camera = Universe::mainCameraComponent;
    if (!camera) return nullptr;
    GameObject* choice = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    float bestDepth = std::numeric_limits<float>::infinity();
    auto consider = [&](SpaceObject* body) {
        if (!body) return;
        const float d = distanceTo(*body, tap);
        if (d < 0 || d > reach) return;
        const float depth = camera->worldToScreenPoint(body->gameObject().transform().position()).z;
        // Exact equality is common, since taps inside discs or name boxes all give 0. On equal
        // depth too, the body considered first stays.
        if (d < bestDistance || (d == bestDistance && depth < bestDepth)) {
            bestDistance = d;
            bestDepth = depth;
            choice = &body->gameObject();
        }
    };
    auto planets = [&consider](std::vector<Planet>& list) {
        for (Planet& planet : list) {
            consider(planet.planetObjectComponent);
            for (Satellite& moon : planet.satellites) consider(moon.satelliteObjectComponent);
        }
    };
    for (SolarSystem& system : Universe::solarSystems) {
        consider(system.barycenter);
        for (Star& star : system.stars) {
            consider(star.starComponent);
            planets(star.planets);
        }
        planets(system.planets);
    }
    return choice;
}
