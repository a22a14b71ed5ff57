#pragma once
// The version label: shows the application's version string once, when it starts.

#include "platform/scene/Component.h"

class UiTextLabel;

class VersionNumber : public ComponentOf<VersionNumber> {
public:
    UiTextLabel* textVersionNumber = nullptr;  ///< the label on this component's own object

    void Start() override;
};
