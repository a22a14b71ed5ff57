#pragma once
// The main view's date label: the date seen at the camera target (Globals::localDate) in the
// local time zone; empty in full cinematic mode and until that date is first computed.

#include "platform/scene/Component.h"

class UiTextLabel;

class CurrentDate : public ComponentOf<CurrentDate> {
public:
    /// The label on this component's own object; none when the object has no label.
    UiTextLabel* textDate = nullptr;

    void Start() override;
    void Update() override;
};
