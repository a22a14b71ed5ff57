#pragma once
// The frame-rate readout: follows the measured rate in steps of half a frame per second
// per frame, so the figure stays readable while the rate jitters.

#include "platform/scene/Component.h"

class UiTextLabel;

class DebugInfo : public ComponentOf<DebugInfo> {
public:
    static constexpr float Step = 0.5f;  ///< frames per second, per frame

    UiTextLabel* textDebugInfo = nullptr;  ///< the label on this component's own object
    float storedFps = 60.0f;               ///< the rate shown, frames per second

    /// Takes the label and empties it.
    void Start() override;
    /// Moves storedFps one step towards Globals::fps when they differ by more than a step,
    /// and then shows " Fps: " with one decimal.
    void Update() override;
};
