#include "SpaceObjects/SpaceSurface.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double RadToDeg = 57.29577951308232;
constexpr float StarProminenceMinRadius = 2e7f;  // m
// Scene-unit distances from the surface at which the atmosphere starts to thicken, stops
// thickening, and disappears.
constexpr float AtmosphereNear = 1.45e4f;
constexpr float AtmosphereFar = 2.9e4f;
constexpr float AtmosphereLimit = 2.9e5f;

GameObject* childObject(GameObject& object, std::size_t i) {
    Transform* t = object.transform().child(i);
    return t ? &t->gameObject() : nullptr;
}

bool isPlanetOrMoon(const SpaceObject& body) {
    return body.objectType == spaceObjectType::PLANET ||
           body.objectType == spaceObjectType::SATELLITE;
}

}  // namespace

void SpaceSurface::setRotationW(double periodDays) {
    const double ms = periodDays * 8.64e7;
    rotation_w = ms == 0 ? 0 : TwoPi / ms;
}

void SpaceSurface::init(SpaceObject& body) {
    parentObject = &body;
    Transform& t = transform();
    t.setLocalScale(t.localScale() * body.radius);

    setRotationW(body.rotationPeriod);
    if (body.rotationPeriod != 0)
        rotationPeriodMilliseconds = SpaceObject::periodMilliseconds(body.rotationPeriod);

    // The body's node and tilt are still degrees here, folded with the parent's.
    t.rotate(glm::vec3(0.0f, static_cast<float>(-90.0 - body.longAscendingNode),
                       static_cast<float>(body.axialTilt)),
             Space::Self);
    tidalLockedSurface = body.rotationPeriod == body.translationPeriod;

    GameObject& self = gameObject();
    const std::size_t children = t.childCount();
    if (isPlanetOrMoon(body) && body.hasAtmosphere()) {
        hasClouds = children > 2 || (children > 1 && !body.hasRings);
        atmosphereObject = childObject(self, 0);
        atmosphereHeight = 0.03f;
        cloudsObject = hasClouds ? childObject(self, 1) : nullptr;
        if (cloudsObject && tidalLockedClouds)
            cloudsObject->transform().rotate(
                glm::vec3(0.0f, static_cast<float>(180.0 - body.longAscendingNode), 90.0f),
                Space::Self);
        if (body.hasRings) ringObject = childObject(self, hasClouds ? 2 : 1);
    } else if (isPlanetOrMoon(body) && body.hasRings) {
        ringObject = childObject(self, 0);
    }
    if (body.objectType == spaceObjectType::STAR)
        prominencesEnabled = body.radius >= StarProminenceMinRadius;

    t.rotate(glm::vec3(0.0f, 1.0f, 0.0f), 90.0f, Space::Self);
}

void SpaceSurface::UpdateRotation() {
    if (!parentObject) return;
    int64_t elapsed = Globals::timeMs - timeMs;
    // Only the phase matters; reducing first keeps the angle small after long jumps.
    if (rotationPeriodMilliseconds != 0) elapsed %= rotationPeriodMilliseconds;
    const float angle = static_cast<float>(-rotation_w * static_cast<double>(elapsed) * RadToDeg);

    Transform& t = transform();
    SpaceObject* orbitParent = parentObject->parentSpaceObject;
    if (tidalLockedSurface) {
        if (orbitParent)
            t.lookAt(orbitParent->transform().position(), orbitParent->getRotationAxis());
        if (!tidalLockedClouds) timeMs = Globals::timeMs;
    } else {
        t.rotate(glm::vec3(0.0f, 1.0f, 0.0f), angle, Space::Self);
        timeMs = Globals::timeMs;
    }

    if (hasClouds && cloudsObject) {
        Transform& clouds = cloudsObject->transform();
        if (tidalLockedClouds && orbitParent) {
            const glm::vec3 towards = orbitParent->transform().position() - clouds.position();
            const glm::vec3 up = clouds.up();
            const glm::vec3 axis = glm::cross(up, towards);
            const float sine = glm::length(axis);
            if (sine > 0.0f) {
                const float degrees = glm::degrees(std::atan2(sine, glm::dot(up, towards)));
                clouds.rotate(axis / sine, degrees, Space::World);
            }
        }
        clouds.rotate(glm::vec3(0.0f, 1.0f, 0.0f), cloudSpeedFactor * angle, Space::Self);
    }
}

void SpaceSurface::UpdateAtmosphere() {
    if (!parentObject || !parentObject->hasAtmosphere()) return;
    SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    if (!target || !Universe::mainCamera || target->planetIndex() != parentObject->planetIndex()) {
        atmosphereActive = false;
        cloudsActive = false;
        return;
    }
    const float scale = Globals::Scale;
    const float a = glm::length(Universe::mainCamera->transform().position() -
                                parentObject->transform().position()) -
                    parentObject->radius * scale;
    const float q = (a - AtmosphereNear) / AtmosphereNear;

    if (a < AtmosphereNear) {
        atmosphereHeight = 0.03f;
        atmosphereActive = true;
    } else if (a < AtmosphereFar) {
        atmosphereHeight = (q * 0.04f * scale) / 0.0065f + 0.03f;
        atmosphereActive = true;
    } else if (a < AtmosphereLimit) {
        atmosphereHeight = (0.04f * scale) / 0.0065f + 0.03f;
        atmosphereActive = true;
    } else {
        atmosphereActive = false;
    }

    if (hasClouds) {
        if (a < AtmosphereNear)
            cloudRadius = 1.0025f;
        else if (a < AtmosphereFar)
            cloudRadius = q * 0.03f * scale / 0.0065f + 1.0025f;
        else
            cloudRadius = 0.03f * scale / 0.0065f + 1.0025f;
        cloudsActive = true;
    }
}

void SpaceSurface::updateSurface() {
    UpdateRotation();
    UpdateAtmosphere();
}

void SpaceSurface::updateMaterials() {
    if (parentObject && parentObject->objectType == spaceObjectType::STAR) ++materialRefreshes;
}

void SpaceSurface::updateSolarFlares(bool enable) {
    // Switching twice in the same direction must not restart the particles.
    solarFlaresPlaying = enable;
}
