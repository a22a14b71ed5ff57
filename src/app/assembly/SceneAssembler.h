#pragma once
// Builds the simulator scene from the content: the objects and components the system's
// classes expect, in the child order they rely on.
//
// Roots, in order: TimeManager (the clock), RelativisticSpace (the universe, see
// UniverseBuilder.h), Main Camera, Main Menu Camera, Object Info Camera, Size Comparison
// Camera, and Canvas (the interface, see InterfaceBuilder.h).

#include "platform/scene/AsyncSceneLoad.h"

#include <memory>
#include <string>
#include <vector>

class Scene;
struct Services;

class SceneAssembler {
public:
    /// Adds the simulator's objects to an empty scene: the clock, the universe from its
    /// catalogue (found through the scene's resources), the cameras and the interface. False,
    /// with the catalogue's message, when the universe cannot be built; the clock is there
    /// either way, and nothing else then.
    static bool assembleSimulator(Scene& scene, std::string* error = nullptr);

    /// The three showcase cameras with their slots (see MainMenuCamera.h, ObjectInfoCamera.h,
    /// SizeComparisonCamera.h).
    static void addShowcaseCameras(Scene& scene);

    /// The simulator scene as a load a loading screen drives a step per frame: the assembly,
    /// then these extra steps (surface looks, say), then the selected music track rendered
    /// ahead so leaving the menu does not stall.
    static std::unique_ptr<AsyncSceneLoad> simulatorLoad(
        const Services& services, std::vector<AsyncSceneLoad::Step> extraSteps = {});
};
