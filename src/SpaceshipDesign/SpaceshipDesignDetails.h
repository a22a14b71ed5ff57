#pragma once
// The design screen's per-phase breakdown of the planned trajectory: for lift-off, the launch
// orbit, the transit, the capture and the landing, each phase's delta-v, duration and
// propellant, and the totals with the masses beside them. Rebuilt every frame from the
// published plan (SpaceshipDesignScreen).
//
// Scene contract: children 0 textTitle, 1 textLeftColumn, 2 textRightColumn, each with a
// text label.

#include "platform/scene/Component.h"

#include <string>

class UiTextLabel;

class SpaceshipDesignDetails : public ComponentOf<SpaceshipDesignDetails> {
public:
    UiTextLabel* textTitle = nullptr;
    UiTextLabel* textLeftColumn = nullptr;
    UiTextLabel* textRightColumn = nullptr;

    void Start() override;
    void Update() override;

    /// The phases column for the published plan.
    static std::string leftColumn();
    /// The totals column for the published plan.
    static std::string rightColumn();
};
