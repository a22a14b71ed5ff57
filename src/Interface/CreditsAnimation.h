#pragma once
// The credits screen's scrolling block: it rises five units per second of real time from
// below the screen and starts again from the bottom once it has passed the top.

#include "platform/scene/Component.h"

class GameObject;

class CreditsAnimation : public ComponentOf<CreditsAnimation> {
public:
    static constexpr float StartHeight = -20.0f;  ///< units
    static constexpr float EndHeight = 360.0f;    ///< units; past this it starts again
    static constexpr float Speed = 5.0f;          ///< units per real second

    GameObject* creditsObject = nullptr;  ///< the scrolling block: this component's object
    /// Pixels of the block's layout rectangle per unit of height (its anchored position
    /// follows the height when the block has a RectTransform).
    float pixelsPerUnit = 3.0f;

    /// init().
    void Start() override;
    /// Moves the block up by Speed / Globals::fps; restarts it past EndHeight.
    void Update() override;

    /// Puts the block back at StartHeight.
    void init();
    /// The block's current height, units.
    float height() const;

private:
    void setHeight(float y);
};
