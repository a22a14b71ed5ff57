// The solids the spacecraft models are built from: closed where they should be, their faces
// turned outwards, their bounds where the description puts them.

#include "platform/scene/ModelGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Signed volume by the divergence theorem: positive when every face winds outwards, and the
// solid's volume when it is closed.
double signedVolume(const ModelGeometry& g) {
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a
    // closed surface the parts outside the solid cancel, so the sum does not depend on where the
    // solid stands.
    double v = 0;
    const auto& vs = g.vertices();
    const auto& is = g.indices();
    // Writing the test as i + 2 < size also handles an empty list: size - 2 would wrap round in
    // unsigned arithmetic.
    for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
        // The positions are widened to double because a solid away from the origin sums large
        // terms that nearly cancel.
        const glm::dvec3 a(vs[is[i]].position), b(vs[is[i + 1]].position), c(vs[is[i + 2]].position);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

}  // namespace

TEST(ModelGeometry, ClosedSolidsWindOutwardsWithTheirVolume) {
    constexpr double Pi = 3.141592653589793;
    struct Case {
        const char* name;
        std::function<void(ModelGeometry&, const ModelGeometry::Placement&)> add;
        double volume;
        double tolerance;  // relative: the round solids are polygons
    };
    // The expected volumes come from the closed formulas. The cone with radii 2 and 0 and height 3
    // gives Pi * 4 * 3 / 3, about 12.57; the torus with radii 5 and 1 gives 2 * Pi² * 5, about
    // 98.7.
    const Case cases[] = {
        {"box", [](ModelGeometry& g, const auto& at) { g.addBox(at, {2, 3, 4}); }, 24, 1e-6},
        {"cylinder", [](ModelGeometry& g, const auto& at) { g.addCylinder(at, 1, 1, 5, 64); },
         Pi * 5, 0.01},
        {"cone", [](ModelGeometry& g, const auto& at) { g.addCylinder(at, 2, 0, 3, 64); },
         Pi * 4 * 3 / 3, 0.01},
        {"ellipsoid", [](ModelGeometry& g, const auto& at) { g.addSphere(at, {1, 2, 3}, 48); },
         4.0 / 3 * Pi * 6, 0.02},
        {"torus", [](ModelGeometry& g, const auto& at) { g.addTorus(at, 5, 1, 64, 32); },
         2 * Pi * Pi * 5, 0.02},
    };
    ModelGeometry::Placement turned;
    turned.centre = {10, -4, 7};
    turned.rotation = glm::angleAxis(1.1f, glm::normalize(glm::vec3(1, 2, 3)));
    ModelGeometry::Placement stretched;
    // The axes scale differently but their product is 2 * 1 * 0.5 = 1, so the box must still
    // measure 24 while its shape and normals change.
    stretched.stretch = {2, 1, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [where, at, factor] :
             {std::tuple{"in place", ModelGeometry::Placement{}, 1.0},
              std::tuple{"moved and turned", turned, 1.0},
              std::tuple{"stretched", stretched, 1.0}}) {
            SCOPED_TRACE(where);
            ModelGeometry g;
            c.add(g, at);
            const double expected = c.volume * factor * at.stretch.x * at.stretch.y * at.stretch.z;
            EXPECT_NEAR(signedVolume(g), expected, expected * c.tolerance);
            // This checks the length of the normals, not their direction; an uneven stretch would
            // leave them off unit length without renormalising.
            for (const auto& v : g.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
    }
}

TEST(ModelGeometry, OpenSurfacesAreSeenFromBothSidesAndBoundsFollowThePlacement) {
    // A nozzle and a panel have no inside: their two faces cancel.
    ModelGeometry nozzle;
    nozzle.addNozzle({}, 0.5f, 2.0f, 3.0f);
    EXPECT_NEAR(signedVolume(nozzle), 0.0, 1e-3);
    // The length of 3 is centred on the placement along z, which gives -1.5 to 1.5; the wider
    // radius, 2, sets the extent in x.
    EXPECT_NEAR(nozzle.boundsMin().z, -1.5f, 1e-5f);
    EXPECT_NEAR(nozzle.boundsMax().z, 1.5f, 1e-5f);
    EXPECT_NEAR(nozzle.boundsMax().x, 2.0f, 1e-4f);

    ModelGeometry panel;
    ModelGeometry::Placement at;
    at.centre = {0, 0, 10};
    panel.addPanel(at, 4, 2, 0.5f);
    EXPECT_NEAR(panel.boundsMin().x, -2.0f, 1e-5f);
    EXPECT_NEAR(panel.boundsMax().y, 1.0f, 1e-5f);
    EXPECT_NEAR(panel.boundsMin().z, 10.0f, 0.05f);
    // Cells of 0.5 divide the 4 by 2 panel into 8 by 4, and two triangles per cell on two faces
    // make 128. The bound is then 139, so at least 140 triangles are required.
    EXPECT_GT(panel.triangleCount(), 12 + 2 * 2 * 8 * 4 - 1) << "the cells on both faces";

    ModelGeometry empty;
    EXPECT_EQ(empty.boundsMin(), glm::vec3(0.0f));
    EXPECT_EQ(empty.triangleCount(), 0);
}
