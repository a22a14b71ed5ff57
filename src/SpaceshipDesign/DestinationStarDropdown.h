#pragma once
// The design screen's list of destination star systems, in the order of
// Universe::solarSystems. Picking one sends the plan there (with the model's default
// budget). Greyed out while the origin is a moon: a mission from a moon stays in its system.
// Lives on the Dropdown's object.

#include "platform/scene/Component.h"

#include <string>
#include <vector>

class Dropdown;
class GameObject;

class DestinationStarDropdown : public ComponentOf<DestinationStarDropdown> {
public:
    Dropdown* dropDownComponent = nullptr;
    std::vector<std::string> starSystemsList;  ///< the systems' names, by index
    /// Optional: an object whose children are the list's entries (DestinationStarElement),
    /// one per system in the same order; the selected system's entry is the one shown.
    GameObject* entries = nullptr;

    /// Fills the list and selects the star system of the camera's target.
    void Start() override;
    /// Input only while the origin is a planet; the selected system's entry shown.
    void Update() override;
    /// The user picked system index.
    void OnValueChanged(int index);
    /// Selects the camera target's star system again (once the list exists).
    void SetCurrentSystem();

private:
    bool built_ = false;
};
