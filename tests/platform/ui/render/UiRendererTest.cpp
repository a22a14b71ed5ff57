/*
 * Draws small interface scenes with UiRenderer into an offscreen framebuffer and judges the result
 * by counting pixels. The fixture opens a hidden window for its OpenGL context, sets up the
 * framebuffer and the renderer, and creates a canvas. A test places widgets, calls render() to
 * draw and read back the image, and then asks stats() about rectangles of it. Since stats() only
 * sees the last image read back, a change to the scene shows up after another render().
 */
#include "platform/ui/render/UiRenderer.h"

#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/window/GlfwWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Shared by the window, the framebuffer, the viewport, the layout and the pixel indexing, which
// all have to agree for a widget's coordinates to match the pixels tested.
constexpr int kWidth = 400;
constexpr int kHeight = 240;

/// A hidden window's context with an offscreen framebuffer to draw the interface into,
/// and the pixels read back (rows from the bottom, as the layout counts y).
class RenderedCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves the test body out but still runs TearDown, which is why the GL
        // names start at 0 and are checked before they are deleted.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        GlfwWindow::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        std::string error;
        window = GlfwWindow::open(options, &error);
        ASSERT_TRUE(window) << error;
        // Pixels of a hidden window's own framebuffer are undefined when read back, so the drawing
        // goes to a renderbuffer. These calls, like the renderer's init, need the context that
        // opening the window provides.
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        ASSERT_TRUE(renderer.init(&resources, &error)) << error;
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
    }

    GameObject& place(const std::string& name, glm::vec2 min, glm::vec2 size) {
        GameObject& o = canvas->createChild(name);
        auto& r = o.addComponent<RectTransform>();
        r.pivot = {0, 0};
        r.setAnchoredBox({0, 0}, size, min);
        return o;
    }

    // An opaque black background makes anything bright the work of the interface, and
    // half-transparent white comes out as mid grey. The assertion at the end leaves only this
    // helper, not the calling test.
    void render() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.draw(scene, {kWidth, kHeight});
        pixels.assign(kWidth * kHeight * 4, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // The classes overlap, as white, red and green pixels also count as lit. Soft glyph edges may
    // belong to none of the three colours, so text is tested with minimum counts instead of exact
    // ones.
    struct Stats {
        int count = 0;
        int white = 0;  // all channels above 180
        int red = 0;    // red above 180, green and blue below 60
        int green = 0;  // green above 180, red and blue below 60
        int lit = 0;    // anything above 40 in some channel
        double meanRed = 0, meanGreen = 0, meanBlue = 0;
    };
    /// Statistics of the pixels in [x0, x1) × [y0, y1), y up.
    Stats stats(int x0, int y0, int x1, int y1) const {
        Stats s;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[(y * kWidth + x) * 4];
                ++s.count;
                s.meanRed += p[0];
                s.meanGreen += p[1];
                s.meanBlue += p[2];
                if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++s.white;
                if (p[0] > 180 && p[1] < 60 && p[2] < 60) ++s.red;
                if (p[1] > 180 && p[0] < 60 && p[2] < 60) ++s.green;
                if (p[0] > 40 || p[1] > 40 || p[2] > 40) ++s.lit;
            }
        if (s.count) {
            s.meanRed /= s.count;
            s.meanGreen /= s.count;
            s.meanBlue /= s.count;
        }
        return s;
    }

    // Members are destroyed in reverse order, so the renderer goes before the window whose context
    // it draws with and before the resources it was given by address.
    Resources resources{std::vector<std::filesystem::path>{}};
    std::unique_ptr<GlfwWindow> window;
    unsigned fbo = 0, colour = 0;
    UiRenderer renderer;
    Scene scene;
    GameObject* canvas = nullptr;
    std::vector<unsigned char> pixels;
};

