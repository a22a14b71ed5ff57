#pragma once
// Builds the mission design screen (canvas panel 1), its trajectory details page (panel 2)
// and the main view's button that opens the design for the body in view. The panels are
// laid out through OverlayLayout as fractions of the screen; the band just below the middle
// of the screen stays free for the delta-v (or warp) slider the interface manager draws
// there. Layout and widget names: docs/CONTENT.md ("Mission design screen").

class GameObject;
class Scene;

class SpaceshipDesignBuilder {
public:
    /// Adds the design screen, the details page and the main view's launch button to the
    /// scene's canvas; nothing when there is no canvas with its eleven panels.
    static void build(Scene& scene);

};
