#pragma once
// Builds the simulator scene from the content: the objects and components the system's
// classes expect, in the child order they rely on.

class Scene;

class SceneAssembler {
public:
    /// Adds the simulator's objects to an empty scene: for now the clock.
    static void assembleSimulator(Scene& scene);
};
