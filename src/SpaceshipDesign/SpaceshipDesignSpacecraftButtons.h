#pragma once
// The design screen's spacecraft picture: one per model the designer offers, only the
// selected model's shown.
//
// Scene contract: children 0 to 8, the pictures of STS, FalconHeavy, NuclearFerry,
// LewisIonRocket, ProjectOrion, ProjectDaedalus, AntimatterRocket, BussardRamjet, WarpShip.

#include "SpaceObjects/SpaceshipModelType.h"
#include "platform/scene/Component.h"

#include <array>

class GameObject;

class SpaceshipDesignSpacecraftButtons : public ComponentOf<SpaceshipDesignSpacecraftButtons> {
public:
    static constexpr int PictureCount = 9;

    GameObject* shuttleSpacecraft = nullptr;
    GameObject* falconSpacecraft = nullptr;
    GameObject* ferrySpacecraft = nullptr;
    GameObject* lewisSpacecraft = nullptr;
    GameObject* orionSpacecraft = nullptr;
    GameObject* daedalusSpacecraft = nullptr;
    GameObject* antimatterSpacecraft = nullptr;
    GameObject* ramjetSpacecraft = nullptr;
    GameObject* warpSpacecraft = nullptr;
    SpaceshipModelType selectedSpacecraft = SpaceshipModelType::STS;  ///< shown now

    void Start() override;
    void Update() override;

private:
    void show(SpaceshipModelType model);
    std::array<GameObject*, PictureCount> pictures() const;
};
