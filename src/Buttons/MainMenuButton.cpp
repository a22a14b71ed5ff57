/*
 * Shows or hides the main menu button each frame according to shown, which reads the camera
 * target, the cinematic mode and the main screen panel.
 */
#include "MainMenuButton.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

void MainMenuButton::Start() {
    Transform* child = transform().child(0);
    buttonObject = child ? &child->gameObject() : nullptr;
}

void MainMenuButton::Update() {
    if (buttonObject) buttonObject->setActive(shown());
}

// The null tests come first in the chain, so a missing target or main screen gives false before
// either is used.
bool MainMenuButton::shown() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    return target && Globals::cinematicModeStatus == CinematicModeStatus::Inactive &&
           InterfaceManager::mainScreen && InterfaceManager::mainScreen->activeInHierarchy() &&
           target->objectType != spaceObjectType::SPACESHIP;
}
