#include "SpaceObjects/FarFlareObject.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr double FarthestView = 2.8382192e20;    // 30,000 ly
constexpr double StarFlareLimit = 1.8921461e18;  // 200 ly
constexpr double StarFadeStart = 9.4607306e17;   // 100 ly
constexpr double PlanetFarthestRadii = 1e10;     // beyond this the dot says nothing
constexpr double PlanetNearestRadii = 200;       // nearer, the body itself is visible
constexpr double PlanetSmallFlareRadii = 1000;
constexpr double StarNearestRadii = 1000;
// Farther from the Sun than this the stars' pass draws it as one of its stars (the pass's
// 0.00485 pc), at the brightness it has from there, while the stars fill the sky (within
// the 100 ly their fade starts at).
constexpr double SunAmongTheStars = 1.4965e14;  // metres, 1000 AU

// The spacecraft's distance from the body it flies about, metres; 0 for any other target.
double spaceshipDistanceFromParent(const SpaceObject* target) {
    if (!target || target->objectType != spaceObjectType::SPACESHIP || !target->parentSpaceObject)
        return 0;
    return glm::length(glm::dvec3(target->transform().localPosition()) -
                       glm::dvec3(target->parentSpaceObject->transform().localPosition()));
}

}  // namespace

void FarFlareObject::Start() {
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
    parentComponent = parentObject ? parentObject->getComponent<SpaceObject>() : nullptr;
    spriteRender = gameObject().getComponent<SpriteRenderer>();
    if (!spriteRender) spriteRender = &gameObject().addComponent<SpriteRenderer>();
    color = glm::vec4(1.0f);
    spriteRender->color = color;
    // The twinkle offset comes from the scene's seeded source so runs repeat exactly.
    Random* random = scene() ? scene()->services().random : nullptr;
    blinkingIndex = random ? static_cast<short>(random->range(0, 100)) : 0;
}

void FarFlareObject::Update() {
    SpaceObject* body = parentComponent;
    if (!body || body->solarSystemIndex() < 0 || !spriteRender) return;

    auto hide = [this] {
        visible = false;
        spriteRender->enabled = false;
    };

    const FrameView view = Universe::view();
    const GameObject* cameraObject = Universe::mainCamera;
    if (!view.hasCamera || !(view.scale > 0)) return hide();
    const SpaceObject* target = view.target;
    if (view.cameraDistance_m > FarthestView ||
        spaceshipDistanceFromParent(target) > FarthestView)
        return hide();

    const double scale = view.scale;
    const double b = glm::length(view.cameraWorld -
                                 glm::dvec3(transform().position())) /
                     scale;
    float s = 0.4f;
    switch (body->objectType) {
        case spaceObjectType::PLANET:
        case spaceObjectType::SATELLITE: {
            if (body->parentStar) color = body->parentStar->color;
            const double q = body->radius > 0 ? b / body->radius : PlanetFarthestRadii * 10;
            if (q > PlanetFarthestRadii || q < PlanetNearestRadii || body->semimajorAxis * 60 < b)
                return hide();
            const float H = body->absoluteMagnitude;
            if (q < PlanetSmallFlareRadii)
                s = 0.25f;
            else
                s = H > -6 ? std::max(0.1f - H / 40.0f, 0.1f) : 0.25f;
            break;
        }
        case spaceObjectType::STAR: {
            if (!(body->radius > 0) || b / body->radius < StarNearestRadii || b >= StarFlareLimit)
                return hide();
            if (body == Universe::sun && Globals::config_stars && b > SunAmongTheStars &&
                view.cameraDistance_m < StarFadeStart) {
                // Seen all the same: only its glow is left out, which put a second, larger
                // blob over the stars' point.
                hide();
                visible = true;
                return;
            }
            color = body->color;
            // Between 100 and 200 ly the flare fades out, so stars do not pop out of view.
            if (b > StarFadeStart)
                color *= static_cast<float>(1.0 - (b - StarFadeStart) / StarFadeStart);
            const float twinkle = Utils::getBlinkingValue(blinkingIndex);
            s = std::max((12.0f - body->apparentMagnitude + twinkle) * 0.004f, 0.01f);
            break;
        }
        default:
            return hide();
    }

    visible = true;
    sizeFactor = s;
    spriteRender->twinkles = body->objectType == spaceObjectType::STAR;
    spriteRender->enabled = true;
    spriteRender->color = color;
    // Scaling with the distance keeps the sprite's angular size fixed whatever the zoom.
    const Transform* parent = transform().parent();
    const float parentScale = parent ? glm::length(parent->lossyScale()) : 1.0f;
    const float local = parentScale > 0 ? static_cast<float>(s * b * scale / parentScale) : 0.0f;
    transform().setLocalScale(glm::vec3(local));
    transform().setRotation(cameraObject->transform().rotation());
}
