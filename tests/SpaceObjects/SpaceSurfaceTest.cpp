// Body surfaces: rotation under the clock and tidal locking.

#include "SpaceObjects/SpaceSurface.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

constexpr int64_t J2000Ms = 63'082'281'600'000;

TEST(SpaceSurface, TidallyLockedMoonKeepsFacingItsPlanet) {
    FixtureUniverse u;
    u.load();
    SpaceSurface& surface = *u.moon->surfaceComponent;
    EXPECT_TRUE(surface.tidalLockedSurface);
    for (int64_t hours : {0, 7, 100, 5000}) {
        Globals::timeMs = J2000Ms + hours * 3'600'000;
        u.ringed->updatePosition();
        u.moon->updatePosition();
        u.moon->updateSurface();
        const glm::vec3 towards = glm::normalize(u.ringed->transform().position() -
                                                 u.moon->surfaceObject->transform().position());
        EXPECT_GT(glm::dot(u.moon->surfaceObject->transform().forward(), towards), 0.9999f)
            << hours;
    }
}

TEST(SpaceSurface, SurfaceTurnsByTheElapsedTimeModuloItsPeriod) {
    FixtureUniverse u;
    u.load();
    SpaceSurface& surface = *u.inner->surfaceComponent;
    EXPECT_FALSE(surface.tidalLockedSurface);
    EXPECT_EQ(surface.rotationPeriodMilliseconds, static_cast<int64_t>(58.6 * 86'400'000));
    const int64_t period = surface.rotationPeriodMilliseconds;
    Globals::timeMs = J2000Ms;
    u.inner->updateSurface();
    const glm::quat start = u.inner->surfaceObject->transform().rotation();
    // Whole periods later the surface is back where it was; a quarter turn more turns it
    // by 90° about its axis.
    Globals::timeMs = J2000Ms + 6 * period;
    u.inner->updateSurface();
    EXPECT_GT(std::abs(glm::dot(u.inner->surfaceObject->transform().rotation(), start)), 0.99999f);
    Globals::timeMs += period / 4;
    u.inner->updateSurface();
    const glm::vec3 axis = u.inner->getRotationAxis();
    const glm::vec3 before = start * glm::vec3(0, 0, 1);
    const glm::vec3 after = u.inner->surfaceObject->transform().forward();
    EXPECT_NEAR(glm::dot(before, after), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(axis, start * glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(surface.timeMs, Globals::timeMs);
}

TEST(SpaceSurface, SurfaceIsScaledToTheBodysRadius) {
    FixtureUniverse u;
    u.load();
    EXPECT_EQ(u.inner->surfaceObject->transform().localScale(), glm::vec3(u.inner->radius));
    EXPECT_TRUE(u.sun->surfaceComponent->prominencesEnabled);
}

}  // namespace
