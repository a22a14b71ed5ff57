#include "SizeComparisonCamera.h"

#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void SizeComparisonCamera::Start() {
    Universe::sizeComparisonCamera = &gameObject();
    Universe::sizeComparisonCameraComponent = this;
    if (Transform* t = transform().child(0)) parentStarObject = &t->gameObject();
    if (Transform* t = transform().child(1)) parentObject = &t->gameObject();
    for (int i = 0; i < max_children; ++i)
        if (Transform* t = transform().child(static_cast<std::size_t>(i + 2)))
            childrenObject[i] = &t->gameObject();
    music = gameObject().getComponent<AudioSource>();
    gameObject().setActive(false);
}

void SizeComparisonCamera::LoadSystem(SpaceObject* targetComponent) {
    loadedTarget = targetComponent;
    comparedWithEarth = false;
}

void SizeComparisonCamera::LoadSystemEarth(SpaceObject* targetComponent) {
    loadedTarget = targetComponent;
    comparedWithEarth = true;
}

void SizeComparisonCamera::ClearObjects() {
    loadedTarget = nullptr;
    nchildren = 0;
}
