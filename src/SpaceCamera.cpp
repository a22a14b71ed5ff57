#include "SpaceCamera.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest camera distance while the galaxies are hidden: 150,000 light years.
constexpr float MaxDistanceWithoutGalaxies = 1.4191096e21f;

}  // namespace

void SpaceCamera::Start() {
    Universe::mainCamera = &gameObject();
    Universe::spaceCameraComponent = this;
}

void SpaceCamera::init(GameObject* newTarget, float distance) {
    target = newTarget;
    targetComponent = newTarget ? newTarget->getComponent<SpaceObject>() : nullptr;
    distanceFromTarget = distance;
    zoom(1.0f);
    placeCamera();
    Globals::brigtestObjectMagnitude = Universe::calculateBrightestObjectMagnitude();
}

float SpaceCamera::getMinDistance() const {
    if (!targetComponent) return 0;
    return targetComponent->radius * MIN_DISTANCE_RADIUS * Globals::Scale;
}

void SpaceCamera::zoom(float factor) {
    if (!target || !(factor > 0) || !std::isfinite(factor)) return;
    const float d = distanceFromTarget;
    distanceFromTarget = Constants::DefaultCameraDistance;
    const float m = getMinDistance();
    const float wanted = d / (factor * factor * factor);
    float a;
    if (wanted < m) {
        a = m;
    } else {
        MaxDistance = Globals::config_galaxies ? 1.1e27f : MaxDistanceWithoutGalaxies;
        a = std::min(wanted, MaxDistance * Globals::Scale);
    }
    // A target of zero radius at zero distance would divide by zero; the scale stays.
    if (a > 0 && std::isfinite(a))
        Globals::Scale = Globals::Scale * Constants::DefaultCameraDistance / a;
    correctCameraDistance();
    Universe::centerAroundTarget(*target);
}

void SpaceCamera::correctCameraDistance() {
    if (Globals::Scale >= Constants::MaxScale) {
        distanceFromTarget *= Constants::MaxScale / Globals::Scale;
        Globals::Scale = Constants::MaxScale;
    } else if (distanceFromTarget < Constants::DefaultCameraDistance) {
        Globals::Scale *= Constants::DefaultCameraDistance / distanceFromTarget;
        distanceFromTarget = Constants::DefaultCameraDistance;
    }
}

void SpaceCamera::setOrientation(float alt, float az) {
    angle_alt = alt;
    angle_az = az;
    placeCamera();
}

void SpaceCamera::UpdateCameraPosition() {
    // Gestures, glides, Lagrange points and the cockpit come with the camera's full set of
    // behaviours; this frame update keeps the view on its target.
    if (target) Universe::centerAroundTarget(*target);
    correctCameraDistance();
    placeCamera();
    distanceFromTarget_m = distanceFromTarget / Globals::Scale;
    Globals::brigtestObjectMagnitude = Universe::calculateBrightestObjectMagnitude();
}

glm::vec3 SpaceCamera::getCameraPosition() const {
    return transform().position();
}

void SpaceCamera::placeCamera() {
    const float d = distanceFromTarget;
    const glm::vec3 p(d * std::cos(angle_alt) * std::cos(angle_az), -d * std::sin(angle_alt),
                      d * std::cos(angle_alt) * std::sin(angle_az));
    transform().setPosition(p);
    transform().lookAt(cameraOffset);
}
