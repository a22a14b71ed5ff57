#pragma once
// Adds the flight controls to the main view panel (canvas child 0): the cinematic-mode
// button, the free-flight launcher with its nine models, the Lagrange point selector, and for
// a spacecraft in free flight the steering panel, the engine with its throttle, the warp
// drive with its factor, and the cockpit / hide toggle. Every button is at least 30 pixels
// high on a 1280 × 720 screen, for touch. Runs after the canvas exists (SceneAssembler).

class GameObject;
class Scene;

class FlightControlsBuilder {
public:
    /// Completes the main view of the root named "Canvas"; does nothing without it.
    static void build(Scene& scene);
    /// The controls alone, under the given panel.
    static void buildFlightControls(GameObject& mainScreen);
};
