#pragma once
// The design screen's launch button: pressable and green while the plan can be flown,
// disabled and red while Globals::launchDisabled is set. Lives on the button's object.

#include "platform/scene/Component.h"

class Button;
class Image;
class UiTextLabel;

class SpaceshipDesignLaunchButton : public ComponentOf<SpaceshipDesignLaunchButton> {
public:
    Button* buttonObject = nullptr;
    Image* buttonImage = nullptr;
    UiTextLabel* buttonText = nullptr;  ///< the first label below the button

    void Start() override;
    void Update() override;

    /// What the button does: launches the published plan and, when a spacecraft was
    /// launched, returns to the main view, which follows it from its lift-off. False, with nothing launched, while the
    /// plan is refused.
    static bool launch();
};
