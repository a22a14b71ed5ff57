#pragma once
// The main view's label with the name of the body or spacecraft the camera looks at; empty
// while cinematic mode hides the target's facts.

#include "platform/scene/Component.h"

class UiTextLabel;

class SelectedObjectName : public ComponentOf<SelectedObjectName> {
public:
    /// The label on this component's own object; none when the object has no label.
    UiTextLabel* textSelectedObjectName = nullptr;

    void Start() override;
    /// Empty in cinematic mode; otherwise the camera target's name. Without a target the
    /// label keeps its text.
    void Update() override;
};
