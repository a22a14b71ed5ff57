#pragma once
// Fills the main view panel (canvas child 0) with the target's name and facts, the date and
// time-speed labels, the time buttons, the launch-window list, the main-menu and link
// buttons, the message line and the frame-rate readout, and sets the credits text
// scrolling. Runs after the canvas exists (SceneAssembler).

class GameObject;
class Scene;

class MainViewBuilder {
public:
    /// Completes the panels of the root named "Canvas"; does nothing without it or with
    /// fewer than eleven panels.
    static void build(Scene& scene);
    /// The main view's widgets alone, under the given panel (tests build a bare panel).
    static void buildMainView(GameObject& mainScreen);
};
