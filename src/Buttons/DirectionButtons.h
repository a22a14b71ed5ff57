#pragma once
// The steering panel of a spacecraft in free flight: the picture of the current mode (a
// press opens the choices), the choices themselves, and the button that lets the next
// picked body become the spacecraft's target. Around a star the orbit-relative pictures show
// a star; between the stars the orbit-relative choices go.
//
// Scene contract: child 0 currentDirection, child 1 directionSelection, child 2 selectTarget.
// Under both of the first two, by index: 0 Clockwise, 1 Clockwise_Star, 2 CounterClockwise,
// 3 CounterClockwise_Star, 4 Outward, 5 Outward_Star, 6 Inward, 7 Inward_Star, 8 Backward,
// 9 Forward, 10 Locked, 11 Unlocked, 12 Antinormal, 13 Normal. Choices 8 to 11 are always
// offered while the choices are open.

#include "SpaceObjects/FreeFlightDirection.h"
#include "platform/scene/Component.h"

#include <array>

class GameObject;
class Spaceship;

class DirectionButtons : public ComponentOf<DirectionButtons> {
public:
    enum Picture : int {
        Clockwise = 0,
        Clockwise_Star = 1,
        CounterClockwise = 2,
        CounterClockwise_Star = 3,
        Outward = 4,
        Outward_Star = 5,
        Inward = 6,
        Inward_Star = 7,
        Backward = 8,
        Forward = 9,
        Locked = 10,
        Unlocked = 11,
        Antinormal = 12,
        Normal = 13,
        PICTURES = 14,
    };

    GameObject* currentDirection = nullptr;
    GameObject* directionSelection = nullptr;
    GameObject* selectTarget = nullptr;
    std::array<GameObject*, PICTURES> currentPictures{};
    std::array<GameObject*, PICTURES> selectionPictures{};

    void Start() override;
    void Update() override;

    static void activateDirectionSelection();
    static void activateTargetSelection();
    /// Sets the steering mode of the spacecraft in view and closes the choices; nothing when
    /// the camera looks at anything else.
    static void selectDirection(FreeFlightDirection mode);
    /// The mode a picture stands for.
    static FreeFlightDirection modeOf(int picture);
    /// The picture of a mode, in its star form around a star (orbit-relative modes) or
    /// towards one (Inward, Outward).
    static int pictureOf(FreeFlightDirection mode, bool stellarParent, bool stellarTarget);
};
