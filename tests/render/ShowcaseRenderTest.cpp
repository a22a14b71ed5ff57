// The showcase screens and the settings drawn offscreen with their interface: the body copy
// is where the screen puts it, the sky behind is dark, and the panels are drawn. With
// ASTROLABE_SCREENSHOT_DIR set, the frames are also written there as PNG files.

#include "ImageStats.h"
#include "Interface/ConfigMenu.h"
#include "Interface/InterfaceManager.h"
#include "MainMenuCamera.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "app/assembly/ShowcaseBuilder.h"
#include "app/runners/SimulatorView.h"
#include "platform/render/Framebuffer.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

class ShowcaseRender : public ::testing::Test {
protected:
    void SetUp() override {
        SimulatorView::Options options;
        options.width = Width;
        options.height = Height;
        options.date = *DateTime::fromCivil(2030, 1, 1);
        SimulatorView::Failure failure;
        std::string error;
        view = SimulatorView::open(options, &failure, &error);
        if (failure == SimulatorView::Failure::NoGraphics) GTEST_SKIP() << error;
        ASSERT_TRUE(view) << error;
        ASSERT_TRUE(ui.init(&resources, &error)) << error;
        ASSERT_TRUE(target.create(Width, Height, &error)) << error;
    }
    void TearDown() override {
        InterfaceManager::clearPanels();
        view.reset();
    }

    UniverseManager& manager() const {
        return *dynamic_cast<UniverseManager*>(Universe::universeManager);
    }
    void aimAt(const std::string& name) {
        GameObject* o = view->scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        Universe::spaceCameraComponent->targetComponent = o->getComponent<SpaceObject>();
        Universe::spaceCameraComponent->target = o;
    }
    // A few frames so that the copies turn and the panels' texts are built, then one drawn
    // through whichever camera the screen shows.
    RgbaImage draw(const char* fileName) {
        for (int i = 0; i < 5; ++i) view->frame();
        Camera* camera = ShowcaseBuilder::viewCamera();
        EXPECT_NE(camera, nullptr);
        target.bind();
        if (camera) view->renderer().render(view->scene(), *camera, Width, Height, 1.0f / 60);
        ui.draw(view->scene(), glm::ivec2(Width, Height));
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = target.readPixels();
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        if (const char* dir = std::getenv("ASTROLABE_SCREENSHOT_DIR")) {
            std::string why;
            EXPECT_TRUE(ImageFile::writePng(std::string(dir) + "/" + fileName, image, &why)) << why;
        }
        return image;
    }

    std::unique_ptr<SimulatorView> view;
    Resources resources = Resources::defaultRoots();
    UiRenderer ui;
    Framebuffer target;
};

// Rows counted from the top of the image.
std::function<bool(int, int)> box(float x0, float y0, float x1, float y1) {
    return [=](int x, int y) {
        return x >= x0 * Width && x < x1 * Width && y >= y0 * Height && y < y1 * Height;
    };
}

TEST_F(ShowcaseRender, ObjectInformationShowsSaturnBesideItsFacts) {
    aimAt("Saturn");
    manager().EnterObjectInfoScreen();
    const RgbaImage image = draw("object-info-saturn.png");
    // The planet on the right half, the fact sheet on the left; the sky between stays dark.
    const float body = ImageStats::meanWhere(image, box(0.6f, 0.4f, 0.8f, 0.6f));
    const float sky = ImageStats::meanWhere(image, box(0.55f, 0.02f, 0.98f, 0.1f));
    EXPECT_GT(body, sky + 20) << "no planet where the screen shows it";
    EXPECT_GT(ImageStats::brightFraction(image, 150, box(0.04f, 0.1f, 0.5f, 0.9f)), 0.002f)
        << "no facts drawn";
}

TEST_F(ShowcaseRender, SizeComparisonLinesUpJupiterAndItsMoons) {
    aimAt("Jupiter");
    manager().EnterSizeComparisonScreen();
    const RgbaImage image = draw("size-comparison-jupiter.png");
    // Jupiter in the middle, its moons to its right, the Sun's edge at the far left.
    const float jupiter = ImageStats::meanWhere(image, box(0.42f, 0.4f, 0.58f, 0.6f));
    const float sky = ImageStats::meanWhere(image, box(0.3f, 0.02f, 0.7f, 0.12f));
    // Lit from the star on the left: half of the disc is night.
    EXPECT_GT(jupiter, sky + 10);
    EXPECT_GT(ImageStats::brightFraction(image, 60, box(0.62f, 0.45f, 0.98f, 0.55f)), 0.005f)
        << "no moons to the right of the planet";
}

TEST_F(ShowcaseRender, SettingsAreDrawnOverTheMenuPlanet) {
    manager().EnterMainMenuScreen();
    InterfaceManager::mainScreen->setActive(false);
    InterfaceManager::mainMenuScreen->setActive(false);
    InterfaceManager::configScreen->setActive(true);
    InterfaceManager::configScreen->getComponent<ConfigMenu>()->enterConfigScreen();
    const RgbaImage image = draw("settings.png");
    EXPECT_GT(ImageStats::brightFraction(image, 150, box(0.14f, 0.2f, 0.86f, 0.8f)), 0.01f)
        << "no options drawn";
}

TEST_F(ShowcaseRender, TheMenuPlanetIsLitLikeAPhotographWithItsTerminatorInView) {
    // The star stands behind the camera, up and to the right, as after an arrival: most of
    // the disc is day, and its left limb shades off into the night. (Earth's dark oceans and
    // Saturn's rings across the disc would blur the measure.)
    for (const char* name : {"Mercury", "Mars", "Jupiter", "Neptune"}) {
        manager().EnterMainMenuScreen();
        GameObject* o = view->scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        Universe::mainMenuCameraComponent->LoadObject(*o->getComponent<SpaceObject>());
        const RgbaImage image = draw((std::string("menu-") + name + ".png").c_str());
        // The slot's disc: centre and radius in pixels.
        const float cx = 0.7f * Width, cy = 0.52f * Height, r = 0.2f * Height;
        const auto part = [&](float x0, float x1) {
            return [=](int x, int y) {
                const float dx = float(x) - cx, dy = float(y) - cy;
                return dx * dx + dy * dy < r * r && dy < -0.1f * r && dx >= x0 * r &&
                       dx < x1 * r;
            };
        };
        EXPECT_GT(ImageStats::brightFraction(image, 20, part(-1.0f, 1.0f)), 0.6f)
            << name << ": most of the disc is night";
        const float limb = ImageStats::meanWhere(image, part(-1.0f, -0.75f));
        const float day = ImageStats::meanWhere(image, part(0.0f, 0.5f));
        EXPECT_GT(day, 20.0f) << name;
        EXPECT_LT(limb, 0.7f * day) << name << ": no terminator in view";
    }
}

}  // namespace
