/*
 * Appends simple solids to one indexed triangle mesh and keeps its bounding box. Each solid works
 * out points and normals in its own frame, centred on the origin, and passes them to vertex(),
 * which places them and returns their index. Those indices go to triangle(), directly or row by
 * row through strip(), and it orients each face by the stored normals. Indices count from the
 * start of the shared vertex list, so a solid notes the list's size before adding a grid of
 * vertices.
 */
#include "ModelGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr float TwoPi = 6.2831853f;

// A point on a circle about the z axis; angle 0 lies on +x and angles are in radians.
glm::vec3 around(float angle, float radius, float z) {
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

}  // namespace

// The point is stretched first, then rotated, then moved to the centre, so the stretch acts along
// the solid's own axes. The bounds take the placed point and therefore match what is stored.
uint32_t ModelGeometry::vertex(const Placement& at, const glm::vec3& p, const glm::vec3& n,
                               const glm::vec4& color) {
    const glm::vec3 placed = at.centre + at.rotation * (p * at.stretch);
    if (vertices_.empty()) {
        // The first vertex seeds both bounds; starting them from zero would pull the origin into
        // the box.
        min_ = max_ = placed;
    } else {
        min_ = glm::min(min_, placed);
        max_ = glm::max(max_, placed);
    }
    // Normals take the inverse stretch, so a stretched solid still shades as its shape.
    const glm::vec3 m = n / at.stretch;
    // For example, a stretch of (2, 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0) before it is
    // scaled to length 1. A zero normal cannot be scaled and becomes +z.
    const float len = glm::length(m);
    const glm::vec3 normal = len > 0 ? at.rotation * (m / len) : glm::vec3(0, 0, 1);
    vertices_.push_back({placed, normal, color, at.glow});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Every solid gives its vertices their outward normals; the winding follows from them, so
// no solid has to get its own vertex order right.
void ModelGeometry::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = vertices_[a].position;
    const glm::vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    const glm::vec3 normal = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // The sum of the three corner normals tells which side is outward. If the face's cross product
    // points against it, swapping two corners turns the face round. All three vertices must
    // therefore be stored with their final normals before this call. A triangle without area, as
    // at a sphere's pole, is still appended.
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// Joins two rows of vertices with two triangles per step. Each row needs count + 1 consecutive
// vertices, which is why closed shapes repeat their first column at the full turn.
void ModelGeometry::strip(uint32_t firstA, uint32_t firstB, int count, bool /*outward*/) {
    for (int i = 0; i < count; ++i) {
        const uint32_t a0 = firstA + static_cast<uint32_t>(i);
        const uint32_t a1 = firstA + static_cast<uint32_t>(i + 1);
        const uint32_t b0 = firstB + static_cast<uint32_t>(i);
        const uint32_t b1 = firstB + static_cast<uint32_t>(i + 1);
        triangle(a0, a1, b1);
        triangle(a0, b1, b0);
    }
}

void ModelGeometry::addCylinder(const Placement& at, float bottomRadius, float topRadius,
                                float length, int segments, float sweepDegrees) {
    segments = std::max(segments, 3);
    const float sweep = std::clamp(sweepDegrees, 1.0f, 360.0f) * TwoPi / 360.0f;
    // Tested on the unclamped argument, so anything from 360 up is a closed solid without cut
    // faces. A smaller sweep is centred on +x: 90 degrees runs from -45 to +45.
    const bool whole = sweepDegrees >= 360.0f;
    const float from = whole ? 0.0f : -0.5f * sweep;
    auto angle = [&](int i) { return from + sweep * float(i) / float(segments); };
    const float z0 = -0.5f * length, z1 = 0.5f * length;
    // The side's normal leans towards the narrower end.
    const float lean = length > 0 ? (bottomRadius - topRadius) / length : 0.0f;
    const uint32_t bottom = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = angle(i);
        // With bottom radius 2, top radius 1 and length 2 the lean is 0.5, so the normal tilts
        // towards +z; vertex() brings it to unit length.
        vertex(at, around(a, bottomRadius, z0), glm::vec3(std::cos(a), std::sin(a), lean), at.color);
    }
    const uint32_t top = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = angle(i);
        vertex(at, around(a, topRadius, z1), glm::vec3(std::cos(a), std::sin(a), lean), at.color);
    }
    strip(bottom, top, segments, true);
    for (const auto& [radius, z, sign] : {std::tuple{bottomRadius, z0, -1.0f},
                                           std::tuple{topRadius, z1, 1.0f}}) {
        // A cone's tip has no cap. The other caps get rim vertices of their own, because their
        // normals point along z while the side's point outwards.
        if (!(radius > 0)) continue;
        const uint32_t centre = vertex(at, glm::vec3(0, 0, z), glm::vec3(0, 0, sign), at.color);
        const uint32_t rim = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= segments; ++i)
            vertex(at, around(angle(i), radius, z), glm::vec3(0, 0, sign), at.color);
        for (int i = 0; i < segments; ++i)
            triangle(centre, rim + static_cast<uint32_t>(i), rim + static_cast<uint32_t>(i + 1));
    }
    if (whole) return;
    // The two flat faces of the cut, from the axis to the rim.
    for (float a : {from, from + sweep}) {
        // The start face looks towards smaller angles and the end face towards larger ones, both
        // away from the solid.
        const float side = a == from ? -1.0f : 1.0f;
        const glm::vec3 n = side * glm::vec3(-std::sin(a), std::cos(a), 0.0f);
        const uint32_t p0 = vertex(at, glm::vec3(0, 0, z0), n, at.color);
        const uint32_t p1 = vertex(at, around(a, bottomRadius, z0), n, at.color);
        const uint32_t p2 = vertex(at, around(a, topRadius, z1), n, at.color);
        const uint32_t p3 = vertex(at, glm::vec3(0, 0, z1), n, at.color);
        triangle(p0, p1, p2);
        triangle(p0, p2, p3);
    }
}

