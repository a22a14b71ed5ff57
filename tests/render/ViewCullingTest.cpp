#include "platform/render/ViewCulling.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

// A camera at the origin looking down GL's −z (the renderer's view after its z flip), 60° of
// vertical field on a 16:9 screen 720 pixels high.
class ViewCullingTest : public ::testing::Test {
protected:
    const float focal = 360.0f / std::tan(glm::radians(30.0f));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 1e-6f, 1e30f);
    const ViewCulling culling{proj, focal};
};

TEST_F(ViewCullingTest, KeepsSpheresTouchingTheViewAndDropsThoseWhollyOutside) {
    // The right edge of the view at depth 10 lies at x = 10 · tan(30°) · 16/9.
    const float edge = 10.0f * std::tan(glm::radians(30.0f)) * 16.0f / 9.0f;
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, -10}, 1, true},
        {"overlapping the right edge", {edge + 0.5f, 0, -10}, 1, true},
        {"just beyond the right edge", {edge + 1.5f, 0, -10}, 1, false},
        {"behind the camera", {0, 0, 10}, 1, false},
        {"around the camera", {0, 0, 0.5f}, 1, true},
        {"far above", {0, 1e25f, -1e24f}, 1e23f, false},
        {"a galaxy far ahead", {0, 0, -1e28f}, 1e26f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(culling.visible(c.centre, c.radius), c.visible) << c.what;
}

TEST_F(ViewCullingTest, PixelRadiusIsTheOutlinesTangentAndStaysFiniteFarAway) {
    EXPECT_NEAR(culling.pixelRadius({0, 0, -100}, 1), focal / std::sqrt(9999.0f), 1e-3f);
    // 1e30 squared would overflow a float.
    EXPECT_NEAR(culling.pixelRadius({0, 0, -1e30f}, 1e27f), focal * 1e-3f, focal * 1e-6f);
    EXPECT_TRUE(std::isinf(culling.pixelRadius({0, 0, -1}, 2)));  // the camera is inside
}

TEST(ViewCullingLevels, CoarserMeshesOnlyWhereTheirOutlineStaysWithinAQuarterPixel) {
    for (float pixels : {0.5f, 5.0f, 12.5f, 49.0f, 51.0f, 199.0f, 201.0f, 700.0f}) {
        const int level = ViewCulling::sphereLevel(pixels);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, ViewCulling::Levels);
        const float error = pixels * (1.0f - std::cos(3.14159265f / ViewCulling::Slices[level]));
        if (level > 0) {
            EXPECT_LT(error, 0.25f) << pixels << " px at level " << level;
        }
        if (level < ViewCulling::Levels - 1) {
            const float coarser =
                pixels * (1.0f - std::cos(3.14159265f / ViewCulling::Slices[level + 1]));
            EXPECT_GT(coarser, 0.2f) << pixels << " px could take level " << level + 1;
        }
    }
}

}  // namespace
