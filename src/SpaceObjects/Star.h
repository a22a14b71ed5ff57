#pragma once
// A star of a system with the planets that orbit it.

#include "Planet.h"

#include <vector>

class GameObject;
class SpaceObject;

class Star {
public:
    /// A star's own children before its planets: surface, light, label, far flare.
    static constexpr int STAR_OBJECTS = 4;

    short nplanets = 0;
    std::vector<Planet> planets;
    GameObject* starObject = nullptr;
    SpaceObject* starComponent = nullptr;

    /// Takes the object and its SpaceObject and loads each planet from child STAR_OBJECTS on.
    void LoadStar(GameObject& object);

    bool operator==(const Star&) const = default;
};
