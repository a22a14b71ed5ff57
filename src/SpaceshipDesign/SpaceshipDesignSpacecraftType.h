#pragma once
// The design screen's spacecraft name ("Space Shuttle" … "IXS Enterprise"). Lives on the
// label's object.

#include "SpaceObjects/SpaceshipModelType.h"
#include "platform/scene/Component.h"

class UiTextLabel;

class SpaceshipDesignSpacecraftType : public ComponentOf<SpaceshipDesignSpacecraftType> {
public:
    UiTextLabel* textScpacecraftType = nullptr;
    SpaceshipModelType spacecraftType = SpaceshipModelType::STS;  ///< the model last shown

    void Start() override;
    void Update() override;
};
