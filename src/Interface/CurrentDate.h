#pragma once
// The main view's date label: the date seen at the camera target (Globals::localDate) in the
// local time zone; empty in full cinematic mode and until that date is first computed. When
// that date lies behind the clock by the light's travel from Earth, a note under it says so
// ("seen from Earth, 71 min ago"), so a jump of the shown date on arrival is not a mystery.
//
// Scene contract: the label on the component's own object; child 0, when present, holds the
// note's label.

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

class UiTextLabel;

class CurrentDate : public ComponentOf<CurrentDate> {
public:
    /// The label on this component's own object; none when the object has no label.
    UiTextLabel* textDate = nullptr;
    /// The light-time note's label (child 0); none when there is no such child.
    UiTextLabel* textNote = nullptr;

    void Start() override;
    void Update() override;

    /// The note for a shown date this many ticks behind the clock: "seen from Earth, … ago",
    /// or empty below a second (Earth itself, or nearly).
    static std::string lightTimeNote(int64_t lagTicks);
};
