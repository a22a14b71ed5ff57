// A rocket on its pad on Cape Canaveral, seen as the launch leaves the camera: by day the
// sky above the horizon is blue and shows no stars, at night it is dark and starry. The sky
// had been black and starry in full daylight.

#include "ImageStats.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "app/cli/PlanCommand.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Width = 480;
constexpr int Height = 270;

struct Sky {
    float mean = 0;     ///< brightness of the band along the top of the picture
    float blue = 0;     ///< its blue less its red, 0..255
    int bright = 0;     ///< pixels there much brighter than their neighbours (stars)
};

// The sky over a rocket on its pad at that date, the camera level with the horizon.
Sky skyOverThePad(const char* to, const char* date) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = Width;
    o.height = Height;
    o.target = "Earth";
    o.date = *DateTime::parseIso8601(date);
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view && failure == SimulatorView::Failure::NoGraphics) return Sky{-1, 0, 0};
    EXPECT_TRUE(view) << error;
    if (!view) return {};
    PlanCommand::Options plan;
    plan.from = "Earth";
    plan.to = to;
    plan.ship = "Space Shuttle";
    plan.date = date;
    int status = 0;
    EXPECT_TRUE(PlanCommand::designInLoadedUniverse(plan, Universe::spaceCameraComponent, &status, &error))
        << error;
    const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
    EXPECT_TRUE(launched) << launched.refusal;
    if (!launched) return {};
    Spaceship& craft = *launched.spaceship;
    Globals::date = craft.liftOffDate.addSeconds(1);
    Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
    view->frame();
    // From the side, a little above the pad, looking across at the rocket: the sky fills
    // the picture's upper part.
    const glm::dvec3 up = glm::normalize(glm::dvec3(craft.spaceshipModelObject->transform().position()) -
                                         glm::dvec3(craft.getParent()->transform().position()));
    const glm::dvec3 across = glm::normalize(glm::cross(up, glm::dvec3(0, 1, 0)));
    const glm::dvec3 from = glm::normalize(across + 0.15 * up);
    SpaceCamera& camera = *Universe::spaceCameraComponent;
    camera.setOrientation(float(-std::asin(from.y)), float(std::atan2(from.z, from.x)));
    camera.init(craft.spaceshipModelObject, float(craft.spaceshipObject->radius * 4.0) * Globals::Scale);
    view->holdUp(glm::vec3(up));
    Globals::timeScale = 1;
    for (int i = 0; i < 3; ++i) view->frame();
    const RgbaImage im = view->capture();

    // The top fifth of the picture, left and right of the rocket in the middle.
    Sky sky;
    long n = 0;
    double sum = 0, blue = 0;
    for (int y = 2; y < Height / 5; ++y)
        for (int x = 2; x < Width - 2; ++x) {
            if (std::abs(x - Width / 2) < Width / 6) continue;
            const uint8_t* p = &im.rgba[(std::size_t(y) * Width + x) * 4];
            const float l = ImageStats::luminance(im, x, y);
            sum += l;
            blue += float(p[2]) - float(p[0]);
            ++n;
            float around = 0;
            for (const auto& [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
                around += ImageStats::luminance(im, x + dx, y + dy);
            if (l > around / 4 + 40) ++sky.bright;
        }
    sky.mean = float(sum / double(n));
    sky.blue = float(blue / double(n));
    return sky;
}

TEST(DaySkyRender, TheSkyOverThePadIsBlueByDayAndStarryAtNight) {
    // The pad stands where the launch's orbit starts: for an orbit of Earth on that date the
    // Sun is 34° over it, for the Moon on that date 33° under it.
    const Sky day = skyOverThePad("Earth", "2026-06-01T12:00:00Z");
    if (day.mean < 0) GTEST_SKIP() << "no OpenGL context on this machine";
    const Sky night = skyOverThePad("Moon", "2026-06-01T05:00:00Z");
    EXPECT_GT(day.mean, 90) << "the daylit sky is not bright";
    EXPECT_GT(day.blue, 40) << "the daylit sky is not blue";
    EXPECT_EQ(day.bright, 0) << "stars show in the daylit sky";
    EXPECT_LT(night.mean, 30) << "the night sky is not dark";
    EXPECT_GT(night.bright, 3) << "no stars in the night sky";
    Globals::resetForTests();
}

}  // namespace
