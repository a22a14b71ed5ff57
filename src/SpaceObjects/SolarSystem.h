#pragma once
// One star system as loaded from the scene: its stars, the planets that orbit its
// barycentre directly, and the barycentre itself.

#include "Planet.h"
#include "Star.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

class GameObject;
class SpaceObject;
class StarSystemObject;

class SolarSystem {
public:
    std::string name;  ///< the scene object's name
    short nstars = 0;
    std::vector<Star> stars;
    short nplanets = 0;  ///< planets orbiting the barycentre directly
    std::vector<Planet> planets;
    glm::vec4 color{0.0f, 255.0f, 0.0f, 1.0f};
    GameObject* solarSystemObject = nullptr;
    StarSystemObject* solarSystemComponent = nullptr;
    SpaceObject* barycenter = nullptr;

    /// Reads the system object's children (label, stars, own planets) and places the
    /// system at its distance, right ascension and declination. Runs before any init.
    void LoadSolarSystem(GameObject& systemObject);
    /// Own planets first, then each star's planets in star order; nullptr past the end.
    Planet* getPlanet(int planetIndex);
    /// The barycentre when planetIndex < 0, the planet when satelliteIndex < 0, else the moon.
    SpaceObject* getObject(int planetIndex, int satelliteIndex);
    /// Star starIndex when both other indices are negative, else the two-index form.
    SpaceObject* getObject(int starIndex, int planetIndex, int satelliteIndex);
    /// Own planets plus every star's planets.
    short getTotalPlanets() const;

    bool operator==(const SolarSystem&) const = default;
};
