#pragma once
// A small triangle mesh built from simple solids (cylinders and cones, spheres, boxes, flat
// panels, rocket nozzles, tori), each with its own colour, for the spacecraft models. The
// solids are given in the model's own frame: object units, the long axis of a cylinder,
// cone or nozzle along +z (its base at the given centre minus half its length).
//
// Triangles wind so that (b − a) × (c − a) points out of the visible face, as the renderer's
// built-in meshes do; a nozzle's and a panel's surfaces are seen from both sides and come
// twice.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

class ModelGeometry {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;  ///< unit
        glm::vec4 color;   ///< RGB 0..1; alpha is the surface's shine (0 matt … 1 polished)
        float glow = 0;    ///< self-lit share: 0 lit only by the star, 1 shines by itself
    };
    /// Where a solid sits in the model: its centre, its turn (applied to the +z axis), and
    /// the colour of its surface. The stretch scales the solid along its own axes before it
    /// is turned (a hexagonal cylinder stretched into a sunshield, a three-sided one into a
    /// delta wing).
    struct Placement {
        glm::vec3 centre{0.0f};
        glm::vec3 stretch{1.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec4 color{0.8f, 0.8f, 0.8f, 0.3f};
        float glow = 0;
    };

    /// Frustum of the given radii at its bottom (−z) and top (+z) end; a radius of 0 makes a
    /// cone. Closed by caps where the radius is above 0. A sweep below 360° keeps only that
    /// much of it, centred on +x and closed by its flat cut (a half fairing is 180°).
    void addCylinder(const Placement& at, float bottomRadius, float topRadius, float length,
                     int segments = 24, float sweepDegrees = 360.0f);
    /// Ellipsoid with these semi-axes (x, y, z).
    void addSphere(const Placement& at, const glm::vec3& semiAxes, int segments = 20);
    /// Box of these full sides (x, y, z).
    void addBox(const Placement& at, const glm::vec3& size);
    /// Flat rectangle of width (x) and height (y) in the x–y plane, seen from both sides, with
    /// a grid of darker lines every `cell` units (solar cells); cell 0 draws none.
    void addPanel(const Placement& at, float width, float height, float cell = 0);
    /// Rocket engine bell from its throat (top, +z) to its exit (bottom, −z): a curved open
    /// surface seen from outside and inside.
    void addNozzle(const Placement& at, float throatRadius, float exitRadius, float length,
                   int segments = 20);
    /// Ring around the z axis: the tube's centre line at ringRadius, its radius tubeRadius.
    void addTorus(const Placement& at, float ringRadius, float tubeRadius, int segments = 32,
                  int sides = 10);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    /// The smallest box holding every vertex; both zero while empty.
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }

private:
    uint32_t vertex(const Placement& at, const glm::vec3& p, const glm::vec3& n,
                    const glm::vec4& color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    /// A quad strip between two rings of equal size, outward for `outward`, else inward.
    void strip(uint32_t firstA, uint32_t firstB, int count, bool outward);
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    glm::vec3 min_{0.0f}, max_{0.0f};
};
