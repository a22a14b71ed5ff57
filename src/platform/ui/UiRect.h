#pragma once
// An axis-aligned screen rectangle in pixels, origin bottom-left, y up (the input's frame).

#include <glm/vec2.hpp>

struct UiRect {
    glm::vec2 min{0.0f};  ///< lower-left corner, pixels
    glm::vec2 max{0.0f};  ///< upper-right corner, pixels

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Inclusive at the lower and left edges, exclusive at the upper and right ones, so two
    /// rectangles that share an edge never both claim a point on it.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};
