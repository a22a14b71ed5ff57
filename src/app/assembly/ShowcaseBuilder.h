#pragma once
// Completes the scene content of the showcase screens and the settings: places the three
// showcase cameras' slots, lights, labels and music; fills the object information, size
// comparison and settings panels; and adds the main view's information, size comparison and
// sound buttons. Runs after the cameras and the canvas exist (SceneAssembler).

class Camera;
class GameObject;
class Scene;

class ShowcaseBuilder {
public:
    /// Completes the cameras named "Main Menu Camera", "Object Info Camera" and "Size
    /// Comparison Camera" and the panels of the root named "Canvas"; missing ones are skipped.
    static void build(Scene& scene);

    /// The settings panel's option groups (child 3) and its apply and cancel buttons; the
    /// panel gets the ConfigMenu. Exposed for tests, which build the panel alone.
    static void buildConfigPanel(GameObject& configScreen);

    /// The camera the frame is seen through: the active one of the main camera and the three
    /// showcase cameras; none when none is active or has a Camera.
    static Camera* viewCamera();
};
