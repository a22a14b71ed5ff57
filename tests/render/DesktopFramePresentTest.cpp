#include "ImageStats.h"
#include "app/runners/DesktopFrame.h"
#include "platform/gl/GlApi.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Starfield.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/Transform.h"
#include "platform/window/GlfwWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// A hidden window drawn as the desktop program draws it, beside the same scene drawn by a
// renderer of its own into an ordinary offscreen target the right way up. The scene has
// nothing symmetric about the screen's middle: a lit sphere up and to the left, a line to the
// lower right, a label, so a picture turned over or mirrored shows.
class DesktopFramePresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        GlfwWindow::Options options;
        options.width = Width;
        options.height = Height;
        options.visible = false;
        options.vsync = false;
        std::string error;
        window = GlfwWindow::open(options, &error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(frame.init(nullptr, &error, nullptr)) << error;
        camera = &scene.createObject("Main Camera").addComponent<Camera>();
        GameObject& body = scene.createObject("Body");
        body.transform().setLocalPosition({-2.5f, 1.5f, 10});
        body.transform().setLocalScale(glm::vec3(2.0f));
        MeshRenderer& mesh = body.addComponent<MeshRenderer>();
        mesh.material.lighting = Material::Lighting::Lit;
        scene.createObject("Light").addComponent<Light>();
        scene.find("Light")->transform().setPosition({1000, 400, 10});
        Polyline& line = scene.createObject("Line").addComponent<Polyline>();
        line.setPoints({{1, -1, 10}, {4, -3, 10}});
        line.setColor({0, 1, 0, 1});
        line.widthPixels = 3;
        GameObject& label = scene.createObject("Label");
        label.transform().setPosition({2, 2, 10});
        label.transform().setLocalScale(glm::vec3(0.5f));
        TextLabel& text = label.addComponent<TextLabel>();
        text.text = "Rq";
    }

    // The window's back buffer after the desktop frame, top row first.
    RgbaImage desktopPicture() {
        frame.draw(scene, camera, {Width, Height}, 1.0f / 60);
        glFinish();
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        std::vector<uint8_t> bottomUp(std::size_t(Width) * Height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        image.rgba.resize(bottomUp.size());
        const std::size_t row = std::size_t(Width) * 4;
        for (int y = 0; y < Height; ++y)
            std::copy_n(&bottomUp[std::size_t(Height - 1 - y) * row], row,
                        &image.rgba[std::size_t(y) * row]);
        return image;
    }

    // The same scene drawn the right way up into a target of its own.
    RgbaImage plainPicture() {
        Renderer renderer;
        std::string error;
        EXPECT_TRUE(renderer.init(nullptr, &error)) << error;
        Framebuffer target;
        EXPECT_TRUE(target.create(Width, Height, &error)) << error;
        target.bind();
        renderer.render(scene, *camera, Width, Height, 1.0f / 60);
        EXPECT_FALSE(renderer.upsideDown());
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = target.readPixels();
        Framebuffer::unbind();
        return image;
    }

    // A sky about the camera as the galaxy's is: the sphere's band of light seen from inside
    // and a field of stars.
    void addSky() {
        GameObject& sky = scene.createObject("Sky");
        sky.transform().setLocalScale(glm::vec3(1000.0f));
        sky.transform().setLocalRotation(glm::quat(glm::vec3(0.3f, 0.2f, 0.4f)));
        MeshRenderer& sphere = sky.addComponent<MeshRenderer>();
        sphere.insideOut = true;
        sphere.material.kind = Material::SurfaceKind::Sky;
        sphere.material.lighting = Material::Lighting::Unlit;
        sphere.material.colors = {glm::vec4(0.9f, 0.85f, 0.75f, 1), glm::vec4(0.35f, 0.3f, 0.4f, 1)};
        GameObject& stars = scene.createObject("Stars");
        stars.transform().setLocalPosition({0, 0, 300});
        Starfield& field = stars.addComponent<Starfield>();
        field.starCount = 3000;
        field.extent = glm::vec3(200.0f);
        field.largestStarRadius = 2.0f;
        field.smallestStarRadius = 0.5f;
    }
    // Channels (not alpha) of two pictures that differ by more than a level.
    static int differing(const RgbaImage& a, const RgbaImage& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i)
            if (i % 4 != 3 && std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1) ++n;
        return n;
    }

    std::unique_ptr<GlfwWindow> window;
    DesktopFrame frame;
    Scene scene;
    Camera* camera = nullptr;
};

