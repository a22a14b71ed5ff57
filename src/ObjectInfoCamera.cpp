#include "ObjectInfoCamera.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void ObjectInfoCamera::Start() {
    Universe::objectInfoCamera = &gameObject();
    Universe::objectInfoCameraComponent = this;
    if (Transform* t = transform().child(0)) targetObject = &t->gameObject();
    if (Transform* t = transform().child(1)) parentStar = &t->gameObject();
    music = gameObject().getComponent<AudioSource>();
    gameObject().setActive(false);
}

void ObjectInfoCamera::Update() {
    if (targetSurface) targetSurface->AnimateObjectInfo();
}

void ObjectInfoCamera::LoadObject(GameObject* target) {
    if (!target || !targetObject) return;
    Scene* s = target->scene();
    // Spacecraft parked on the body are not shown; the same index is looked at again after
    // each removal.
    for (std::size_t i = 0; i < target->transform().childCount();) {
        GameObject& child = target->transform().child(i)->gameObject();
        const SpaceObject* o = child.getComponent<SpaceObject>();
        if (s && o && o->objectType == spaceObjectType::SPACESHIP)
            s->destroyImmediate(child);
        else
            ++i;
    }
    target->transform().setParent(&targetObject->transform(), false);
    SpaceObject* body =
        Universe::spaceCameraComponent ? Universe::spaceCameraComponent->targetComponent : nullptr;
    targetSurface = target->getComponent<SpaceSurface>();
    if (targetSurface && body) targetSurface->initObjectInfo(gameObject().layer, *body, parentStar);
    // A star lights itself.
    if (parentStar && !(body && body->objectType == spaceObjectType::STAR))
        parentStar->setActive(true);
}

void ObjectInfoCamera::ClearObject() {
    targetSurface = nullptr;
    if (!targetObject) return;
    if (Transform* copy = targetObject->transform().child(0))
        if (Scene* s = scene()) s->destroy(copy->gameObject());
}
