// A body's image maps are let go while it is far and read again when it comes near: the
// picture after its return must be the one before, and looking away from a near body must
// not drop its maps.

#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/runtime/Resources.h"
#include "platform/scene/MeshRenderer.h"

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

class FarImageMapsRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        folder_ = std::filesystem::temp_directory_path() /
                  ("astrolabe-far-maps-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "textures");
        // Quarters of colour, so a map missing or read wrongly shows in the picture.
        RgbaImage map;
        map.width = 64;
        map.height = 32;
        map.rgba.resize(std::size_t(map.width) * map.height * 4);
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                unsigned char* p = &map.rgba[(std::size_t(y) * map.width + x) * 4];
                p[0] = x < 32 ? 230 : 30;
                p[1] = y < 16 ? 200 : 40;
                p[2] = (x / 8 + y / 8) % 2 ? 220 : 10;
                p[3] = 255;
            }
        std::string why;
        ASSERT_TRUE(ImageFile::writePng(folder_ / "textures" / "quarters.png", map, &why)) << why;
        resources_ = std::make_unique<Resources>(std::vector<std::filesystem::path>{folder_});
        ASSERT_TRUE(renderer.init(resources_.get(), &why)) << why;
        camera->screenPixels = glm::vec2(Width, Height);
        GameObject& o = scene.createObject("Body");
        body_ = &o.transform();
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {glm::vec4(1)};
        m.material.lighting = Material::Lighting::Unlit;
        m.material.textureName = "quarters";
        placeNear();
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    void placeNear() {
        body_->setPosition({0, 0, 10});
        body_->setLocalScale(glm::vec3(3));
    }
    void drawFrames(int n) {
        for (int i = 0; i < n; ++i) draw();
    }

    std::filesystem::path folder_;
    std::unique_ptr<Resources> resources_;
    Transform* body_ = nullptr;
};

TEST_F(FarImageMapsRenderTest, AMapLetGoWhileItsBodyWasFarIsTheSamePictureOnItsReturn) {
    const RgbaImage before = draw();
    ASSERT_EQ(renderer.imageMapsHeld(), 1);
    // Far: under half a pixel on the screen.
    body_->setPosition({0, 0, 1e7f});
    drawFrames(Renderer::FarFramesBeforeRelease);
    EXPECT_EQ(renderer.imageMapsHeld(), 1) << "let go too soon";
    drawFrames(2);
    EXPECT_EQ(renderer.imageMapsHeld(), 0);
    placeNear();
    const RgbaImage after = draw();
    EXPECT_EQ(renderer.imageMapsHeld(), 1);
    EXPECT_TRUE(before.rgba == after.rgba);
    // And the map is on the body, not a flat colour in its place.
    std::set<int> colours;
    const auto inside = ImageStats::centreDisc(after, 40);
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (inside(x, y)) {
                const unsigned char* p = &after.rgba[(std::size_t(y) * after.width + x) * 4];
                colours.insert((p[0] / 64) * 16 + (p[1] / 64) * 4 + p[2] / 64);
            }
    EXPECT_GE(colours.size(), 4u);
}

TEST_F(FarImageMapsRenderTest, ANearBodyOutOfViewKeepsItsMaps) {
    draw();
    // Behind the camera, as near as before.
    body_->setPosition({0, 0, -10});
    drawFrames(3 * Renderer::FarFramesBeforeRelease);
    EXPECT_EQ(renderer.imageMapsHeld(), 1);
    renderer.letGoWhileResting();
    EXPECT_EQ(renderer.imageMapsHeld(), 1);
}

TEST_F(FarImageMapsRenderTest, AtRestTheMapsOfBodiesTheLastFrameFoundFarAreLetGo) {
    draw();
    renderer.letGoWhileResting();
    EXPECT_EQ(renderer.imageMapsHeld(), 1) << "the last frame drew it";
    body_->setPosition({0, 0, 1e7f});
    draw();
    renderer.letGoWhileResting();
    EXPECT_EQ(renderer.imageMapsHeld(), 0);
}

TEST_F(FarImageMapsRenderTest, ABodyThatLeftTheSceneTakesItsMapsWithItInTime) {
    draw();
    scene.destroyImmediate(body_->gameObject());
    drawFrames(Renderer::FarFramesBeforeRelease + 2);
    EXPECT_EQ(renderer.imageMapsHeld(), 0);
}

}  // namespace
