#pragma once
// The static registry of the celestial model: every star system, star, planet and moon in
// indexed arrays, the universe root, and the main view's camera.

#include "SpaceObjects/SolarSystem.h"

#include <vector>

class GameObject;
class SpaceCamera;
class SpaceObject;

class Universe {
public:
    // --- Registry and camera links read by the bodies (filled by the universe load and the
    // camera's start; tests may set them directly) ---
    static inline std::vector<SolarSystem> solarSystems;  ///< index 0 is the Solar System
    static inline short nSolarSystems = 0;
    static inline GameObject* observableUniverse = nullptr;  ///< root: parent of every body
    static inline GameObject* relativisticSpace = nullptr;   ///< the root's parent
    static inline GameObject* mainCamera = nullptr;          ///< the main view's camera object
    static inline SpaceCamera* spaceCameraComponent = nullptr;
    static inline SpaceObject* earth = nullptr;  ///< system 0, star 0, planet 2
    static inline SpaceObject* sun = nullptr;    ///< system 0, star 0
    // --- end of the registry block ---
};