void ModelGeometry::addSphere(const Placement& at, const glm::vec3& semiAxes, int segments) {
    segments = std::max(segments, 4);
    const int stacks = std::max(segments / 2, 2);
    // The normals divide by the semi-axes, so a zero axis is raised to a tiny length.
    const glm::vec3 s = glm::max(semiAxes, glm::vec3(1e-6f));
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (int j = 0; j <= stacks; ++j) {
        const float polar = 3.14159265f * float(j) / float(stacks);  // from −z to +z
        for (int i = 0; i <= segments; ++i) {
            const float a = TwoPi * float(i) / float(segments);
            const glm::vec3 unit(std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a),
                                 -std::cos(polar));
            // On an ellipsoid the normal is the unit direction divided by the semi-axes, not the
            // direction itself; the two agree only where the axes are equal or on an axis.
            vertex(at, unit * s, unit / s, at.color);
        }
    }
    for (int j = 0; j < stacks; ++j)
        strip(first + static_cast<uint32_t>(j * (segments + 1)),
              first + static_cast<uint32_t>((j + 1) * (segments + 1)), segments, true);
}

void ModelGeometry::addBox(const Placement& at, const glm::vec3& size) {
    const glm::vec3 h = 0.5f * size;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Four corners per face, 24 in all, since corners shared between faces could not hold
            // three different normals.
            uint32_t corner[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                // k walks round the face's edge: (-, -), (+, -), (+, +), (-, +) in u and v.
                // Corners 0 and 2 are thus opposite, and the two triangles below share that
                // diagonal.
                p[u] = (k == 1 || k == 2) ? h[u] : -h[u];
                p[v] = (k >= 2) ? h[v] : -h[v];
                corner[k] = vertex(at, p, n, at.color);
            }
            triangle(corner[0], corner[1], corner[2]);
            triangle(corner[0], corner[2], corner[3]);
        }
    }
}

