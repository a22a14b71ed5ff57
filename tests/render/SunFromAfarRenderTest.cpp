// The Sun seen from another star is drawn once: as one of the stars' points, at the brightness
// it has from there; its own glow stays out (on top of the point it made a second, larger
// blob). Near the Sun, or with the stars switched off, the glow is what shows it.

#include "ImageStats.h"

#include "Globals.h"
#include "SpaceObjects/FarFlareObject.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;
constexpr double SunRadius = 6.957e8;        // m
constexpr double LightYear = 9.4607304725808e15;  // m
constexpr double AU = 1.495978707e11;        // m

struct Case {
    const char* where;
    double metres;  ///< the camera's distance from the Sun
    bool stars;     ///< the stars setting
    bool glow;      ///< the Sun's own glow drawn
};

TEST(SunFromAfarRender, TheSunIsDrawnOnceAsAStarFromAnotherStar) {
    const Case cases[] = {
        {"on the way in from Alpha Centauri, 4.3 ly", 4.3 * LightYear, true, false},
        {"the same with the stars switched off", 4.3 * LightYear, false, true},
        {"at 10 AU, where the stars' pass leaves it to the glow", 10 * AU, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Globals::resetForTests();
        SimulatorView::Options o;
        o.width = 320;
        o.height = 240;
        o.target = "Sun";
        o.distanceRadii = c.metres / SunRadius;
        // From Alpha Centauri's side of the sky (right ascension 219.9°, declination −60.8°).
        o.azimuth = float(219.9 * DegToRad);
        o.altitude = float(-60.83 * DegToRad);
        o.date = *DateTime::parseIso8601("2026-06-01T00:00:00Z");
        SimulatorView::Failure failure;
        std::string error;
        auto view = SimulatorView::open(o, &failure, &error);
        if (!view && failure == SimulatorView::Failure::NoGraphics)
            GTEST_SKIP() << "no OpenGL context on this machine";
        ASSERT_TRUE(view) << error;
        Globals::config_stars = c.stars;  // as the settings switch it, after the start
        for (int i = 0; i < 3; ++i) view->frame();
        ASSERT_NE(Universe::sun, nullptr);
        ASSERT_NE(Universe::sun->farFlare, nullptr);
        const auto* flare = Universe::sun->farFlare->getComponent<FarFlareObject>();
        ASSERT_NE(flare, nullptr);
        ASSERT_NE(flare->spriteRender, nullptr);
        EXPECT_EQ(flare->spriteRender->enabled, c.glow);
        EXPECT_TRUE(flare->visible) << "the Sun counts as seen (a click on it takes it)";
        // Either way the Sun shows in the middle of the picture, white-yellow, not blue.
        const RgbaImage im = view->capture();
        const uint8_t* p = &im.rgba[(std::size_t(im.height / 2) * im.width + im.width / 2) * 4];
        EXPECT_GT(ImageStats::luminance(im, im.width / 2, im.height / 2), 50);
        EXPECT_GE(int(p[0]) + 8, int(p[2])) << "red " << int(p[0]) << ", blue " << int(p[2]);
    }
    Globals::resetForTests();
}

}  // namespace
