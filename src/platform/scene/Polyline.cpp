/*
 * Keeps one colour per segment in step with the points and raises the revision only when an edit
 * takes effect.
 */
#include "platform/scene/Polyline.h"

#include <utility>

void Polyline::setPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    // Has to follow the move, as segmentCount() reads points_: 5 points give 4 colours, a single
    // point none.
    segmentColors_.assign(segmentCount(), color_);
    ++revision_;
}

glm::vec3 Polyline::point(std::size_t i) const {
    return i < points_.size() ? points_[i] : glm::vec3(0.0f);
}

void Polyline::setPoint(std::size_t i, const glm::vec3& p) {
    if (i >= points_.size()) return;
    points_[i] = p;
    ++revision_;
}

void Polyline::setColor(const glm::vec4& color) {
    color_ = color;
    // Colours set for single segments are lost here.
    segmentColors_.assign(segmentCount(), color);
    ++revision_;
}

void Polyline::setSegmentColor(std::size_t k, const glm::vec4& color) {
    if (k >= segmentColors_.size()) return;
    segmentColors_[k] = color;
    ++revision_;
}

glm::vec4 Polyline::segmentColor(std::size_t k) const {
    return k < segmentColors_.size() ? segmentColors_[k] : color_;
}
