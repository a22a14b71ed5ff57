#include "SpaceObjects/SpaceshipMarker.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

GameObject& SpaceshipMarker::addTo(GameObject& craft) {
    GameObject& marker = craft.createChild("Marker");
    SpriteRenderer& sprite = marker.addComponent<SpriteRenderer>();
    sprite.shape = SpriteRenderer::Shape::Disc;
    sprite.color = glm::vec4(0.2f, 1.0f, 0.4f, 0.9f);
    // The marker's object is scaled to 0.12 of its distance from the camera: a dot of a fifth
    // of that, about 15 pixels across on a 720-pixel-high view, marks the spacecraft on its
    // drawn path without hiding the path or the bodies beside it.
    sprite.size = 0.2f;
    sprite.enabled = false;
    marker.addComponent<SpaceshipMarker>();
    return marker;
}

void SpaceshipMarker::Start() {
    Transform* parent = transform().parent();
    parentObject = parent ? &parent->gameObject() : nullptr;
    parentComponent = parentObject ? parentObject->getComponent<SpaceObject>() : nullptr;
    spriteRender = gameObject().getComponent<SpriteRenderer>();
    spaceshipComponent = parentComponent ? parentComponent->spaceshipObject : nullptr;
}

bool SpaceshipMarker::shouldShow(double d) const {
    if (!parentComponent) return false;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const bool targeted = camera && camera->targetComponent == parentComponent;
    const CinematicModeStatus mode = Globals::cinematicModeStatus;
    if (!(mode == CinematicModeStatus::Inactive || (targeted && mode != CinematicModeStatus::Full)))
        return false;
    const double R = parentComponent->radius;
    if (!(d > 200 * R)) return false;
    if (spaceshipComponent &&
        spaceshipComponent->spaceshipModelType == SpaceshipModelType::ArtificialSatellite)
        return d < 50 * spaceshipComponent->transitTrajectory.semimajorAxis;
    double fromParent = 0;
    if (spaceshipComponent) fromParent = glm::length(spaceshipComponent->offsetFromParent());
    return d < Constants::InterstellarNeighborhood ||
           (d < Constants::SuperClusterSpace && fromParent > Constants::InterstellarNeighborhood);
}

void SpaceshipMarker::Update() {
    if (!spaceshipComponent && parentComponent) spaceshipComponent = parentComponent->spaceshipObject;
    if (!spriteRender) return;
    const double d = Universe::cameraDistanceToTarget();
    const bool show = shouldShow(d) && Universe::mainCamera;
    spriteRender->enabled = show;
    if (!show) return;
    const Transform& cam = Universe::mainCamera->transform();
    transform().setRotation(cam.rotation());
    // The sprite keeps one size on the screen: its world size grows with its distance.
    const double scale = Globals::Scale > 0 ? Globals::Scale : 1;
    const float worldDistance = glm::length(cam.position() - transform().position());
    const float size = static_cast<float>(0.12 * worldDistance / scale);
    // The object's own parent chain is scaled by Scale; divide it out so the world size is
    // 0.12 × the distance.
    transform().setLocalScale(glm::vec3(size));
}
