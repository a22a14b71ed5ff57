#include "ImageStats.h"

#include "Globals.h"
#include "app/runners/SimulatorView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int Width = 480;
constexpr int Height = 270;

// The whole simulator drawn offscreen at a fixed date, the camera on the target's day side.
class SimulatorViewTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
    void TearDown() override { Globals::resetForTests(); }

    RgbaImage shoot(const std::string& target, double radii,
                    CinematicModeStatus cinematic = CinematicModeStatus::Inactive) {
        SimulatorView::Options o;
        o.width = Width;
        o.height = Height;
        o.target = target;
        o.distanceRadii = radii;
        o.date = *DateTime::parseIso8601("2025-03-20T12:00:00Z");
        o.faceTheLight = true;
        SimulatorView::Failure failure;
        std::string error;
        auto view = SimulatorView::open(o, &failure, &error);
        if (!view) {
            if (failure == SimulatorView::Failure::NoGraphics)
                skipped = true;
            else
                ADD_FAILURE() << error;
            return {};
        }
        Globals::cinematicModeStatus = cinematic;
        for (int i = 0; i < 3; ++i) view->frame();
        return view->capture();
    }
    // Apparent radius in pixels of a sphere seen from `radii` of its radii away.
    static float discPixels(double radii) {
        const float focal = Height * 0.5f / std::tan(glm::radians(30.0f));
        return focal * float(std::tan(std::asin(1.0 / radii)));
    }
    bool skipped = false;
};

TEST_F(SimulatorViewTest, EarthSitsLitInTheMiddleOfADarkSky) {
    const RgbaImage im = shoot("Earth", 2.5);
    if (skipped) GTEST_SKIP() << "no OpenGL context on this machine";
    ASSERT_EQ(im.width, Width);
    const float r = discPixels(2.5);
    EXPECT_GT(ImageStats::meanWhere(im, ImageStats::centreDisc(im, r * 0.5f)), 40);
    EXPECT_LT(ImageStats::meanWhere(im, ImageStats::corners(im, 30)), 12);
    // Most of the disc shows the day side.
    EXPECT_GT(ImageStats::brightFraction(im, 25, ImageStats::centreDisc(im, r * 0.9f)), 0.5f);
}

TEST_F(SimulatorViewTest, TheSunIsBrightAtTheCentre) {
    const RgbaImage im = shoot("Sun", 2.5);
    if (skipped) GTEST_SKIP() << "no OpenGL context on this machine";
    const float r = discPixels(2.5);
    const float centre = ImageStats::meanWhere(im, ImageStats::centreDisc(im, r * 0.4f));
    EXPECT_GT(centre, 180);
    EXPECT_LT(ImageStats::meanWhere(im, ImageStats::corners(im, 20)), centre * 0.5f);
}

TEST_F(SimulatorViewTest, SaturnsRingsReachBeyondThePlanet) {
    const RgbaImage im = shoot("Saturn", 6.0);
    if (skipped) GTEST_SKIP() << "no OpenGL context on this machine";
    const float r = discPixels(6.0);
    const float cx = Width * 0.5f, cy = Height * 0.5f;
    // Outside the planet's disc (and its thin glow) but within the rings' outer radius.
    const float ringArea = ImageStats::brightFraction(im, 20, [&](int x, int y) {
        const float d = std::hypot(x - cx, y - cy);
        return d > r * 1.25f && d < r * 2.2f;
    });
    const float beyond = ImageStats::brightFraction(
        im, 20, [&](int x, int y) { return std::hypot(x - cx, y - cy) > r * 3.0f; });
    EXPECT_GT(ringArea, 0.08f);
    // Beyond the rings the sky is dark but for the moons' thin orbit lines and labels.
    EXPECT_LT(beyond, 0.1f);
}