void ModelGeometry::addPanel(const Placement& at, float width, float height, float cell) {
    // The frame: a thin dark slab; the cells sit on both of its faces with a gap between them.
    Placement frame = at;
    frame.color = glm::vec4(glm::vec3(at.color) * 0.35f + glm::vec3(0.08f), at.color.a);
    // The slab grows with the longer side once that passes 2.5; a side of 5 gives 0.02.
    const float thickness = std::max(0.01f, 0.004f * std::max(width, height));
    addBox(frame, glm::vec3(width, height, thickness));
    if (!(cell > 0)) return;
    // The cell size is a wish: the count is rounded and the cells then fill the panel exactly.
    // Width 2 with cell 0.3 gives 6.67, so 7 columns of about 0.286. The limit of 64 makes cells
    // on a large panel bigger than asked.
    const int nx = std::clamp(static_cast<int>(std::round(width / cell)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::round(height / cell)), 1, 64);
    const float cw = width / float(nx), ch = height / float(ny);
    // Taken off every edge of a cell, so neighbours lie two gaps apart.
    const float gap = 0.06f * std::min(cw, ch);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, 0, side);
        // Lifted slightly off the slab, so that cells and frame do not share a plane.
        const float z = side * (0.5f * thickness + 0.002f);
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                const float x0 = -0.5f * width + float(i) * cw + gap, x1 = x0 + cw - 2 * gap;
                const float y0 = -0.5f * height + float(j) * ch + gap, y1 = y0 + ch - 2 * gap;
                const uint32_t a = vertex(at, {x0, y0, z}, n, at.color);
                const uint32_t b = vertex(at, {x1, y0, z}, n, at.color);
                const uint32_t c = vertex(at, {x1, y1, z}, n, at.color);
                const uint32_t d = vertex(at, {x0, y1, z}, n, at.color);
                triangle(a, b, c);
                triangle(a, c, d);
            }
        }
    }
}

// The throat sits at +z and the exit at -z. With throat 1 and exit 3, a quarter of the way down
// the radius is already 2, half of the whole widening.
void ModelGeometry::addNozzle(const Placement& at, float throatRadius, float exitRadius,
                              float length, int segments) {
    segments = std::max(segments, 3);
    constexpr int Rings = 6;
    // A bell: the radius grows fast past the throat and flattens towards the exit.
    auto radiusAt = [&](float v) { return throatRadius + (exitRadius - throatRadius) * std::sqrt(v); };
    Placement inside = at;
    inside.color = glm::vec4(glm::vec3(at.color) * 0.45f, at.color.a);
    // The wall is laid twice at the same positions, outside and then inside. The negated normals
    // also make triangle() wind the inner faces the other way.
    for (float side : {1.0f, -1.0f}) {
        const Placement& look = side > 0 ? at : inside;
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (int j = 0; j <= Rings; ++j) {
            const float v = float(j) / float(Rings);
            const float z = 0.5f * length - v * length;
            const float r = radiusAt(v);
            // The slope is a difference quotient clipped to the ends of the bell. At the throat,
            // where the square root's derivative has no limit, this still gives a finite value.
            const float dv = 1e-3f;
            const float slope = (radiusAt(std::min(v + dv, 1.0f)) - radiusAt(std::max(v - dv, 0.0f))) /
                                (std::min(v + dv, 1.0f) - std::max(v - dv, 0.0f)) / std::max(length, 1e-6f);
            for (int i = 0; i <= segments; ++i) {
                const float a = TwoPi * float(i) / float(segments);
                // Outward and up where the bell widens downwards.
                const glm::vec3 n(std::cos(a), std::sin(a), slope);
                vertex(look, around(a, r, z), side * n, look.color);
            }
        }
        for (int j = 0; j < Rings; ++j)
            strip(first + static_cast<uint32_t>(j * (segments + 1)),
                  first + static_cast<uint32_t>((j + 1) * (segments + 1)), segments, side > 0);
    }
}

// The ring lies in the x–y plane. a runs round the ring and b round the tube, starting at the
// outer edge; the normal points from the tube's centre line to the surface.
void ModelGeometry::addTorus(const Placement& at, float ringRadius, float tubeRadius,
                             int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (int j = 0; j <= sides; ++j) {
        const float b = TwoPi * float(j) / float(sides);
        for (int i = 0; i <= segments; ++i) {
            const float a = TwoPi * float(i) / float(segments);
            const glm::vec3 n(std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b));
            const glm::vec3 centre(ringRadius * std::cos(a), ringRadius * std::sin(a), 0.0f);
            vertex(at, centre + tubeRadius * n, n, at.color);
        }
    }
    for (int j = 0; j < sides; ++j)
        strip(first + static_cast<uint32_t>(j * (segments + 1)),
              first + static_cast<uint32_t>((j + 1) * (segments + 1)), segments, true);
}
