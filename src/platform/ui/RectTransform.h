#pragma once
// The layout rectangle of an interface object: where it sits inside its parent's rectangle,
// given by anchors, a pivot, an anchored position and a size delta. The outermost rectangle
// (a canvas, or an object with no laid-out ancestor) is the whole screen.
//
// All positions are pixels in the input's frame: origin at the lower-left corner, y up.
// The object's Transform scale and rotation do not take part in the layout.

#include "UiRect.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>

class GameObject;

class RectTransform : public ComponentOf<RectTransform> {
public:
    /// Corners of the anchor box as fractions of the parent rectangle: (0, 0) is its
    /// lower-left corner, (1, 1) its upper-right one. Equal anchors pin a point; different
    /// ones stretch the rectangle with the parent.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle, as a fraction of its own size, that the anchored
    /// position places; (0.5, 0.5) is the centre.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Pixels from the pivot's reference point in the anchor box to the pivot.
    glm::vec2 anchoredPosition{0.0f};
    /// Pixels added to the anchor box's size: with pinned anchors this is the size itself.
    glm::vec2 sizeDelta{100.0f, 100.0f};
    /// The shapes of screen a layout may differ on: wider than tall; taller than wide (a phone
    /// held upright); wider than tall but under ShortPoints points high (a phone on its side).
    enum class Shape { Wide, Upright, Short };
    static constexpr float ShortPoints = 500.0f;
    static Shape shapeOf(glm::vec2 screenSize, float pixelRatio);
    /// The anchor box's corners (min, max) in place of anchorMin and anchorMax on an upright
    /// and on a short screen; unset: the same box on every screen.
    std::optional<std::array<glm::vec2, 2>> uprightAnchors, shortAnchors;

    /// This rectangle inside a given parent rectangle (on a wide screen).
    UiRect rectIn(const UiRect& parent) const { return rectIn(parent, Shape::Wide); }
    /// The same on a screen of that shape.
    UiRect rectIn(const UiRect& parent, Shape shape) const;
    /// This rectangle on a screen of the given size (pixels), through every laid-out ancestor.
    UiRect screenRect(glm::vec2 screenSize) const;
    /// The rectangle this one is laid out in: the nearest ancestor's, or the whole screen.
    UiRect parentRect(glm::vec2 screenSize) const;

    /// Moves the rectangle so that its pivot lands on a screen point (pixels).
    void setScreenPosition(glm::vec2 point, glm::vec2 screenSize);
    /// Pins both anchors to one point of the parent and sets the size (pixels).
    void setAnchoredBox(glm::vec2 anchor, glm::vec2 size, glm::vec2 position);
    /// Stretches the rectangle over its parent, with the given insets (pixels) at the
    /// lower-left and upper-right corners.
    void stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    /// The rectangle of any object: its own RectTransform's, or else the one it inherits
    /// from its nearest laid-out ancestor (the screen when there is none).
    static UiRect rectOf(const GameObject& object, glm::vec2 screenSize);
};
