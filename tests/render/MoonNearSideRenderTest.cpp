// The Moon drawn as the simulator draws it, seen from Earth at full moon: its maria, where
// the charts put them, are darker on the picture than the southern highlands.

#include "ImageStats.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr double DegToRad = 3.14159265358979323846 / 180.0;

const MeshRenderer* surfaceOf(const GameObject& body) {
    for (std::size_t i = 0; i < body.transform().childCount(); ++i) {
        const GameObject& child = body.transform().child(i)->gameObject();
        if (const auto* m = child.getComponent<MeshRenderer>(); m && !m->insideOut) return m;
    }
    return nullptr;
}

struct Place {
    const char* name;
    double lat, lon;  ///< degrees, east positive
};

TEST(MoonNearSideRender, TheMariaAreDarkerThanTheHighlandsWhereTheChartsPutThem) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = Width;
    o.height = Height;
    o.target = "Moon";
    o.distanceRadii = 2.5;
    o.date = *DateTime::parseIso8601("2024-01-25T17:54:00Z");  // full moon
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view && failure == SimulatorView::Failure::NoGraphics)
        GTEST_SKIP() << "no OpenGL context on this machine";
    ASSERT_TRUE(view) << error;
    const GameObject& moon = *view->target();
    const SpaceObject& body = *moon.getComponent<SpaceObject>();

    // The camera on the line from the Moon to Earth: the near side, as it is seen from home.
    const glm::dvec3 toEarth = glm::normalize(glm::dvec3(Universe::earth->transform().position()) -
                                              glm::dvec3(moon.transform().position()));
    SpaceCamera& camera = *Universe::spaceCameraComponent;
    camera.setOrientation(float(-std::asin(toEarth.y)), float(std::atan2(toEarth.z, toEarth.x)));
    camera.init(const_cast<GameObject*>(&moon), float(body.radius * 2.5) * Globals::Scale);
    for (int i = 0; i < 3; ++i) view->frame();
    const glm::dvec3 eye = glm::normalize(glm::dvec3(view->camera().transform().position()) -
                                          glm::dvec3(moon.transform().position()));
    ASSERT_GT(glm::dot(eye, toEarth), 0.999) << "the camera is not on the Earth's side";
    const RgbaImage im = view->capture();

    const MeshRenderer* surface = surfaceOf(moon);
    ASSERT_NE(surface, nullptr);
    const glm::quat turn = surface->transform().rotation();
    const glm::dvec3 centre(moon.transform().position());
    const double radius = double(body.radius) * Globals::Scale;
    // The surface's frame: +y the north pole, +x longitude 0, +z longitude 90° east.
    auto normalAt = [&](double lat, double lon) {
        const double m = lon * DegToRad, p = lat * DegToRad;
        return glm::dvec3(turn * glm::vec3(float(std::cos(p) * std::cos(m)), float(std::sin(p)),
                                          float(std::cos(p) * std::sin(m))));
    };
    const float discPixels = Height * 0.5f / std::tan(glm::radians(30.0f)) *
                             float(std::tan(std::asin(1.0 / 2.5)));
    // Brightness about a place, divided by its slant to the view (at full moon the sunlight's
    // too), so a place nearer the limb is not darker for its light alone.
    auto brightness = [&](const Place& place) {
        const glm::dvec3 n = normalAt(place.lat, place.lon);
        EXPECT_GT(glm::dot(n, eye), 0.3) << place.name << " is not on the side in view";
        const glm::vec3 s =
            view->camera().worldToScreenPoint(glm::vec3(centre + n * radius));
        const glm::vec2 at(s.x, float(Height) - s.y);
        const float reach = 0.05f * discPixels;
        const float mean = ImageStats::meanWhere(im, [&](int x, int y) {
            return glm::length(glm::vec2(x, y) - at) <= reach;
        });
        return mean / float(std::max(glm::dot(n, eye), 0.3));
    };

    // The sub-Earth point lies near the disc's middle: the Moon keeps its near side to Earth.
    const glm::dvec3 subEarth = normalAt(0, 0);
    EXPECT_GT(glm::dot(subEarth, eye), 0.98) << "longitude 0 does not face Earth";

    const Place maria[] = {{"Mare Imbrium", 32.8, -15.6},      {"Mare Serenitatis", 28.0, 17.5},
                           {"Mare Tranquillitatis", 8.5, 31.4}, {"Mare Nubium", -21.3, -16.6},
                           {"Mare Fecunditatis", -7.8, 51.3}};
    const Place highlands[] = {{"near Tycho", -45, -10},
                               {"south of Sinus Medii", -20, 10},
                               {"south of Nubium", -35, -5},
                               {"west of Nectaris", -40, 35}};
    float mariaSum = 0, highlandSum = 0, darkestHighland = 1e9f;
    for (const Place& p : highlands) {
        const float b = brightness(p);
        highlandSum += b;
        darkestHighland = std::min(darkestHighland, b);
    }
    const float highland = highlandSum / float(std::size(highlands));
    EXPECT_GT(highland, 40) << "the highlands are not lit";
    for (const Place& p : maria) {
        const float b = brightness(p);
        mariaSum += b;
        EXPECT_LT(b, darkestHighland) << p.name << " is no darker than the highlands";
    }
    EXPECT_LT(mariaSum / float(std::size(maria)), 0.85f * highland);
    Globals::resetForTests();
}

}  // namespace
