// Orbit lines of bodies: point count, tail length and the closed ellipse.

#include "SpaceObjects/Trajectory.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

TEST(Trajectory, DetailSettingSetsPointsAndTail) {
    struct Case {
        ConfigDetail detail;
        std::size_t points;
        int tail;
    };
    const Case cases[] = {{ConfigDetail::Low, 92, 22},
                          {ConfigDetail::Medium, 122, 30},
                          {ConfigDetail::High, 182, 45}};
    for (const Case& c : cases) {
        FixtureUniverse u;
        Globals::config_trajectory = c.detail;
        u.load();
        const Trajectory& line = *u.inner->trajectory;
        ASSERT_EQ(line.points3D.size(), c.points);
        EXPECT_EQ(line.LENGTH_TAIL, c.tail);
        // After LENGTH_TAIL segments the tail has faded to half its colour.
        EXPECT_NEAR(std::pow(line.colorGradient, line.LENGTH_TAIL), 0.5f, 1e-5f);
        const int n = line.NUMBER_ANGLES;
        EXPECT_EQ(line.points3D[n], line.points3D[0]);  // closed
        for (int i = 1; i <= n + 1; i += 7)
            if (i != n)  // point N is replaced by a copy of point 0
                EXPECT_LT(
                    glm::length(line.points3D[i] - u.inner->calculatePosition(line.angleValues[i])),
                    1.0);
        EXPECT_EQ(line.lineName, "Inner's Trajectory");
        EXPECT_EQ(line.getParentSceneObject(), &u.sun->gameObject());
    }
}

TEST(Trajectory, BodyThatDoesNotMoveHasNoLine) {
    FixtureUniverse u;
    u.load();
    EXPECT_FALSE(u.sun->trajectory->hasLine());
    EXPECT_DOUBLE_EQ(u.sun->trajectory->angleStep, 6.283185307179586 / 180);
    u.sun->trajectory->enable();
    u.sun->trajectory->draw();
    EXPECT_FALSE(u.sun->trajectory->drawRequested());
}

}  // namespace
