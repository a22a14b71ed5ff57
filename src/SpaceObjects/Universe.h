#pragma once
// The static registry of the celestial model: every star system, star, planet and moon in
// indexed arrays, the universe root, and the main view's camera. Once per frame it moves the
// bodies that matter to the view, hands over to the camera and keeps the scene's origin on
// the camera's target (floating origin). It also finds what a tap selects.
//
// Positions are metres in the universe root's frame (see SpaceObject.h for the axes); the
// root itself is scaled by Globals::Scale, so world (scene) units are metres × Scale.

#include "SpaceObjects/SolarSystem.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class CameraProjection;
class Component;
class GameObject;
class Random;
class SpaceCamera;
class SpaceObject;
class SpaceshipList;
class MainMenuCamera;
class ObjectInfoCamera;
class SizeComparisonCamera;
class SpaceshipDesign;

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

    static inline short totalPlanets = 0;  ///< each star's planets plus each system's own
    /// The fleet; none until spacecraft exist (the spacecraft steps are skipped meanwhile).
    static inline SpaceshipList* spaceshipList = nullptr;
    static inline SpaceObject* previousTarget = nullptr;  ///< camera target of the last update
    /// How the main camera projects onto the screen; set by whoever owns the rendered camera.
    /// Without one, taps keep the current target and nothing counts as visible on screen.
    static inline CameraProjection* mainCameraComponent = nullptr;
    static inline Component* universeManager = nullptr;
    static inline Component* timeManager = nullptr;
    static inline Component* spaceshipManager = nullptr;
    /// The random source of getRandomPlanet(); the application manager sets the scene's.
    static inline Random* random = nullptr;
    /// The showcase cameras (main menu, object information, size comparison), each
    /// registered by its own start; none in a scene without them.
    static inline GameObject* mainMenuCamera = nullptr;
    static inline MainMenuCamera* mainMenuCameraComponent = nullptr;
    static inline GameObject* objectInfoCamera = nullptr;
    static inline ObjectInfoCamera* objectInfoCameraComponent = nullptr;
    static inline GameObject* sizeComparisonCamera = nullptr;
    static inline SizeComparisonCamera* sizeComparisonCameraComponent = nullptr;
    /// The mission plan of the design screen; none until the design screen exists.
    static inline SpaceshipDesign* spaceshipDesign = nullptr;

    /// Builds the registry from the root's hierarchy (child 0 the fleet, child 1 not a system,
    /// then the systems) and prepares every body. False, with the registry left empty, when
    /// the root holds no star system or a system object lacks its data or barycentre. Earth
    /// and the Sun stay none when system 0 has no star 0 or no planet 2.
    static bool LoadUniverse(GameObject& root);
    /// The per-frame update: bodies of the focus systems, the target's magnitude, the
    /// relativity reset, the camera and floating origin, the target's surfaces. Does nothing
    /// while the camera has no target.
    static void UpdatePositions();
    /// Moves the origin onto the object (a body: its world position becomes exactly 0).
    static void centerAroundTarget(GameObject& target);
    /// Shifts every system, body and flying spacecraft by −p (root-local metres).
    static void centerAroundPosition(const glm::vec3& p);
    /// The object a tap at this screen point (pixels from the bottom-left) selects; the
    /// current target when nothing nearer counts. Nullptr while the camera has no target.
    static GameObject* FindNearestObject(const glm::vec2& screenPoint);
    /// The object a tap selects as destination of the flown spacecraft (the camera target).
    static GameObject* FindNearestTarget(const glm::vec2& screenPoint);
    /// Earth, a planet of the Solar System or a planet of any system, each a third of the
    /// time; nullptr only when the registry is empty.
    static SpaceObject* getRandomPlanet(Random& random);
    /// The same with Universe::random; nullptr when it is not set.
    static SpaceObject* getRandomPlanet();
    static int getTotalPlanets() { return totalPlanets; }
    /// Hides the orbit lines of the camera target's system (stars only when there are two
    /// or more, all planets, the moons of the target's planet).
    static void disableTrajectories();
    /// Refreshes the surface materials of every star of every system.
    static void initStarMaterials();
    /// Apparent magnitude of the brightest body that dominates the view (12 for none).
    static float calculateBrightestObjectMagnitude();

    /// Metres between Earth and the camera's target, for the light-time of the shown date;
    /// none while the camera has no target or there is no Earth.
    static std::optional<double> lightDistanceFromEarth();
    /// One step down / up the time-scale ladder 1, 2, … 9, 10, 20, … 100,000,000; both
    /// clear Globals::timeLock.
    static void reduceTimeScale();
    static void increaseTimeScale();

    /// The camera's distance to its target in metres (0 without a camera or target).
    static double cameraDistanceToTarget();
    /// Empties the registry and the links (a new scene, a test).
    static void clear();
};
