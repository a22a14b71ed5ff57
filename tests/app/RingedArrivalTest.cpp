// An arrival at a ringed planet, on the assembled simulator with the real catalogue: the glide
// ends on the face of the rings its star lights, north or south as the season has it.

#include "AssembledSimulator.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

class RingedArrivalTest : public ::testing::Test, protected AssembledSimulator {
protected:
    void TearDown() override { dismantle(); }
};

TEST_F(RingedArrivalTest, SaturnIsSeenFromTheLitFaceOfItsRings) {
    // Saturn's equinoxes: August 2009 and May 2025; the Sun lit the north face between them
    // and lights the south face until 2039.
    const struct {
        int year;
        bool sunNorth;
    } cases[] = {{2020, true}, {2027, false}, {2033, false}};
    for (const auto& c : cases) {
        clock.set(DateTime::fromCivil(c.year, 6, 1)->ticks());
        std::string error;
        ASSERT_TRUE(assemble(&error)) << error;
        InterfaceBuilder::enterSimulation();
        frame();
        GameObject* saturn = scene->find("Saturn");
        ASSERT_NE(saturn, nullptr);
        const SpaceObject& body = *saturn->getComponent<SpaceObject>();
        ASSERT_TRUE(body.hasRings);
        ASSERT_NE(body.surfaceComponent, nullptr);
        const auto angles = SpaceCamera::daySideAngles(body);
        ASSERT_TRUE(angles.has_value());
        SpaceCamera& camera = *Universe::spaceCameraComponent;
        camera.setOrientation(angles->x, angles->y);
        camera.init(saturn, float(body.radius * 6.0) * Globals::Scale);
        frame();

        const glm::dvec3 centre(saturn->transform().position());
        const glm::dvec3 toCamera = glm::normalize(glm::dvec3(camera.getCameraPosition()) - centre);
        const glm::dvec3 toSun =
            glm::normalize(glm::dvec3(body.parentStar->transform().position()) - centre);
        const glm::dvec3 pole = body.surfaceComponent->spinAxis(Globals::timeMs);
        EXPECT_EQ(glm::dot(toSun, pole) > 0, c.sunNorth) << c.year << ": the season";
        EXPECT_EQ(glm::dot(toCamera, pole) > 0, c.sunNorth)
            << c.year << ": the camera sees the rings' dark face";
        const double phase = std::acos(std::clamp(glm::dot(toCamera, toSun), -1.0, 1.0));
        EXPECT_GT(phase, glm::radians(20.0)) << c.year;
        EXPECT_LT(phase, glm::radians(60.0)) << c.year;
        dismantle();
    }
}

}  // namespace
