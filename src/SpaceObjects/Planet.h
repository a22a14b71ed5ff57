#pragma once
// A planet (or dwarf planet) with its moons.

#include "Satellite.h"

#include <vector>

class GameObject;
class SpaceObject;

class Planet {
public:
    short nsatellites = 0;
    std::vector<Satellite> satellites;
    GameObject* planetObject = nullptr;
    SpaceObject* planetObjectComponent = nullptr;

    /// Takes the object and its SpaceObject and loads each moon (from child 3, or 4 with rings).
    void LoadPlanet(GameObject& object);

    bool operator==(const Planet&) const = default;
};
