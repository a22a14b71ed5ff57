#pragma once
// An on/off switch of the interface: a click flips it, and setting it fires value-changed
// when it changes. An optional checkmark child (by child-index path) is shown while on;
// without one the drawing pass draws a box with a tick.

#include "UiEvent.h"
#include "platform/scene/Component.h"

#include <vector>

class GameObject;

class Toggle : public ComponentOf<Toggle> {
public:
    bool interactable = true;
    UiEvent<bool> onValueChanged;
    std::vector<int> checkmarkPath;  ///< child indices to the checkmark; empty: none

    bool isOn() const { return isOn_; }
    /// Fires value-changed when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    /// A click: flips the state when interactable. Returns whether it did.
    bool press();

    /// Shows the checkmark object while on.
    void Update() override;

private:
    bool isOn_ = false;
};
