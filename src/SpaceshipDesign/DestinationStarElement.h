#pragma once
// One star system of the destination list, with its distance and planet count. Finds its
// system by the name its name text shows; an entry whose name matches no system says
// "Not found".
//
// Scene contract: children 2 destinationStarName, 3 destinationStarDistance,
// 4 destinationStarPlanets, each with a text label; an optional Toggle on the entry.

#include "platform/scene/Component.h"

class Toggle;
class UiTextLabel;

class DestinationStarElement : public ComponentOf<DestinationStarElement> {
public:
    short destinationStarIndex = -1;  ///< index in Universe::solarSystems; −1: not found
    UiTextLabel* destinationStarName = nullptr;
    UiTextLabel* destinationStarDistance = nullptr;
    UiTextLabel* destinationStarPlanets = nullptr;
    Toggle* toggleComponent = nullptr;

    void Start() override;
};
