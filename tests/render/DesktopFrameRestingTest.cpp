#include "app/runners/DesktopFrame.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/window/GlfwWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A hidden window drawn the way the desktop program draws it: a body, a camera, no interface.
class DesktopFrameRestingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        GlfwWindow::Options options;
        options.width = 320;
        options.height = 240;
        options.visible = false;
        options.vsync = false;
        std::string error;
        window = GlfwWindow::open(options, &error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(frame.init(nullptr, &error, nullptr)) << error;
        GameObject& c = scene.createObject("Main Camera");
        camera = &c.addComponent<Camera>();
        body = &scene.createObject("Body");
        body->transform().setLocalPosition({0, 0, 10});
        body->addComponent<MeshRenderer>();
    }

    DesktopFrame::Drawn draw() { return frame.draw(scene, camera, {320, 240}, 1.0f / 60); }

    std::unique_ptr<GlfwWindow> window;
    DesktopFrame frame;
    Scene scene;
    Camera* camera = nullptr;
    GameObject* body = nullptr;
};

TEST_F(DesktopFrameRestingTest, AStillViewIsDrawnOnceAndAgainOnlyWhenSomethingMoves) {
    frame.setRestingViews(true);
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Everything);
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Nothing);
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Nothing);
    body->transform().setLocalPosition({1, 0, 10});
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Everything);
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Nothing);
    // A screenshot or an uncovered window needs the picture whatever it shows.
    frame.drawNextInFull();
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Everything);
    // Another size is another picture.
    EXPECT_NE(frame.draw(scene, camera, {300, 240}, 1.0f / 60), DesktopFrame::Drawn::Nothing);
}

TEST_F(DesktopFrameRestingTest, WithoutRestingEveryFrameIsDrawn) {
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Everything);
    EXPECT_EQ(draw(), DesktopFrame::Drawn::Everything);
}

}  // namespace
