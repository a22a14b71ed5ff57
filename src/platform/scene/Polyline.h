#pragma once
// A 3D polyline the renderer draws as screen-space quads of a fixed pixel width: the points
// live in the local space of a chosen transform, segment k joins points k and k+1 and has its
// own colour. The system edits it in place (single points, segment colours) every frame.

#include "Component.h"
#include "DrawableVisitor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class Transform;

class Polyline : public ComponentOf<Polyline> {
public:
    void accept(DrawableVisitor& visitor) const override { visitor.visit(*this); }
    /// How consecutive points join; only continuous lines exist for now.
    enum class LineType : int { Continuous = 0, Discrete = 1 };
    /// Corner treatment between segments; lines are drawn without joins.
    enum class Joins : int { None = 0 };

    Polyline() = default;
    Polyline(const Polyline& other) = default;

    /// Replaces all points and gives every segment the whole-line colour.
    /// Points are in the local space of relativeTo (or of this object when none).
    void setPoints(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& points() const { return points_; }
    std::size_t pointCount() const { return points_.size(); }
    /// Point i; (0, 0, 0) past the end.
    glm::vec3 point(std::size_t i) const;
    /// Replaces point i; ignored past the end.
    void setPoint(std::size_t i, const glm::vec3& p);

    /// Colour of every segment (RGBA 0..1).
    void setColor(const glm::vec4& color);
    /// The colour the whole line was last given.
    glm::vec4 color() const { return color_; }
    /// Colour of segment k (joining points k and k+1); ignored past the last segment.
    void setSegmentColor(std::size_t k, const glm::vec4& color);
    /// Colour of segment k; the whole-line colour past the end.
    glm::vec4 segmentColor(std::size_t k) const;
    /// Number of segments: points − 1 (0 for fewer than two points).
    std::size_t segmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }

    /// The transform the points are relative to; nullptr means this object's own transform.
    /// That transform must outlive the line (put the line under it, or remove the line first).
    Transform* relativeTo = nullptr;
    float widthPixels = 2.0f;  ///< screen pixels
    LineType lineType = LineType::Continuous;
    Joins joins = Joins::None;
    /// Drawn only while active (and the object is active in the hierarchy).
    bool active = true;

    /// Asks for the line to be drawn this frame. Active lines are drawn every frame anyway;
    /// this marks the point data as changed so a cached GPU copy is refreshed.
    void draw() { ++revision_; }
    /// Increases on every change of points or colours; the renderer re-uploads when it moves.
    uint64_t revision() const { return revision_; }

private:
    std::vector<glm::vec3> points_;
    std::vector<glm::vec4> segmentColors_;
    glm::vec4 color_{1.0f};
    uint64_t revision_ = 0;
};