// The desktop draws its scene top row first so that the copy onto the window moves whole
// rows; turned back by that copy, the picture is the one a plain target holds, pixel for
// pixel: the same rows, the same sides of the triangles culled, the label where it was.
TEST_F(DesktopFramePresentTest, TheSceneCopiedOntoTheWindowIsThePictureDrawnTheRightWayUp) {
    const RgbaImage shown = desktopPicture();
    ASSERT_TRUE(frame.offscreen());
    if (GlApi::hasClipControl()) {
        EXPECT_TRUE(frame.renderer().upsideDown());
    }
    const RgbaImage plain = plainPicture();
    // The sphere is up and to the left, lit from the right; the line down and to the right.
    const auto bright = [](const RgbaImage& im, int x0, int y0, int x1, int y1) {
        return ImageStats::brightFraction(
            im, 60, [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    };
    EXPECT_GT(bright(shown, 0, 0, Width / 2, Height / 2), 0.05f);
    EXPECT_EQ(bright(shown, 0, Height / 2 + 20, Width / 2 - 20, Height), 0.0f);
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < shown.rgba.size(); ++i) {
        const int d = std::abs(int(shown.rgba[i]) - int(plain.rgba[i]));
        if (i % 4 == 3) continue;  // the window's alpha is not shown
        largest = std::max(largest, d);
        if (d > 1) ++differing;
    }
    EXPECT_EQ(differing, 0) << "largest difference " << largest;
}

// The sky layers are kept from the frame that drew them while they hold still on the screen
// and drawn again once the camera turns: either way the picture is the one drawn in full.
TEST_F(DesktopFramePresentTest, TheSkyKeptBetweenFramesIsTheSkyDrawnAfreshUntilTheCameraTurns) {
    if (!GlApi::hasClipControl()) GTEST_SKIP() << "the sky is kept only with reversed depth";
    addSky();
    const auto fresh = [&] {
        frame.setSkyCache(false);
        const RgbaImage image = desktopPicture();
        EXPECT_FALSE(frame.renderer().stats().skyCopied);
        frame.setSkyCache(true);
        return image;
    };
    const RgbaImage drawnInFull = fresh();
    EXPECT_GT(ImageStats::brightFraction(drawnInFull, 20,
                                         [](int x, int y) { return x > Width / 2 || y > 0; }),
              0.02f)
        << "the sky shows";
    // The first frame has no frame before to tell whether the sky holds still; the second
    // finds it still and keeps it; the third copies it.
    desktopPicture();
    EXPECT_EQ(differing(desktopPicture(), drawnInFull), 0);
    EXPECT_FALSE(frame.renderer().stats().skyCopied);
    const RgbaImage kept = desktopPicture();
    EXPECT_TRUE(frame.renderer().stats().skyCopied);
    EXPECT_EQ(differing(kept, drawnInFull), 0);
    // A body that moves away under the kept sky is drawn where it now stands: the frame's
    // depth starts from the sky's, not from the frame before, where the body stood nearer.
    scene.find("Body")->transform().setLocalPosition({-2.5f, 1.5f, 14});
    const RgbaImage movedAway = desktopPicture();
    EXPECT_TRUE(frame.renderer().stats().skyCopied);
    EXPECT_GT(differing(movedAway, kept), 100);
    EXPECT_EQ(differing(movedAway, fresh()), 0);
    scene.find("Body")->transform().setLocalPosition({-2.5f, 1.5f, 10});

    // A turn of a degree moves the sky by several pixels: drawn again, not the old one.
    camera->transform().setLocalRotation(glm::quat(glm::vec3(0.0f, glm::radians(1.0f), 0.0f)));
    const RgbaImage turned = desktopPicture();
    EXPECT_FALSE(frame.renderer().stats().skyCopied);
    EXPECT_GT(differing(turned, kept), 100);
    EXPECT_EQ(differing(turned, fresh()), 0);
    // So does a sky that changes its looks where it stands (the tint of its light).
    desktopPicture();
    desktopPicture();
    scene.find("Sky")->getComponent<MeshRenderer>()->material.color = glm::vec4(0.5f, 0.5f, 1, 1);
    const RgbaImage tinted = desktopPicture();
    EXPECT_FALSE(frame.renderer().stats().skyCopied);
    EXPECT_EQ(differing(tinted, fresh()), 0);
    desktopPicture();  // the cache is drawn anew after it was off
    desktopPicture();
    desktopPicture();
    EXPECT_TRUE(frame.renderer().stats().skyCopied);

    // Stars nearer than the body would be drawn over it, which stars drawn before the bodies
    // cannot be: such a sky is not kept at all.
    Starfield& field = *scene.find("Stars")->getComponent<Starfield>();
    scene.find("Stars")->transform().setLocalPosition({0, 0, 0});
    field.extent = glm::vec3(40.0f);
    field.largestStarRadius = 0.2f;
    field.smallestStarRadius = 0.05f;
    const RgbaImage around = desktopPicture();
    EXPECT_FALSE(frame.renderer().stats().skyCopied);
    EXPECT_EQ(differing(around, fresh()), 0);
    desktopPicture();
    EXPECT_FALSE(frame.renderer().stats().skyCopied);
}

}  // namespace

// Mean brightness (0-255, red, green and blue alike) of each Block × Block square.
constexpr int Block = 16;
std::vector<float> blockMeans(const RgbaImage& im) {
    std::vector<float> out;
    for (int by = 0; by + Block <= im.height; by += Block)
        for (int bx = 0; bx + Block <= im.width; bx += Block) {
            float sum = 0;
            for (int y = by; y < by + Block; ++y)
                for (int x = bx; x < bx + Block; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum += im.rgba[(std::size_t(y) * im.width + x) * 4 + c];
            out.push_back(sum / (Block * Block * 3));
        }
    return out;
}

// A high-density screen's scene may be drawn at half the window's pixels and spread over it:
// the same picture, only softer. The sphere, the line and the label stand where they stand at
// full size; one placed in the smaller target's own pixels would land halfway to the corner,
// and a viewport left at the window's size would show a quarter of the scene.
TEST_F(DesktopFramePresentTest, ASceneDrawnAtHalfScaleIsTheSamePictureSofter) {
    frame.setSceneScale(0.5f);
    const RgbaImage shown = desktopPicture();
    ASSERT_TRUE(frame.offscreen());
    const RgbaImage plain = plainPicture();
    const std::vector<float> a = blockMeans(shown), b = blockMeans(plain);
    ASSERT_EQ(a.size(), b.size());
    float largest = 0, total = 0;
    std::size_t lit = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
        total += std::abs(a[i] - b[i]);
        if (b[i] > 20) ++lit;
    }
    EXPECT_GT(lit, 20u) << "the full-size picture shows something to compare";
    EXPECT_LT(largest, 24.0f) << "the softer picture's blocks are the full-size one's";
    EXPECT_LT(total / float(a.size()), 2.0f);
}
