#include "SpaceshipDesign/SpaceshipDesignLaunchButton.h"

#include "Globals.h"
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
    return false;
}
