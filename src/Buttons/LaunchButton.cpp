#include "LaunchButton.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceCamera.h"
#include "SpaceshipDesign/DestinationStarDropdown.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceObjects/SpaceObject.h"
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
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    setActiveIfPresent(buttonObject, offeredFor(camera ? camera->targetComponent : nullptr));
}

void LaunchButton::click() {
    // The plan's calculator, until the fleet's manager makes the one the screen shares.
    static SpaceshipDesign calculator;
    if (!Universe::spaceshipDesign) Universe::spaceshipDesign = &calculator;
    if (auto* manager = dynamic_cast<UniverseManager*>(Universe::universeManager))
        manager->EnterSpaceshipDesignScreen();
    if (GameObject* design = InterfaceManager::spaceshipDesignScreen)
        if (auto* stars = design->getComponentInChildren<DestinationStarDropdown>())
            stars->SetCurrentSystem();
}
