#include "SpaceshipDesign/SpaceshipDesignLaunchButton.h"

#include "Buttons/LaunchButton.h"
#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "platform/scene/GameObject.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "UniverseManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTextLabel.h"

void SpaceshipDesignLaunchButton::Start() {
    buttonObject = gameObject().getComponent<Button>();
    buttonImage = gameObject().getComponent<Image>();
    buttonText = gameObject().getComponentInChildren<UiTextLabel>();
}

void SpaceshipDesignLaunchButton::Update() {
    const bool disabled = Globals::launchDisabled;
    const glm::vec4 colour = disabled ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)
                                      : glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    if (buttonObject) buttonObject->interactable = !disabled;
    // The picture is a see-through wash of the colour, so the caption in the same colour
    // stays readable on it.
    if (buttonImage) buttonImage->color = glm::vec4(glm::vec3(colour), 0.35f);
    if (buttonText) buttonText->color = colour;
}

bool SpaceshipDesignLaunchButton::launch() {
    if (Globals::launchDisabled) return false;
    const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
    if (!launched || !launched.spaceship->spaceshipObject) {
        // The screen stays, saying why: the same words as its refusal line.
        Globals::postMessage(launched.refusal);
        return false;
    }
    if (auto* manager = dynamic_cast<UniverseManager*>(Universe::universeManager))
        manager->ExitSpaceshipDesignScreen();
    // The main view follows the spacecraft from its lift-off (the camera waits on the origin
    // until then, as a spacecraft still on the ground asks).
    if (GameObject* main = InterfaceManager::mainScreen)
        if (auto* button = main->getComponentInChildren<LaunchButton>())
            button->followAtLiftOff = launched.spaceship;
    return true;
}