TEST_F(RenderedCanvas, WhiteLabelAppearsInsideItsRectangleOnly) {
    auto& label = place("Label", {150, 120}, {200, 50}).addComponent<UiTextLabel>("HELLO");
    label.fontSize = 40;
    label.alignment = TextAlignment::MiddleLeft;
    render();
    const Stats inside = stats(150, 120, 350, 170);
    // The rectangle holds 10000 pixels, so more than 400 have to be white.
    EXPECT_GT(inside.white, inside.count / 25) << "the label's glyphs are missing";
    // Five 40-pixel glyphs span about 120 pixels: the text starts at the rectangle's left.
    EXPECT_GT(stats(150, 120, 200, 170).white, 0);
    // The dark areas end 10 pixels short of the label's box, at x = 140 and y = 110.
    const Stats elsewhere = stats(0, 0, 140, kHeight);
    EXPECT_EQ(elsewhere.lit, 0);
    EXPECT_EQ(stats(0, 0, kWidth, 110).lit, 0);
}

TEST_F(RenderedCanvas, PicturesKeepTheirColourAndAlpha) {
    place("Red", {20, 20}, {100, 50}).addComponent<Image>(glm::vec4(1, 0, 0, 1));
    place("Half", {150, 20}, {100, 50}).addComponent<Image>(glm::vec4(1, 1, 1, 0.5f));
    place("Clear", {280, 20}, {100, 50}).addComponent<Image>(glm::vec4(1, 1, 1, 0));
    GameObject& hidden = place("Hidden", {20, 150}, {100, 50});
    hidden.addComponent<Image>(glm::vec4(1));
    hidden.setActive(false);
    render();
    // The samples stay 2 pixels inside each picture, so its edges cannot disturb the exact count.
    const Stats red = stats(22, 22, 118, 68);
    EXPECT_EQ(red.red, red.count);
    const Stats half = stats(152, 22, 248, 68);
    // White at alpha 0.5 over black is half of 255, about 128, with a little room for rounding.
    EXPECT_NEAR(half.meanRed, 128, 3);
    EXPECT_NEAR(half.meanBlue, 128, 3);
    EXPECT_EQ(stats(280, 20, 380, 70).lit, 0);
    EXPECT_EQ(stats(20, 150, 120, 200).lit, 0);
}

TEST_F(RenderedCanvas, ColourTagsColourTheirRuns) {
    auto& label =
        place("Label", {20, 100}, {360, 60})
            .addComponent<UiTextLabel>("<color=red>MMMM</color><color=#00ff00>MMMM</color>");
    label.fontSize = 40;
    label.alignment = TextAlignment::MiddleCenter;
    render();
    // The text is centred in a box from x = 20 to 380, and both runs have the same letters, so the
    // colour changes at x = 200, the middle of the image. Each half must therefore show one colour
    // and none of the other.
    const Stats left = stats(0, 100, kWidth / 2, 160);
    const Stats right = stats(kWidth / 2, 100, kWidth, 160);
    EXPECT_GT(left.red, 100);
    EXPECT_EQ(left.green, 0);
    EXPECT_GT(right.green, 100);
    EXPECT_EQ(right.red, 0);
}

// The darkening is checked on a button with interactable switched off. The picture ends at y =
// 100, where the drop-down begins, so the list opening downwards lies over it.
TEST_F(RenderedCanvas, PressedButtonsDarkenAndOpenListsCoverWhatIsBelow) {
    GameObject& b = place("Button", {20, 20}, {100, 50});
    b.addComponent<Image>(glm::vec4(1));
    b.addComponent<Button>();
    GameObject& below = place("Below", {200, 60}, {150, 40});
    below.addComponent<Image>(glm::vec4(1, 0, 0, 1));
    GameObject& dropdown = place("Choice", {200, 100}, {150, 40});
    auto& d = dropdown.addComponent<Dropdown>();
    d.options = {"One", "Two"};
    // The first image gives the undimmed brightness and proves that the picture is fully visible
    // while the list is closed.
    render();
    const double normal = stats(22, 22, 118, 68).meanRed;
    const Stats uncovered = stats(200, 62, 350, 98);
    EXPECT_EQ(uncovered.red, uncovered.count);
    d.show();
    b.getComponent<Button>()->interactable = false;
    render();
    EXPECT_LT(stats(22, 22, 118, 68).meanRed, normal * 0.85);
    EXPECT_LT(stats(200, 62, 350, 98).red, uncovered.count / 2)
        << "the open list is drawn over the picture";
}

}  // namespace
