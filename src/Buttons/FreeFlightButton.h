#pragma once
// The free-flight launcher of a planet or moon: a button that opens a row of the nine
// spacecraft models; a press on a model starts a free flight of it where the camera is.
// Offered only while the camera is inside the body's real Hill sphere.
//
// Scene contract: child 0 freeFlightMode (the launcher), children 1 to 9 the model buttons
// freeFlightShuttle, freeFlightFalcon, freeFlightFerry, freeFlightLewis, freeFlightOrion,
// freeFlightDaedalus, freeFlightAntimatter, freeFlightRamjet, freeFlightWarpship.

#include "platform/scene/Component.h"

#include <array>

class GameObject;
class SpaceObject;

class FreeFlightButton : public ComponentOf<FreeFlightButton> {
public:
    static constexpr int MODELS = 9;

    GameObject* freeFlightMode = nullptr;
    std::array<GameObject*, MODELS> modelButtons{};
    bool freeFlightSelected = false;  ///< the row of model buttons is open

    void Start() override;
    void Update() override;
    /// Opens or closes the row of model buttons.
    void freeFlightClick();
    /// Whether the launcher is offered for this target now.
    static bool offeredFor(const SpaceObject* target);
    /// Starts a free flight of model button i (0 shuttle … 8 warp ship).
    static void launchModel(int i);
};
