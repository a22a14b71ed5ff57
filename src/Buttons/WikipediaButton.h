#pragma once
// The main view's link to the encyclopedia page on the camera target, shown only when the target
// has one.

#include "platform/scene/Component.h"

class GameObject;

class WikipediaButton : public ComponentOf<WikipediaButton> {
public:
    GameObject* buttonObject = nullptr;  ///< child 0: the button itself

    void Start() override;
    /// Shows the button when the camera target has a non-empty infoUrl.
    void Update() override;

    /// Whether the button is shown for the camera's current target.
    static bool shown();
};
