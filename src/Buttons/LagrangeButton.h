#pragma once
// The Lagrange point selector of a planet or moon: each press puts the camera at the next
// point, L1 … L5 and round again; a drag or pinch of the view leaves it.
//
// Scene contract: child 0 buttonLagrangePoints (no point chosen), child 1
// buttonLagrangeSelection, whose child 0 holds the label textLagrangePoint.

#include "platform/scene/Component.h"

class GameObject;
class UiTextLabel;

class LagrangeButton : public ComponentOf<LagrangeButton> {
public:
    GameObject* buttonLagrangePoints = nullptr;
    GameObject* buttonLagrangeSelection = nullptr;
    UiTextLabel* textLagrangePoint = nullptr;

    void Start() override;
    /// Shown for a planet or moon outside cinematic mode; any other target clears the point.
    void Update() override;
    /// For a planet or moon: None → L1 → … → L5 → L1.
    static void click();
};
