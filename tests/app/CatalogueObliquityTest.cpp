// The obliquity the fact sheets show, on the real catalogue: against the angle between each
// body's true positive pole (its appearance.pole) and its orbit's normal, at J2000.

#include "Globals.h"
#include "Interface/ObjectInfoScreenTexts.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

constexpr double DegToRad = 0.017453292519943295;
constexpr int64_t J2000Ms = 63'082'281'600'000;

// The entry of a body anywhere in the catalogue, by name.
const json* entry(const json& node, const std::string& name) {
    if (node.is_object()) {
        auto it = node.find("name");
        if (it != node.end() && it->is_string() && it->get<std::string>() == name) return &node;
    }
    if (node.is_object() || node.is_array())
        for (const json& child : node)
            if (const json* found = entry(child, name)) return found;
    return nullptr;
}

class CatalogueObliquityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scene = new Scene();
        const Resources resources = Resources::defaultRoots();
        const auto text = resources.readText(UniverseBuilder::CatalogueName);
        ASSERT_TRUE(text) << resources.lastError();
        catalogue = new json(json::parse(*text));
        UniverseBuilder::Built built;
        std::string error;
        ASSERT_TRUE(UniverseBuilder::buildFromText(*scene, *text, "universe.json", &built, &error))
            << error;
        Globals::Scale = 1;
        // The poles move slowly; the catalogue's figures are for J2000.
        Globals::timeMs = J2000Ms;
        ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    }
    static void TearDownTestSuite() {
        Universe::clear();
        delete scene;
        delete catalogue;
        scene = nullptr;
        catalogue = nullptr;
    }
    static const SpaceObject* body(const std::string& name) {
        GameObject* o = scene->find(name);
        return o ? o->getComponent<SpaceObject>() : nullptr;
    }
    // The true pole of the catalogue's entry, in the scene frame.
    static std::optional<glm::dvec3> pole(const std::string& name) {
        const json* e = entry(*catalogue, name);
        if (!e || !e->contains("appearance") || !(*e)["appearance"].contains("pole"))
            return std::nullopt;
        const json& p = (*e)["appearance"]["pole"];
        const double a = p["rightAscension"].get<double>() * DegToRad;
        const double d = p["declination"].get<double>() * DegToRad;
        return glm::dvec3(std::cos(d) * std::cos(a), std::sin(d), std::cos(d) * std::sin(a));
    }

    static Scene* scene;
    static json* catalogue;
};
Scene* CatalogueObliquityTest::scene = nullptr;
json* CatalogueObliquityTest::catalogue = nullptr;

TEST_F(CatalogueObliquityTest, FactSheetTiltIsTheAngleBetweenTheTruePoleAndTheOrbitNormal) {
    // The surface turns about the true pole, so the shown tilt is the real one; `known` is the
    // published obliquity, to one decimal. The Moon is left out: its catalogue pole is the mean
    // one, which its real axis circles by a few degrees.
    struct Case {
        const char* name;
        double tolerance;  // degrees
        double known;      // degrees
    };
    const Case cases[] = {
        {"Mercury", 0.05, 0.0},  {"Venus", 0.05, 177.4}, {"Earth", 0.01, 23.4},
        {"Mars", 0.05, 25.2},    {"Jupiter", 0.05, 3.1}, {"Saturn", 0.05, 26.7},
        {"Uranus", 0.05, 97.8},  {"Neptune", 0.8, 28.3}, {"Pluto", 0.05, 119.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpaceObject* b = body(c.name);
        ASSERT_NE(b, nullptr);
        const auto truePole = pole(c.name);
        ASSERT_TRUE(truePole);
        const glm::dvec3 normal =
            Obliquity::orbitNormal(b->inclination, b->longAscendingNode, b->orbitPlaneTilt);
        const double real = Obliquity::angleDegrees(*truePole, normal);
        const double shown = Obliquity::ofBody(*b, J2000Ms);
        EXPECT_NEAR(shown, real, c.tolerance);
        // The catalogue's pole and orbit do give the published obliquity.
        EXPECT_NEAR(real, c.known, 0.6);
    }
}

TEST_F(CatalogueObliquityTest, EarthSaturnAndUranusReadAsPublished) {
    // The stored tilt is folded into the scene's frame, whose +y is Earth's axis.
    EXPECT_NEAR(body("Earth")->axialTilt, 0.0, 1e-9);
    EXPECT_NEAR(Obliquity::ofBody(*body("Earth"), J2000Ms), 23.44, 0.01);
    EXPECT_NEAR(Obliquity::ofBody(*body("Saturn"), J2000Ms), 26.7, 0.6);
    EXPECT_NEAR(Obliquity::ofBody(*body("Uranus"), J2000Ms), 97.8, 0.4);
    // And that is what the information screen says.
    EXPECT_NE(ObjectInfoScreenTexts::factSheet(*body("Earth")).find("Axial tilt: 23.44°\n"),
              std::string::npos);
}

}  // namespace
