#include "ObjectInfoCamera.h"

#include "Globals.h"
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
    targetObject = gameObject().child(0);
    parentStar = gameObject().child(1);
    music = gameObject().getComponent<AudioSource>();
    gameObject().setActive(false);
}

void ObjectInfoCamera::Update() {
    if (targetSurface) targetSurface->AnimateObjectInfo();
    if (music) {
        if (Globals::soundEnabled && !music->isPlaying()) music->play();
        if (!Globals::soundEnabled && music->isPlaying()) music->stop();
    }
}

void ObjectInfoCamera::LoadObject(GameObject* target) {
    if (!target) return;
    Scene* s = target->scene();
    SpaceObject* body =
        Universe::spaceCameraComponent ? Universe::spaceCameraComponent->targetComponent : nullptr;
    if (!targetObject || !body) {
        // Nowhere to show it: a copy left as a root would be drawn in the main view.
        if (s) s->destroyImmediate(*target);
        return;
    }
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
    // A copy still shown from an earlier visit would sit on top of this one.
    ClearObject();
    target->transform().setParent(&targetObject->transform(), false);
    target->setActive(true);
    targetSurface = target->getComponent<SpaceSurface>();
    if (targetSurface) targetSurface->initObjectInfo(gameObject().layer, *body, parentStar);
    // A star lights itself.
    if (parentStar) parentStar->setActive(body->objectType != spaceObjectType::STAR);
}

void ObjectInfoCamera::ClearObject() {
    targetSurface = nullptr;
    if (!targetObject) return;
    while (Transform* copy = targetObject->transform().child(0)) {
        Scene* s = copy->gameObject().scene();
        if (!s) break;
        s->destroyImmediate(copy->gameObject());
    }
}
