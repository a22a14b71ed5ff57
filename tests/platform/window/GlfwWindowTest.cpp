#include "platform/window/GlfwWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::unique_ptr<GlfwWindow> openOrSkip(GlfwWindow::Options options, std::string& error) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    return GlfwWindow::open(options, &error);
}

}  // namespace

TEST(GlfwWindow, ClearsSwapsAndClosesWithACoreContext) {
    GlfwWindow::Options options;
    options.width = 320;
    options.height = 200;
    options.visible = false;
    std::string error;
    auto window = openOrSkip(options, error);
    if (!window && error.empty()) GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
    ASSERT_TRUE(window) << error;

    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);

    // The clear colour must reach the framebuffer: read one pixel back.
    window->clear(glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    window->swapBuffers();
    InputSnapshot input;
    window->pollEvents(input);
    EXPECT_FALSE(input.quitRequested);
    EXPECT_EQ(input.screenWidth, 320);
    EXPECT_EQ(input.screenHeight, 200);
    window.reset();

    // A second window after the first closed: the window system restarts cleanly.
    auto again = GlfwWindow::open(options, &error);
    ASSERT_TRUE(again) << error;
}
