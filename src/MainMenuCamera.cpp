/*
 * Shows a copy of one body's surface in the menu camera's slot and keeps the music in line with
 * the sound setting. LoadObject fills the slot and ClearObject empties it; targetSurface links the
 * copy to Update, which animates it outside the main screen view.
 */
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
    targetObject = gameObject().child(0);
    parentStar = gameObject().child(1);
    music = gameObject().getComponent<AudioSource>();
    // Comes last, once the camera is registered in Universe and its children are found, so others
    // can reach it while it is inactive.
    gameObject().setActive(false);
}

void MainMenuCamera::Update() {
    if (!Globals::mainScreenView && targetSurface) targetSurface->AnimateObjectInfo();
    if (music) {
        if (Globals::soundEnabled && !music->isPlaying()) music->play();
        if (!Globals::soundEnabled && music->isPlaying()) music->stop();
    }
}

void MainMenuCamera::LoadRandomObject() {
    if (!targetObject) return;
    if (SpaceObject* planet = Universe::getRandomPlanet()) LoadObject(*planet);
}

void MainMenuCamera::LoadObject(SpaceObject& body) {
    if (!targetObject) return;
    SpaceObject* planet = &body;
    GameObject* copy = planet->getSurfaceInstance();
    // Leaving before ClearObject keeps the body already shown when no copy is available.
    if (!copy) return;
    // A second load replaces the copy instead of stacking a second body in the slot.
    if (targetSurface || targetObject->transform().childCount() > 0) ClearObject();
    shownPlanet = planet;
    copy->transform().setParent(&targetObject->transform(), false);
    copy->setActive(true);
    // Undoes the turn that ClearObject leaves on the slot.
    targetObject->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    targetSurface = copy->getComponent<SpaceSurface>();
    if (targetSurface) targetSurface->initObjectInfo(gameObject().layer, *planet, parentStar);
    if (parentStar) parentStar->setActive(true);
}

void MainMenuCamera::ClearObject() {
    // Dropped first, because it points into the copy about to be destroyed.
    targetSurface = nullptr;
    if (!targetObject) return;
    if (Transform* copy = targetObject->transform().child(0))
        if (Scene* s = copy->gameObject().scene()) s->destroyImmediate(copy->gameObject());
    targetObject->transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), -200.0f);
}
