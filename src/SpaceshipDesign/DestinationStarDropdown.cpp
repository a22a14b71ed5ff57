/*
 * Rows keep the order of Universe::solarSystems, so a row number serves directly as a system
 * index, both when a pick goes to the design and when the camera target's system is selected.
 * Start must have built the rows before SetCurrentSystem has any effect.
 */
#include "SpaceshipDesign/DestinationStarDropdown.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Dropdown.h"

namespace {

// Falls back to system 0 without a camera or target, or when the target's index is negative.
int targetSystem() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const SpaceObject* target = camera ? camera->targetComponent : nullptr;
    return target && target->solarSystemIndex() >= 0 ? target->solarSystemIndex() : 0;
}

}  // namespace

void DestinationStarDropdown::Start() {
    dropDownComponent = gameObject().getComponent<Dropdown>();
    if (!dropDownComponent) return;
    starSystemsList.clear();
    for (const SolarSystem& system : Universe::solarSystems) starSystemsList.push_back(system.name);
    dropDownComponent->options = starSystemsList;
    dropDownComponent->onValueChanged.addListener([this](int i) { OnValueChanged(i); });
    built_ = true;
    dropDownComponent->setValue(targetSystem());
}

void DestinationStarDropdown::Update() {
    if (!dropDownComponent) return;
    dropDownComponent->interactable = SpaceshipDesignScreen::originSatelliteIndex < 0;
    if (!entries) return;
    // With value 2 and four children, only child 2 stays active; a negative value becomes a huge
    // index and hides them all.
    const std::size_t shown = static_cast<std::size_t>(dropDownComponent->value());
    for (std::size_t i = 0; i < entries->transform().childCount(); ++i)
        entries->transform().child(i)->gameObject().setActive(i == shown);
}

void DestinationStarDropdown::OnValueChanged(int index) {
    SpaceshipDesign* design = Universe::spaceshipDesign;
    if (!design) return;
    design->changeDestinationStarSystem(static_cast<short>(index));
    // Reset before the calculation, so a budget set for the previous destination does not carry
    // over to the new one.
    SpaceshipDesignScreen::deltaV = SpaceshipDesignScreen::defaultDeltaV;
    design->calculateTravelParameters();
}

void DestinationStarDropdown::SetCurrentSystem() {
    if (built_ && dropDownComponent) dropDownComponent->setValue(targetSystem());
}
