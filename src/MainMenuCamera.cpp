#include "MainMenuCamera.h"

#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void MainMenuCamera::Start() {
    Universe::mainMenuCamera = &gameObject();
    Universe::mainMenuCameraComponent = this;
    if (Transform* t = transform().child(0)) targetObject = &t->gameObject();
    if (Transform* t = transform().child(1)) parentStar = &t->gameObject();
    music = gameObject().getComponent<AudioSource>();
    gameObject().setActive(false);
}

void MainMenuCamera::Update() {
    if (!Globals::mainScreenView && targetSurface) targetSurface->AnimateObjectInfo();
}

void MainMenuCamera::LoadRandomObject() {
    if (!targetObject) return;
    shownPlanet = Universe::getRandomPlanet();
    if (!shownPlanet) return;
    GameObject* copy = shownPlanet->getSurfaceInstance();
    if (!copy) return;
    copy->transform().setParent(&targetObject->transform(), false);
    targetObject->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    targetSurface = copy->getComponent<SpaceSurface>();
    if (targetSurface) targetSurface->initObjectInfo(gameObject().layer, *shownPlanet, parentStar);
    if (parentStar) parentStar->setActive(true);
}

void MainMenuCamera::ClearObject() {
    if (!targetObject) return;
    if (Transform* copy = targetObject->transform().child(0))
        if (Scene* s = scene()) s->destroy(copy->gameObject());
    targetSurface = nullptr;
    targetObject->transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), -200.0f);
}
