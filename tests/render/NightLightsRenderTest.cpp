// A lit body with night lights is drawn in two parts on desktop GL: the side well in its
// light without the night map, the rest with it, clipped at a plane in the body's own frame.
// The picture must be the one-pass picture, with no crack where the parts meet, however the
// body is turned or (slightly) flattened, and the lights must still show on the night side.
#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/runtime/Resources.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A map file's layout (north at the top): a smooth day map, and night lights in blocks of
// 8 × 8 texels, orange and dark in turn, so a part drawn from the wrong map or not at all
// shows.
RgbaImage map(bool nightLights) {
    RgbaImage m;
    m.width = 256;
    m.height = 128;
    m.rgba.resize(std::size_t(m.width) * m.height * 4);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            unsigned char* p = &m.rgba[(std::size_t(y) * m.width + x) * 4];
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = nightLights ? (on ? 255 : 0) : static_cast<unsigned char>(60 + x / 2);
            p[1] = nightLights ? (on ? 170 : 0) : static_cast<unsigned char>(90 + y);
            p[2] = nightLights ? (on ? 40 : 0) : 120;
            p[3] = 255;
        }
    return m;
}

class NightLightsRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        folder = std::filesystem::temp_directory_path() /
                 ("astrolabe-night-lights-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::string why;
        ASSERT_TRUE(ImageFile::writePng(folder / "day.png", map(false), &why)) << why;
        ASSERT_TRUE(ImageFile::writePng(folder / "night.png", map(true), &why)) << why;
        resources.alias("test_day", folder / "day.png");
        resources.alias("test_night", folder / "night.png");
        ASSERT_TRUE(withMaps.init(&resources, &why)) << why;
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    RgbaImage drawWithMaps() {
        target.bind();
        withMaps.render(scene, *camera, Width, Height, 1.0f / 60);
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = target.readPixels();
        return image;
    }

    std::filesystem::path folder;
    Resources resources{{}};
    Renderer withMaps;
};

TEST_F(NightLightsRenderTest, TheDaySideDrawnApartLooksAsOnePassWithTheLightsOnTheNightSide) {
    struct Case {
        const char* what;
        glm::vec3 turn;   // Euler degrees of the body
        glm::vec3 scale;  // the body's radii
        float distance;   // the camera's from the centre, radii
        bool split;       // whether it is drawn in two parts
    };
    // At 3 radii the disc is large enough to be drawn as the true sphere through a coarse
    // mesh, at 6 it is drawn with its own mesh.
    const Case cases[] = {
        {"a round body", {0, 0, 0}, glm::vec3(1.0f), 3.0f, true},
        {"a round body drawn with its mesh", {0, 0, 0}, glm::vec3(1.0f), 6.0f, true},
        {"a tilted, turned body", {23.4f, 130.0f, -10.0f}, glm::vec3(1.0f), 3.0f, true},
        {"a tilted, turned body drawn with its mesh", {23.4f, 130.0f, -10.0f}, glm::vec3(1.0f),
         6.0f, true},
        {"a body flattened by 0.3 %", {23.4f, 40.0f, 0}, {1.0f, 0.997f, 1.0f}, 3.0f, true},
        {"a body flattened by 6 %, drawn in one pass", {0, 60.0f, 0}, {1.0f, 0.94f, 1.0f}, 3.0f,
         false},
    };
    scene.createObject("Light").addComponent<Light>();
    // From the camera's right and a little behind the body: the terminator crosses the disc.
    scene.find("Light")->transform().setPosition({1000, 200, 250});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 towardsCamera = glm::normalize(glm::vec3(0, 0.4f, -3.0f));
        cameraObject->transform().setPosition(towardsCamera * c.distance);
        cameraObject->transform().lookAt(glm::vec3(0.0f));
        while (GameObject* o = scene.find("Surface")) scene.destroyImmediate(*o);
        GameObject& o = scene.createObject("Surface");
        o.transform().setLocalRotation(glm::quat(glm::radians(c.turn)));
        o.transform().setLocalScale(c.scale);
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.textureName = "test_day";
        m.material.nightTextureName = "test_night";
        m.material.lighting = Material::Lighting::Lit;

        withMaps.setNightSplit(false);
        const RgbaImage onePass = drawWithMaps();
        const int onePassTriangles = withMaps.stats().triangles;
        withMaps.setNightSplit(true);
        const RgbaImage split = drawWithMaps();
        EXPECT_EQ(withMaps.stats().triangles > onePassTriangles, c.split);

        int differing = 0, largest = 0;
        for (std::size_t i = 0; i < split.rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(int(split.rgba[i]) - int(onePass.rgba[i]));
            largest = std::max(largest, d);
            if (d > 2) ++differing;
        }
        EXPECT_EQ(differing, 0) << "largest difference " << largest;

        // The night side (the disc's left half, away from the light) shows the orange blocks.
        const float r = camera->focalPixels() * std::tan(std::asin(1.0f / c.distance));
        const float cx = Width * 0.5f, cy = Height * 0.5f;
        const auto nightSide = [&](int x, int y) {
            return x < cx - 0.45f * r && std::hypot(x + 0.5f - cx, y + 0.5f - cy) < 0.9f * r;
        };
        EXPECT_GT(ImageStats::brightFraction(split, 60.0f, nightSide), 0.2f);
    }
}

}  // namespace
