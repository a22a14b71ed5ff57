#pragma once
// The main view's button back to the main menu, shown for a body target while the main view is on
// screen and cinematic mode is off.

#include "platform/scene/Component.h"

class GameObject;

class MainMenuButton : public ComponentOf<MainMenuButton> {
public:
    GameObject* buttonObject = nullptr;  ///< child 0: the button itself

    void Start() override;
    /// Shows the button when the camera has a target that is not a spacecraft, cinematic mode is
    /// off and the main view panel is active.
    void Update() override;

    /// Whether the button is shown for the camera's current target.
    static bool shown();
};
