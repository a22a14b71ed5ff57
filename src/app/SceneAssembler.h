#pragma once
// Builds the simulator scene from the content: the objects and components the system's
// classes expect, in the child order they rely on.

#include <string>

class Scene;

class SceneAssembler {
public:
    /// Adds the simulator's objects to an empty scene: the clock, then the universe from its
    /// catalogue (found through the scene's resources) and the main camera. False, with the
    /// catalogue's message, when the universe cannot be built; the clock is there either way.
    static bool assembleSimulator(Scene& scene, std::string* error = nullptr);
};
