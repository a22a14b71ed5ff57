#include "LaunchButton.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceCamera.h"
#include "SpaceshipDesign/DestinationStarDropdown.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/scene/GameObject.h"

void LaunchButton::Start() {
    buttonObject = gameObject().child(0);
}

bool LaunchButton::offeredFor(const SpaceObject* target) {
    if (!target || Globals::cinematicModeStatus != CinematicModeStatus::Inactive) return false;
    const bool body = target->objectType == spaceObjectType::PLANET ||
                      target->objectType == spaceObjectType::SATELLITE;
    return body && !target->irregular;
}

void LaunchButton::Update() {
    SpaceCamera* camera = Universe::spaceCameraComponent;
    setActiveIfPresent(buttonObject, offeredFor(camera ? camera->targetComponent : nullptr));
    if (!followAtLiftOff || !camera || Globals::date < followAtLiftOff->liftOffDate) return;
    // Before its lift-off a spacecraft sends the camera back to where it stands; from then on
    // the camera can follow it. Not when the user has gone to look at something else.
    Spaceship* craft = followAtLiftOff;
    followAtLiftOff = nullptr;
    if (craft->spaceshipObject && camera->targetComponent == craft->originObject)
        camera->flyTo(&craft->spaceshipObject->gameObject());
}

void LaunchButton::click() {
    if (auto* manager = dynamic_cast<UniverseManager*>(Universe::universeManager))
        manager->EnterSpaceshipDesignScreen();
    if (GameObject* design = InterfaceManager::spaceshipDesignScreen)
        if (auto* stars = design->getComponentInChildren<DestinationStarDropdown>())
            stars->SetCurrentSystem();
}
