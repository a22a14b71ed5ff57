/*
 * Checks the vertex and index lists that MeshBuilder returns: winding, normals, texture
 * coordinates, radii and the index ranges of sphere stacks. The parameterised tests run over a
 * table of shapes, each with its own rule for which way is outward, so one winding test serves
 * closed and flat meshes alike. The later tests pin down the sphere and ring, and compare
 * sphereStacks with a search through the full sphere's triangles by texture coordinate.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// One row of the shape table. The name becomes the suffix of the test's name, so googletest needs
// it unique and made of letters, digits or underscores.
struct MeshCase {
    std::string name;
    std::function<MeshData()> build;
    // The direction the visible face of the triangle at a point looks towards.
    std::function<glm::vec3(const glm::vec3& centroid, const glm::vec3& normal)> outward;
};

class MeshWinding : public ::testing::TestWithParam<MeshCase> {};

// The renderer culls back faces assuming this winding; a flipped mesh would show its inside.
TEST_P(MeshWinding, EveryTriangleWindsTowardsItsVisibleSide) {
    const MeshData m = GetParam().build();
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_FALSE(m.indices.empty());
    int degenerate = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // Points to the side from which a, b, c run anticlockwise in right-handed axes; swapping
        // two indices flips its sign.
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area faces nowhere, so its sign would mean nothing. It is counted
        // instead, and the count must end at zero.
        if (glm::length(cross) < 1e-9f) {
            ++degenerate;
            continue;
        }
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        const glm::vec3 normal = glm::normalize(a.normal + b.normal + c.normal);
        EXPECT_GT(glm::dot(cross, GetParam().outward(centroid, normal)), 0) << "triangle " << i / 3;
    }
    EXPECT_EQ(degenerate, 0);
}

TEST_P(MeshWinding, NormalsAreUnitAndTexturesStayInRange) {
    const MeshData m = GetParam().build();
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

// A sphere about the origin can use the centroid as its outward direction. Ring and disc use their
// own normals, so winding and normals must agree, while the quad is held to a fixed -z.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, MeshWinding,
    ::testing::Values(MeshCase{"sphere", [] { return MeshBuilder::sphere(32, 16); },
                               [](const glm::vec3& c, const glm::vec3&) { return c; }},
                      MeshCase{"coarseSphere", [] { return MeshBuilder::sphere(3, 2); },
                               [](const glm::vec3& c, const glm::vec3&) { return c; }},
                      MeshCase{"ring", [] { return MeshBuilder::ring(1.2f, 2.3f, 64); },
                               [](const glm::vec3&, const glm::vec3& n) { return n; }},
                      MeshCase{"disc", [] { return MeshBuilder::disc(24); },
                               [](const glm::vec3&, const glm::vec3& n) { return n; }},
                      MeshCase{
                          "quad", [] { return MeshBuilder::quad(); },
                          [](const glm::vec3&, const glm::vec3&) { return glm::vec3(0, 0, -1); }}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilder, SphereIsTheUnitSphereWithPolesOnY) {
    const MeshData m = MeshBuilder::sphere(16, 8);
    float top = -2, bottom = 2;
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.position), 1.0f, 1e-5f);
        // The position has unit length, so a unit normal gives 1 only when it points the same way.
        EXPECT_NEAR(glm::dot(v.normal, v.position), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(glm::vec3(v.tangent), v.normal), 0.0f, 1e-5f);
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    EXPECT_FLOAT_EQ(top, 1.0f);
    EXPECT_FLOAT_EQ(bottom, -1.0f);
}

// A band of stacks is the run of the index list holding exactly the triangles between its
// latitudes, so drawing that run draws the band and nothing else.
TEST(MeshBuilder, AStackRangeHoldsExactlyTheTrianglesOfThoseStacks) {
    struct Case {
        int slices, stacks, first, end;
    };
    // Besides whole, polar and middle bands, 3..3 must give an empty range, and -4..20 must be cut
    // to 0..8.
    for (const Case c : {Case{16, 8, 0, 8}, Case{16, 8, 0, 1}, Case{16, 8, 7, 8}, Case{16, 8, 2, 5},
                         Case{128, 80, 30, 50}, Case{5, 2, 1, 2}, Case{16, 8, 3, 3},
                         Case{16, 8, -4, 20}}) {
        const MeshData m = MeshBuilder::sphere(c.slices, c.stacks);
        const MeshBuilder::IndexRange r =
            MeshBuilder::sphereStacks(c.slices, c.stacks, c.first, c.end);
        // Texture v runs evenly over the stacks: for 8 stacks, the band 2..5 spans 0.25 to 0.625,
        // widened slightly for rounding.
        const float lo = float(std::max(c.first, 0)) / float(c.stacks) - 1e-6f;
        const float hi = float(std::min(c.end, c.stacks)) / float(c.stacks) + 1e-6f;
        int inside = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            float vMin = 2, vMax = -1;
            for (std::size_t k = 0; k < 3; ++k) {
                const float v = m.vertices[m.indices[t + k]].uv.y;
                vMin = std::min(vMin, v);
                vMax = std::max(vMax, v);
            }
            // Both extremes must fit: stack 1 spans 0.125 to 0.25 and touches that band's edge,
            // yet stays outside.
            const bool inBand = vMin >= lo && vMax <= hi;
            const bool inRange = int(t) >= r.first && int(t) < r.first + r.count;
            EXPECT_EQ(inBand, inRange) << c.slices << "x" << c.stacks << " stacks " << c.first
                                       << ".." << c.end << " triangle " << t / 3;
            inside += inBand;
        }
        // Catches a count running past the index list, which the loop alone cannot see.
        EXPECT_EQ(r.count, inside * 3);
    }
}

TEST(MeshBuilder, RingSpansItsRadiiInThePlane) {
    const MeshData m = MeshBuilder::ring(1.5f, 2.5f, 40);
    for (const MeshVertex& v : m.vertices) {
        const float r = glm::length(v.position);
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        // Vertices with u exactly 0 belong to the inner rim; the others must lie on the outer one.
        EXPECT_NEAR(r, v.uv.x == 0.0f ? 1.5f : 2.5f, 1e-5f);
    }
}

}  // namespace
