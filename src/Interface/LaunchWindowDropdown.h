#pragma once
// The main view's launch-window list: for a planet (or moon) in view it offers every other
// planet of its system (or moon of its planet) as a destination, "From L1 to" the inner and
// "From L2 to" the outer ones; picking one computes the next launch window towards it.

#include "platform/scene/Component.h"

#include <string>
#include <vector>

class Dropdown;
class GameObject;
class SpaceObject;
class UiTextLabel;

class LaunchWindowDropdown : public ComponentOf<LaunchWindowDropdown> {
public:
    /// Caption and first entry of the list: no destination.
    static constexpr const char* SelectText = "Select Launch Window";

    Dropdown* dropDownComponent = nullptr;      ///< the drop-down on this component's object
    std::vector<std::string> launchWindowList;  ///< the options as last built
    UiTextLabel* selectedText = nullptr;        ///< the caption: child 0's label

    /// Takes the drop-down and caption, binds the selection to OnValueChanged, empties the
    /// list and asks for it to be built for the camera's target.
    void Start() override;
    /// Rebuilds the options while Globals::updateLaunchWindow is set; keeps
    /// Globals::selectLaunchWindow true exactly while the list is open.
    void Update() override;

    /// A pick of entry index: closes the list, sets the destination (none for entry 0) and
    /// computes its next launch window.
    void OnValueChanged(int index);
    /// Selects entry 0 and restores the caption (each only if present).
    void resetLaunchWindow();

    /// The options for an origin: SelectText, then one entry per other planet of its system
    /// or moon of its planet in index order; empty for any other origin.
    static std::vector<std::string> optionsFor(const SpaceObject* origin);
    /// The body entry index stands for (none for entry 0 or past the list).
    static SpaceObject* destinationFor(const SpaceObject* origin, int index);
    /// Whether the list is offered for a camera target: time runs forwards, cinematic mode is
    /// off, and the target is a planet or moon whose parent holds at least two bodies.
    static bool selectorVisible(const SpaceObject* target);

private:
    void rebuild();
    bool wasExpanded_ = false;
};
