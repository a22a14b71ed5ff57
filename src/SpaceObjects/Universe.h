#pragma once
// The universe registry: the static record of the loaded bodies and the operations on the
// whole model. For now it holds the time-scale ladder and the light-distance query the clock
// needs.

#include "SpaceObjects/SolarSystem.h"

#include "SpaceObjects/SolarSystem.h"

#include <optional>
#include <vector>

class GameObject;
class SpaceCamera;
class SpaceObject;
#include <vector>

class GameObject;
class SpaceCamera;
class SpaceObject;

class Universe {
public:
    Universe() = delete;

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

    // --- Time-scale ladder (1, 2, …, 9, 10, 20, …, 90, 100, …, 100,000,000) ---

    /// One step down: the next value with a smaller leading digit (3,456 → 2,000, 10 → 9);
    /// 1 stays 1. Clears Globals::timeLock.
    static void reduceTimeScale();
    /// One step up: the next value with a larger leading digit (3,456 → 4,000, 9 → 10);
    /// a leading 9 from 10^8 up goes no further than 9 × 10^b. Clears Globals::timeLock.
    static void increaseTimeScale();

    // --- Light distance for the displayed date ---

    /// Metres from Earth to the camera target, as light travels to show the target's date;
    /// none while there is no camera target.
    static std::optional<double> lightDistanceFromEarth();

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
