#pragma once
// The main view's time-speed label: "Time speed x 1000", negative while time runs
// backwards; empty in full cinematic mode.

#include "platform/scene/Component.h"

#include <cstdint>

class UiTextLabel;

class TimeScale : public ComponentOf<TimeScale> {
public:
    /// The label on this component's own object; none when the object has no label.
    UiTextLabel* textTimeScale = nullptr;
    /// The signed speed last shown (simulated seconds per real second); 0 while nothing is
    /// shown, which no speed equals, so the label is written again after full cinematic mode.
    int64_t storedTimeScale = 0;

    /// Shows the current signed speed.
    void Start() override;
    /// Writes the label when the signed speed changed; empties it in full cinematic mode.
    void Update() override;

    /// Globals::timeScale × Globals::timeDirection.
    static int64_t signedTimeScale();

private:
    void show();
};
