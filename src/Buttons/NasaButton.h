#pragma once
// The main view's link to the space agency's page on the camera target, shown only when the target
// has one.

#include "platform/scene/Component.h"

class GameObject;

class NasaButton : public ComponentOf<NasaButton> {
public:
    GameObject* buttonObject = nullptr;  ///< child 0: the button itself

    void Start() override;
    /// Shows the button when the camera target has a non-empty infoUrlNasa.
    void Update() override;

    /// Whether the button is shown for the camera's current target.
    static bool shown();
};
