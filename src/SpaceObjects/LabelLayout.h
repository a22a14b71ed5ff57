#pragma once
// Places the bodies' names on the screen once every label has decided whether its body
// matters to the view: the most important first (the target, its planet and moons, planets,
// moons, dwarf planets, stars, star systems, galaxies, then the sky's names of the stars and
// constellations that SkyNames asks for, in the room left), each beside its body where it
// overlaps no name already placed, no panel or button of the interface and no spacecraft
// drawn in front, and inside the screen. A name with no such place is not drawn; the target's name always finds one.

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Camera;
class LabelObject;
class Scene;
class SpaceObject;

class LabelLayout : public ComponentOf<LabelLayout> {
public:
    /// A name that asks for a place this frame, in screen pixels (origin lower left, y up).
    struct Request {
        glm::vec2 anchor{0.0f};  ///< the upper centre of the text where the label hangs
        glm::vec2 body{0.0f};    ///< the body's centre on the screen
        glm::vec2 size{0.0f};    ///< width and height of the text
        int rank = 0;            ///< importance: lower is placed first (see rankOf)
        float weight = 0.0f;     ///< within a rank, the larger is placed first (a radius)
        float depth = 0.0f;      ///< distance in front of the camera; nearer first on ties
        /// The body named, whose own disc the name may cover; none for the sky's names.
        const void* named = nullptr;
    };
    /// A body's disc as drawn on the screen: no name but its own is printed over it.
    struct Disc {
        glm::vec2 centre{0.0f};  ///< pixels, y up
        float radius = 0.0f;     ///< pixels
        const void* body = nullptr;
    };
    /// A flat ring about a body (a planet's rings) in the camera's frame (x right, y up, z
    /// forward, origin at the eye): no name but its body's is printed over the band between
    /// the two radii. Any length unit, the same for all four.
    struct Ring {
        glm::dvec3 centre{0.0};
        glm::dvec3 normal{0.0, 1.0, 0.0};  ///< unit
        double inner = 0.0;
        double outer = 0.0;
        const void* body = nullptr;
    };
    /// A spacecraft's model as drawn on the screen: it stands in front of the sky's names
    /// and the far bodies', so none but its own is printed over it.
    struct Craft {
        UiRect box;  ///< pixels, y up
        const void* body = nullptr;
    };
    /// Where a request went: shown in a box, or not drawn.
    struct Placement {
        bool shown = false;
        UiRect box;  ///< pixels, y up
    };

    /// Runs after every label and panel of the frame has been updated.
    int executionOrder() const override { return ExecutionOrderLayout; }
    static constexpr int ExecutionOrderLayout = 100;
    /// Places the shown labels for the main camera; each label keeps its box (or that it has
    /// none) for the drawing and for tap selection.
    void Update() override;

    /// The placement of each request (same order) on a screen of the given size that the
    /// blocked rectangles cover in part, clear of the discs of the bodies and the boxes of
    /// the spacecraft it does not name. Rank 0 is the target's name: always shown.
    static std::vector<Placement> place(const std::vector<Request>& requests,
                                        const std::vector<UiRect>& blocked, glm::vec2 screen,
                                        const std::vector<Disc>& discs = {},
                                        const std::vector<Craft>& crafts = {},
                                        const std::vector<Ring>& rings = {}, float focal = 0.0f);
    /// Whether a screen box (pixels, y up) shows any of the ring's band, for a camera of this
    /// focal length in pixels on a screen of this size.
    static bool coversRing(const UiRect& box, const Ring& ring, glm::vec2 screen, float focal);
    /// Rings fainter than this opacity are not seen behind a name (Jupiter's, Uranus's).
    static constexpr float FaintestRing = 0.1f;
    /// The screen boxes of the fleet's spacecraft drawn this frame: each the extent of its
    /// model's pieces in view (a piece reaching behind the camera is left out).
    static std::vector<Craft> craftBoxes(const Camera& camera);
    /// Discs under this many pixels of radius are left to the flares: a name beside one
    /// cannot help touching it.
    static constexpr float SmallestDisc = 3.0f;
    /// Importance of a body's name for a view of the target: 0 the target, 1 its planet or
    /// moons, 2 planets, 3 moons, 4 dwarf planets, 5 stars, 6 star systems, 7 the rest.
    static int rankOf(const SpaceObject& body, const SpaceObject* target);
    /// The screen rectangles the interface draws on this frame: shaded panels, buttons,
    /// sliders and lists, and the extent of every text.
    static std::vector<UiRect> interfaceRects(const Scene& scene, glm::vec2 screen);
    /// The least height of the target's name, pixels.
    static constexpr float TargetPixels = 24.0f;
    /// Gap kept between two names and between a name and the interface, pixels.
    static constexpr float Padding = 3.0f;
};
