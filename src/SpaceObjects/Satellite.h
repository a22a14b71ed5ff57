/*
 * Non-owning handle to one moon, with both pointers null until LoadSatellite runs.
 */
#pragma once
// A natural moon.

class GameObject;
class SpaceObject;

class Satellite {
public:
    GameObject* satelliteObject = nullptr;
    SpaceObject* satelliteObjectComponent = nullptr;

    void LoadSatellite(GameObject& object);

    // Compares the two addresses, not the moons' data.
    bool operator==(const Satellite&) const = default;
};
