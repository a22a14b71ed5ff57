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

    /// This rectangle inside a given parent rectangle.
    UiRect rectIn(const UiRect& parent) const;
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
