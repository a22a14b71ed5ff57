#pragma once
// The main view's fast-forward control: offered while a launch window or a planned lift-off
// lies ahead, or while the followed spacecraft's mission phase ends at a known date, it raises the time speed one ladder step per frame so that the event stays
// about one real second away, and lowers it again as the event nears.
//
// The scene binds the inactive picture's press to UniverseManager::SetTimeFastForward(true)
// and the active picture's to SetTimeFastForward(false).

#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>

class GameObject;

class TimeFastForwardControl : public ComponentOf<TimeFastForwardControl> {
public:
    /// Ticks to the next lift-off above which fast-forward is offered (one second).
    static constexpr int64_t MinTimeToNextLaunch = 10'000'000;

    GameObject* fastForwardButtonInactive = nullptr;  ///< child 0: starts fast-forward
    GameObject* fastForwardButtonActive = nullptr;    ///< child 1: stops it

    /// Takes the two pictures and hides both.
    void Start() override;
    /// Shows the picture for the state, ends fast-forward when it is no longer offered, and
    /// moves the time scale one step towards the wanted speed.
    void Update() override;

    /// Whether fast-forward is offered now (time unlocked and forwards, not full cinematic
    /// mode, an event ahead).
    static bool offered();
    /// The speed (simulated seconds per real second) that puts the event one real second
    /// ahead; the current time scale when there is nothing to aim at.
    static int64_t wantedTimeScale();
};
