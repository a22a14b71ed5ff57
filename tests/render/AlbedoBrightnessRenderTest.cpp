// Bodies drawn as the simulator draws them, each seen full from its lit side: a body with a
// several times higher albedo looks brighter, wherever it is. Far from the Sun the star's
// light falls off, and Eris (albedo 0.96), Pluto and Haumea were drawn darker than the
// Moon (0.12); near it Mercury (0.14) came out white.

#include "ImageStats.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/runners/SimulatorView.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 480;
constexpr int Height = 360;
constexpr double Radii = 3.0;

GameObject* findBody(GameObject& o, const std::string& name) {
    if (o.name == name && o.getComponent<SpaceObject>()) return &o;
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        if (GameObject* g = findBody(o.transform().child(i)->gameObject(), name)) return g;
    return nullptr;
}

TEST(AlbedoBrightnessRender, AHigherAlbedoLooksBrighterNearTheSunAndFarFromIt) {
    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = Width;
    o.height = Height;
    o.target = "Moon";
    o.distanceRadii = Radii;
    o.date = *DateTime::parseIso8601("2026-12-25T00:00:00Z");
    SimulatorView::Failure failure;
    std::string error;
    auto view = SimulatorView::open(o, &failure, &error);
    if (!view && failure == SimulatorView::Failure::NoGraphics)
        GTEST_SKIP() << "no OpenGL context on this machine";
    ASSERT_TRUE(view) << error;

    // The mean brightness of the middle of the disc, seen from the Sun's side (the camera
    // between the body and its star, so the whole face in view is lit).
    auto brightness = [&](const std::string& name) {
        GameObject* body = nullptr;
        for (std::size_t i = 0; i < view->scene().rootCount() && !body; ++i)
            body = findBody(*view->scene().root(i), name);
        EXPECT_NE(body, nullptr) << name;
        if (!body) return 0.0f;
        const SpaceObject& b = *body->getComponent<SpaceObject>();
        const glm::dvec3 toSun = glm::normalize(glm::dvec3(Universe::sun->transform().position()) -
                                                glm::dvec3(body->transform().position()));
        SpaceCamera& camera = *Universe::spaceCameraComponent;
        camera.setOrientation(float(-std::asin(toSun.y)), float(std::atan2(toSun.z, toSun.x)));
        camera.init(body, float(b.radius * Radii) * Globals::Scale);
        for (int i = 0; i < 3; ++i) view->frame();
        const glm::dvec3 eye = glm::normalize(glm::dvec3(view->camera().transform().position()) -
                                              glm::dvec3(body->transform().position()));
        EXPECT_GT(glm::dot(eye, toSun), 0.999) << "the camera is not on " << name << "'s sunny side";
        const RgbaImage im = view->capture();
        const float disc = Height * 0.5f / std::tan(glm::radians(30.0f)) *
                           float(std::tan(std::asin(1.0 / Radii)));
        return ImageStats::meanWhere(im, ImageStats::centreDisc(im, 0.6f * disc));
    };

    // Geometric albedos (Mercury 0.14, the Moon 0.12, Ceres 0.09; Pluto 0.52, Haumea 0.51,
    // Eris 0.96): each bright body against each dark one, three or more times its albedo.
    std::map<std::string, float> seen;
    for (const char* name : {"Mercury", "Moon", "Ceres", "Pluto", "Haumea", "Eris"})
        seen[name] = brightness(name);
    for (const char* dark : {"Mercury", "Moon", "Ceres"}) {
        EXPECT_GT(seen[dark], 40) << dark << " is not lit";
        EXPECT_LT(seen[dark], 200) << dark << " is drawn nearly white";
        for (const char* bright : {"Pluto", "Haumea", "Eris"})
            EXPECT_GT(seen[bright], seen[dark] * 1.1f)
                << bright << " (" << seen[bright] << ") is no brighter than " << dark << " ("
                << seen[dark] << ")";
    }
    Globals::resetForTests();
}

}  // namespace
