#pragma once
// A small universe built in code for the celestial-model tests: the scene hierarchy the
// loader expects, with entered values (degrees, days, solar units) that a test may change
// before load().
//
//   Relativistic Space
//   └ Observable Universe (root): 0 Fleet, 1 Sky, 2 "Sun System", 3 "Binary"
//     "Sun System": 0 label, 1 star "Sun"
//        "Sun": 0 surface, 1 light, 2 label, 3 far flare, 4 "Inner", 5 "Ringed"
//           "Inner": 0 surface, 1 label, 2 far flare
//           "Ringed": 0 surface, 1 ring shadow, 2 label, 3 far flare, 4 "Moon"
//     "Binary": 0 label, 1 star "Alpha", 2 star "Beta", 3 own planet "Wanderer"
//        "Beta": 0 surface, 1 light, 2 label, 3 far flare, 4 "Close"

#include "platform/scene/Scene.h"

class GameObject;
class SpaceObject;
class StarSystemObject;

class FixtureUniverse {
public:
    /// Builds the scene with the default entered values; nothing is loaded yet.
    FixtureUniverse();
    /// Clears the universe registry so the next fixture starts empty.
    ~FixtureUniverse();
    FixtureUniverse(const FixtureUniverse&) = delete;
    FixtureUniverse& operator=(const FixtureUniverse&) = delete;

    /// Registers the root, loads every system and initialises every body in the registry's
    /// order: each barycentre, then per system its stars with their planets and moons, then
    /// its own planets with their moons.
    void load();

    Scene scene;
    GameObject* relativisticSpace = nullptr;
    GameObject* root = nullptr;

    GameObject* sunSystem = nullptr;
    StarSystemObject* sunSystemData = nullptr;
    SpaceObject* sunBarycenter = nullptr;
    SpaceObject* sun = nullptr;
    SpaceObject* inner = nullptr;   ///< rocky planet, no rings, no moons
    SpaceObject* ringed = nullptr;  ///< ringed planet with one moon
    SpaceObject* moon = nullptr;

    GameObject* binarySystem = nullptr;
    StarSystemObject* binaryData = nullptr;
    SpaceObject* binaryBarycenter = nullptr;
    SpaceObject* alpha = nullptr;
    SpaceObject* beta = nullptr;
    SpaceObject* close = nullptr;     ///< planet of Beta
    SpaceObject* wanderer = nullptr;  ///< planet of the binary's barycentre

    /// A star with surface, light, label and far flare (entered in solar units).
    static GameObject& addStar(GameObject& parent, const std::string& name);
    /// A planet or moon with surface, (ring shadow,) label and far flare.
    static GameObject& addBody(GameObject& parent, const std::string& name, bool rings, bool moon);
};