// Pixels of a colour: orbit lines are cyan (red low, green and blue high), labels white.
float fractionOf(const RgbaImage& im, bool (*kind)(const uint8_t*)) {
    long n = 0;
    for (std::size_t i = 0; i + 3 < im.rgba.size(); i += 4)
        if (kind(&im.rgba[i])) ++n;
    return im.width ? float(n) / float(im.width * im.height) : 0.0f;
}
bool cyan(const uint8_t* p) {
    return p[0] < 90 && p[1] > 90 && p[2] > 90;
}
bool white(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST_F(SimulatorViewTest, OrbitLinesCircleTheSunFromFiveAu) {
    const double fiveAu = 5 * 1.496e11 / 6.96342e8;  // in solar radii
    const RgbaImage shown = shoot("Sun", fiveAu);
    if (skipped) GTEST_SKIP() << "no OpenGL context on this machine";
    const RgbaImage hidden = shoot("Sun", fiveAu, CinematicModeStatus::Full);
    // The inner planets' orbits cross the view as thin cyan rings, and full cinematic mode
    // hides them (the time slider at the top is cyan too: it is in both pictures).
    EXPECT_GT(fractionOf(shown, cyan), fractionOf(hidden, cyan) + 0.005f);
    // The rings lie around the centre, not only at the screen's edge: some cross the middle.
    const float nearMiddle = ImageStats::brightFraction(shown, 40, [&](int x, int y) {
        const float d = std::hypot(x - Width * 0.5f, y - Height * 0.5f);
        return d > 20 && d < Height * 0.45f && cyan(&shown.rgba[(std::size_t(y) * Width + x) * 4]);
    });
    EXPECT_GT(nearMiddle, 0.5f);
}

TEST_F(SimulatorViewTest, PlanetLabelsShowAtFiveAuAndHideInCinematicMode) {
    const double fiveAu = 5 * 1.496e11 / 6.96342e8;
    const RgbaImage labelled = shoot("Sun", fiveAu);
    if (skipped) GTEST_SKIP() << "no OpenGL context on this machine";
    const RgbaImage plain = shoot("Sun", fiveAu, CinematicModeStatus::Active);
    // From 5 AU the inner planets' names are written beside them (10 × their orbit exceeds
    // the distance); cinematic mode takes every label away and leaves the rest.
    const long extra =
        long((fractionOf(labelled, white) - fractionOf(plain, white)) * float(Width * Height));
    EXPECT_GT(extra, 40) << "white text pixels added by the labels";
}

TEST_F(SimulatorViewTest, UnknownTargetsAndBadSizesAreRequestErrors) {
    struct Case {
        std::string target;
        int width;
        double radii;
    };
    const Case cases[] = {{"Vulcan", 64, 2.5}, {"Earth", 0, 2.5}, {"Earth", 64, -1.0}};
    for (const Case& c : cases) {
        SimulatorView::Options o;
        o.width = c.width;
        o.height = 64;
        o.target = c.target;
        o.distanceRadii = c.radii;
        SimulatorView::Failure failure = SimulatorView::Failure::None;
        std::string error;
        auto view = SimulatorView::open(o, &failure, &error);
        if (!view && failure == SimulatorView::Failure::NoGraphics)
            GTEST_SKIP() << "no OpenGL context on this machine";
        EXPECT_EQ(view, nullptr) << c.target;
        EXPECT_EQ(failure, SimulatorView::Failure::BadRequest) << c.target << ": " << error;
        Globals::resetForTests();
    }
}

TEST_F(SimulatorViewTest, TargetNamesMatchIgnoringCase) {
    SimulatorView::Options o;
    o.width = 64;
    o.height = 64;
    o.target = "saturn";
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view && failure == SimulatorView::Failure::NoGraphics) GTEST_SKIP() << "no GL";
    ASSERT_NE(view, nullptr) << error;
    EXPECT_EQ(view->target()->name, "Saturn");
}

// Moons far from the camera's first place are inactive, yet views: only the fleet's model
// templates are no target (a moon was "unknown" while the search left out every inactive body).
TEST_F(SimulatorViewTest, MoonsFarFromTheStartAreTargetsButTheModelTemplatesAreNot) {
    const struct {
        const char* target;
        bool found;
    } cases[] = {{"Io", true}, {"europa", true}, {"Titan", true}, {"Triton", true}, {"Dysnomia", true},
                 {"Spaceship", false}, {"ISS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        SimulatorView::Options o;
        o.width = 64;
        o.height = 64;
        o.target = c.target;
        o.distanceRadii = 4;
        // From the lit side: the night side of a moon is nearly black.
        o.faceTheLight = true;
        SimulatorView::Failure failure = SimulatorView::Failure::None;
        std::string error;
        auto view = SimulatorView::open(o, &failure, &error);
        if (!view && failure == SimulatorView::Failure::NoGraphics) GTEST_SKIP() << "no GL";
        EXPECT_EQ(view != nullptr, c.found) << error;
        if (view) {
            const RgbaImage im = (view->frame(), view->capture());
            EXPECT_GT(ImageStats::meanWhere(im, ImageStats::centreDisc(im, 6)), 8) << "nothing drawn";
        }
        Globals::resetForTests();
    }
}

}  // namespace
