#pragma once
// The static registry of the celestial model: every star system, star, planet and moon in
// indexed arrays, the universe root, and the main view's camera. Once per frame it moves the
// bodies that matter to the view, hands over to the camera and keeps the scene's origin on
// the camera's target (floating origin). It also finds what a tap selects.
//
// Positions are metres in the universe root's frame (see SpaceObject.h for the axes); the
// root itself is scaled by Globals::Scale, so world (scene) units are metres × Scale.

#include "SpaceObjects/FrameView.h"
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

/// The bodies a universe load registers: emptied by every load.
struct UniverseRegistry {
    std::vector<SolarSystem> solarSystems;     ///< index 0 is the Solar System
    short nSolarSystems = 0;
    short totalPlanets = 0;                    ///< each star's planets plus each system's own
    GameObject* observableUniverse = nullptr;  ///< root: parent of every body
    GameObject* relativisticSpace = nullptr;   ///< the root's parent
    SpaceObject* earth = nullptr;              ///< system 0, star 0, planet 2
    SpaceObject* sun = nullptr;                ///< system 0, star 0
    /// The fleet; none until spacecraft exist (the spacecraft steps are skipped meanwhile).
    SpaceshipList* spaceshipList = nullptr;
    /// The real satellites have been put into the fleet (once per load, when the setting is
    /// on at the load or later).
    bool satellitesLaunched = false;
    SpaceObject* previousTarget = nullptr;  ///< camera target of the last update

    bool operator==(const UniverseRegistry&) const = default;
};

/// Every field of Universe in one value, so that a reset is one assignment of a fresh one.
/// Add a field here (or to the registry), never as a static of Universe alone, or clear()
/// would miss it.
struct UniverseState {
    UniverseRegistry registry;

    // The links below are filled by the components of the scene as they start (the cameras,
    // the managers); tests may set them directly.
    GameObject* mainCamera = nullptr;  ///< the main view's camera object
    SpaceCamera* spaceCameraComponent = nullptr;
    /// How the main camera projects onto the screen; set by whoever owns the rendered camera.
    /// Without one, taps keep the current target and nothing counts as visible on screen.
    CameraProjection* mainCameraComponent = nullptr;
    Component* universeManager = nullptr;
    Component* timeManager = nullptr;
    Component* spaceshipManager = nullptr;
    /// The random source of getRandomPlanet(); the application manager sets the scene's.
    Random* random = nullptr;
    /// The showcase cameras (main menu, object information, size comparison), each
    /// registered by its own start; none in a scene without them.
    GameObject* mainMenuCamera = nullptr;
    MainMenuCamera* mainMenuCameraComponent = nullptr;
    GameObject* objectInfoCamera = nullptr;
    ObjectInfoCamera* objectInfoCameraComponent = nullptr;
    GameObject* sizeComparisonCamera = nullptr;
    SizeComparisonCamera* sizeComparisonCameraComponent = nullptr;
    /// The mission plan of the design screen; none until the design screen exists.
    SpaceshipDesign* spaceshipDesign = nullptr;

    bool operator==(const UniverseState&) const = default;
};

class Universe {
public:
    Universe() = delete;

    /// The record; the names below refer into it.
    static inline UniverseState state{};
    static inline std::vector<SolarSystem>& solarSystems = state.registry.solarSystems;
    static inline short& nSolarSystems = state.registry.nSolarSystems;
    static inline short& totalPlanets = state.registry.totalPlanets;
    static inline GameObject*& observableUniverse = state.registry.observableUniverse;
    static inline GameObject*& relativisticSpace = state.registry.relativisticSpace;
    static inline SpaceObject*& earth = state.registry.earth;
    static inline SpaceObject*& sun = state.registry.sun;
    static inline SpaceshipList*& spaceshipList = state.registry.spaceshipList;
    static inline bool& satellitesLaunched = state.registry.satellitesLaunched;
    static inline SpaceObject*& previousTarget = state.registry.previousTarget;
    static inline GameObject*& mainCamera = state.mainCamera;
    static inline SpaceCamera*& spaceCameraComponent = state.spaceCameraComponent;
    static inline CameraProjection*& mainCameraComponent = state.mainCameraComponent;
    static inline Component*& universeManager = state.universeManager;
    static inline Component*& timeManager = state.timeManager;
    static inline Component*& spaceshipManager = state.spaceshipManager;
    static inline Random*& random = state.random;
    static inline GameObject*& mainMenuCamera = state.mainMenuCamera;
    static inline MainMenuCamera*& mainMenuCameraComponent = state.mainMenuCameraComponent;
    static inline GameObject*& objectInfoCamera = state.objectInfoCamera;
    static inline ObjectInfoCamera*& objectInfoCameraComponent = state.objectInfoCameraComponent;
    static inline GameObject*& sizeComparisonCamera = state.sizeComparisonCamera;
    static inline SizeComparisonCamera*& sizeComparisonCameraComponent =
        state.sizeComparisonCameraComponent;
    static inline SpaceshipDesign*& spaceshipDesign = state.spaceshipDesign;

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
    /// The object a tap at this screen point (pixels from the bottom-left) selects: among the
    /// bodies drawn on the screen (disc, flare or name), the one drawn nearest the tap within
    /// reachPixels; failing that, by the distance bands among the bodies not drawn, the
    /// current target when nothing nearer counts. Nullptr while the camera has no target.
    static GameObject* FindNearestObject(const glm::vec2& screenPoint, float reachPixels = 0);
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
    /// The frame as it stands: the clock's date and the main camera's place, distance and
    /// target, for the bodies and the components that follow the view.
    static FrameView view();
    /// Empties the registry and every link (the scene they point into ends, a test).
    static void clear() { state = UniverseState{}; }
};
