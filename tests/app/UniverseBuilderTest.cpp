// The scene builder on the real catalogue (counts, child order, the registry's anchors) and
// on broken copies of it (one message naming file, body and field; nothing added).

#include "app/assembly/UniverseBuilder.h"

#include "CatalogueText.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/FarFlareObject.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SphereCollider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Children hang on the transform and components on the object, so this goes down one level by way
// of the transforms. Callers pass fixed indexes, which ties them to the order the builder adds
// children in.
GameObject& child(GameObject& object, std::size_t i) {
    return object.transform().child(i)->gameObject();
}

// A new fixture is made for each test, so the scene, the result and the message start fresh. The
// Universe registry and Globals::Scale are static and would carry over into the next test.
class UniverseBuilderTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the registry lets go of its bodies while
    // the scene still exists. It also runs after a failed ASSERT, which keeps one failure from
    // spoiling later tests.
    void TearDown() override {
        Universe::clear();
        Globals::Scale = 1;
    }

    Scene scene;
    UniverseBuilder::Built built;
    std::string error;
};

TEST_F(UniverseBuilderTest, TheCatalogueBuildsOneObjectPerEntry) {
    const std::string text = catalogueText();
    ASSERT_TRUE(UniverseBuilder::buildFromText(scene, text, "universe.json", &built, &error))
        << error;

    // Counted straight from the JSON, independently of the builder.
    const json j = json::parse(text);
    // Planets are listed in two places, under a star and directly under a system, and both loops
    // feed the same lambda. Moons are counted only through their planet.
    int stars = 0, planets = 0, moons = 0;
    // The catalogue is const here, and looking up an absent key in a const json object is
    // undefined. Each planet must therefore carry a "moons" list, even an empty one, as stars and
    // systems must carry "planets".
    auto planet = [&](const json& p) {
        ++planets;
        moons += static_cast<int>(p["moons"].size());
    };
    for (const json& s : j["systems"]) {
        for (const json& st : s["stars"]) {
            ++stars;
            for (const json& p : st["planets"]) planet(p);
        }
        for (const json& p : s["planets"]) planet(p);
    }
    EXPECT_EQ(built.systems, static_cast<int>(j["systems"].size()));
    EXPECT_EQ(built.stars, stars);
    EXPECT_EQ(built.planets, planets);
    EXPECT_EQ(built.moons, moons);
    // Floors for the catalogue itself: if its lists were emptied, the comparisons above would
    // still agree at zero against zero.
    EXPECT_GE(built.systems, 20);
    EXPECT_GE(built.bodies(), 100);

    ASSERT_NE(built.root, nullptr);
    // The two extra children are "Spaceships" and "Sky", which come before the systems. Twenty
    // systems would give 22 children.
    EXPECT_EQ(built.root->transform().childCount(), static_cast<std::size_t>(built.systems) + 2);
    EXPECT_NE(built.root->getComponent<UniverseManager>(), nullptr);
    EXPECT_EQ(built.root->transform().parent(), &built.relativisticSpace->transform());
    ASSERT_NE(built.camera, nullptr);
    EXPECT_NE(built.camera->getComponent<SpaceCamera>(), nullptr);
    EXPECT_EQ(built.camera->transform().parent(), nullptr);  // a root of its own
}

// Checks the child order by index and name. Moving, adding or dropping a part in the builder
// shifts the indexes after it, so such a change has to be matched here.
TEST_F(UniverseBuilderTest, ChildrenComeInTheOrderTheLoaderReads) {
    ASSERT_TRUE(UniverseBuilder::buildFromText(scene, catalogueText(), "u", &built, &error));
    GameObject& root = *built.root;
    EXPECT_EQ(child(root, 0).name, "Spaceships");
    EXPECT_EQ(child(root, 1).name, "Sky");
    // Indexes 0 and 1 are taken by the two fixed children, so system number n is child n + 2.
    GameObject& solar = child(root, 2);
    EXPECT_EQ(solar.name, "Solar System");
    EXPECT_EQ(solar.getComponent<SpaceObject>()->objectType, spaceObjectType::STAR_SYSTEM);
    EXPECT_EQ(solar.getComponent<StarSystemObject>()->nstars, 1);
    EXPECT_NE(child(solar, 0).getComponent<LabelObject>(), nullptr);

    // Child 0 of a system is its label, so its first star is child 1.
    GameObject& sun = child(solar, 1);
    std::vector<std::string> sunStart = childNames(sun);
    // Keeps the star's four own parts and its first three planets. With fewer than seven children,
    // resize would pad with empty strings and the comparison would still fail.
    sunStart.resize(7);
    EXPECT_EQ(sunStart, (std::vector<std::string>{"Surface", "Light", "Label", "FarFlare",
                                                  "Mercury", "Venus", "Earth"}));
    EXPECT_NE(sun.getComponent<LensFlare>(), nullptr);
    // The names at these indexes were compared just above; these lines show that each named child
    // also carries the matching component.
    EXPECT_NE(child(sun, 0).getComponent<SpaceSurface>(), nullptr);
    EXPECT_NE(child(sun, 0).getComponent<SphereCollider>(), nullptr);
    EXPECT_NE(child(sun, 1).getComponent<Light>(), nullptr);
    EXPECT_NE(child(sun, 2).getComponent<LabelObject>(), nullptr);
    EXPECT_NE(child(sun, 3).getComponent<FarFlareObject>(), nullptr);

    // Expected beginnings of the child lists, not whole lists. A planet has no "Light" as the star
    // does, Saturn has "RingShadow" between surface and label, and moons follow the fixed parts.
    struct Case {
        const char* body;
        std::vector<std::string> firstChildren;
    } cases[] = {
        {"Earth", {"Surface", "Label", "FarFlare", "Moon"}},
        {"Mars", {"Surface", "Label", "FarFlare", "Phobos", "Deimos"}},
        {"Saturn", {"Surface", "RingShadow", "Label", "FarFlare", "Mimas"}},
        {"Mercury", {"Surface", "Label", "FarFlare"}},
        {"Moon", {"Surface", "Label", "FarFlare"}},
    };
    for (const Case& c : cases) {
        // The lookup goes by name alone over the whole scene, which gives a clear answer only
        // because the builder refuses a second body of the same name.
        GameObject* body = scene.find(c.body);
        ASSERT_NE(body, nullptr) << c.body;
        std::vector<std::string> names = childNames(*body);
        // Cuts the list to the expected length but never lengthens it, so a body with too few
        // children shows its real list in the failure. For Mercury, a fourth child would go
        // unnoticed.
        names.resize(std::min(names.size(), c.firstChildren.size()));
        EXPECT_EQ(names, c.firstChildren) << c.body;
        // Before the load every body sits on its parent.
        EXPECT_EQ(body->transform().localPosition(), glm::vec3(0.0f)) << c.body;
    }

    // A system with two stars lists them after its label.
    GameObject* alpha = scene.find("Alpha Centauri");
    ASSERT_NE(alpha, nullptr);
    // Compared in full, unlike the cases above, so an extra child anywhere under this system fails
    // the test.
    EXPECT_EQ(childNames(*alpha),
              (std::vector<std::string>{"Label", "Alpha Centauri A", "Alpha Centauri B",
                                        "Proxima Centauri"}));
}

TEST_F(UniverseBuilderTest, TheLoadedRegistryFindsEarthAndTheSunByPosition) {
    ASSERT_TRUE(UniverseBuilder::buildFromText(scene, catalogueText(), "u", &built, &error));
    // Building only makes the objects; this separate step fills the static registry from the
    // finished tree, and the checks below read that registry.
    ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    EXPECT_EQ(Universe::nSolarSystems, built.systems);
    EXPECT_EQ(Universe::getTotalPlanets(), built.planets);
    ASSERT_NE(Universe::earth, nullptr);
    EXPECT_EQ(Universe::earth->gameObject().name, "Earth");
    EXPECT_EQ(Universe::earth->solarSystemIndex(), 0);
    EXPECT_EQ(Universe::earth->starIndex(), 0);
    // Indexes count from zero within the star's planets: Mercury 0, Venus 1, Earth 2. Reordering
    // the catalogue would move this anchor.
    EXPECT_EQ(Universe::earth->planetIndex(), 2);
    ASSERT_NE(Universe::sun, nullptr);
    EXPECT_EQ(Universe::sun->gameObject().name, "Sun");
    EXPECT_FLOAT_EQ(Universe::sun->radius, 6.96342e8f);  // solar radii turned into metres
}

TEST_F(UniverseBuilderTest, TheSimulatorStartsOnEarthAndAdvances) {
    ASSERT_TRUE(UniverseBuilder::buildFromText(scene, catalogueText(), "u", &built, &error));
    // Milliseconds counted from 1 January of the year 1: 739,616 days of 86,400,000 ms each. It is
    // set before the first update so that the bodies are placed for a known date.
    Globals::timeMs = 63'902'822'400'000;  // 2026-01-01
    // LoadUniverse is not called in this test, yet the registry is read below, so building and
    // updating the scene has to be enough to fill it.
    scene.update();
    scene.update();
    const SpaceCamera* camera = built.camera->getComponent<SpaceCamera>();
    ASSERT_NE(camera->targetComponent, nullptr);
    EXPECT_EQ(camera->target->name, "Earth");
    // Dividing by the expected 2.5 radii makes the tolerance relative. For a radius of about 6.4e6
    // m the camera belongs about 1.6e7 m away and may be off by about 1.6 km.
    EXPECT_NEAR(Universe::cameraDistanceToTarget() / (2.5 * camera->targetComponent->radius), 1.0,
                1e-4);
    // An exact comparison, because the target has to sit on the world's origin itself, with
    // everything else placed around it.
    EXPECT_EQ(camera->target->transform().position(), glm::vec3(0.0f));
    // The running simulator ties the root's scale to this global, which is why TearDown sets it
    // back to 1.
    EXPECT_EQ(built.root->transform().localScale(), glm::vec3(Globals::Scale));
    // The Sun is about 1 AU away from the target, in metres under the root.
    const double sun = glm::length(glm::dvec3(Universe::sun->transform().localPosition()));
    // The Earth's distance from the Sun swings by about 1.7 percent over the year and is near
    // 0.983 AU in early January, so the tolerance of 0.03 covers the orbit's shape.
    EXPECT_NEAR(sun / 1.496e11, 1.0, 0.03);
    // TearDown clears the registry again, so clear has to work on one that is already empty.
    Universe::clear();
}

// ---------------------------------------------------------------------------------------
// Broken catalogues

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* what;
    std::function<void(json&)> breakIt;  // edits the parsed catalogue
    std::vector<std::string> mentions;   // every one must appear in the message
};

// Goes down from a star to a planet to a moon and stops where an index is left at -1: body(j, 0,
// 0, 2, 0) is Earth's Moon. The reference points into j, so edits change the catalogue itself. An
// index past the end would not fail, as a non-const json array grows with null entries.
json& body(json& j, int system, int star, int planet = -1, int moon = -1) {
    json* b = &j["systems"][system]["stars"][star];
    if (planet >= 0) b = &(*b)["planets"][planet];
    if (moon >= 0) b = &(*b)["moons"][moon];
    return *b;
}

// Adds the parameter to the plain fixture, so broken catalogues get the same fresh scene and the
// same clean-up.
class UniverseBuilderBrokenTest : public UniverseBuilderTest,
                                  public ::testing::WithParamInterface<BrokenCase> {};

// Each case edits its own parsed copy and hands it back as text, so the fault passes through the
// parser like file content. The path given is only a label for the message.
TEST_P(UniverseBuilderBrokenTest, StopsWithOneMessageAndAddsNothing) {
    json j = json::parse(catalogueText());
    GetParam().breakIt(j);
    ASSERT_FALSE(
        UniverseBuilder::buildFromText(scene, j.dump(), "content/universe.json", &built, &error));
    // Holds wherever the fault lies: a bad name in system 2 must not leave systems 0 and 1 behind
    // in the scene.
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_NE(error.find("content/universe.json"), std::string::npos) << error;
    for (const std::string& m : GetParam().mentions)
        EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' not in: " << error;
}

// The edits rely on catalogue positions: system 0 is the Solar System with the Sun as star 0, and
// its planets 2 to 5 are Earth, Mars, Jupiter and Saturn. Some values sit on a limit, such as
// eccentricity 1.0, and others lie well past it, such as an axis ten times the other two where a
// factor of four is named.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, UniverseBuilderBrokenTest,
    ::testing::Values(
        BrokenCase{"NoSystems", [](json& j) { j.erase("systems"); }, {"'systems'"}},
        BrokenCase{"SystemsNotAList", [](json& j) { j["systems"] = 3; }, {"'systems'", "list"}},
        BrokenCase{"MissingMass",
                   [](json& j) { body(j, 0, 0, 2).erase("mass"); },
                   {"Earth", "'mass'", "missing"}},
        BrokenCase{"NegativeMass",
                   [](json& j) { body(j, 0, 0, 2)["mass"] = -5.97e24; },
                   {"Earth", "'mass'"}},
        BrokenCase{
            "ZeroRadius", [](json& j) { body(j, 0, 0, 3)["radius"] = 0; }, {"Mars", "'radius'"}},
        BrokenCase{"RadiusAsText",
                   [](json& j) { body(j, 0, 0, 3)["radius"] = "big"; },
                   {"Mars", "'radius'", "number"}},
        BrokenCase{"ParabolicMoon",
                   [](json& j) { body(j, 0, 0, 2, 0)["eccentricity"] = 1.0; },
                   {"Earth", "Moon", "'eccentricity'"}},
        BrokenCase{"NegativeEccentricity",
                   [](json& j) { body(j, 0, 0, 4)["eccentricity"] = -0.1; },
                   {"Jupiter", "'eccentricity'"}},
        BrokenCase{"AxesNotThree",
                   [](json& j) { body(j, 0, 0, 3)["axes"] = json::array({3.4e6, 3.4e6}); },
                   {"Mars", "'axes'", "[a, b, c]"}},
        BrokenCase{"AxisANeedle",
                   [](json& j) { body(j, 0, 0, 3)["axes"] = json::array({3.4e7, 3.4e6, 3.4e6}); },
                   {"Mars", "'axes'", "factor of four"}},
        BrokenCase{"AxisZero",
                   [](json& j) { body(j, 0, 0, 3)["axes"] = json::array({3.4e6, 0, 3.4e6}); },
                   {"Mars", "'axes'"}},
        BrokenCase{"RingsAsText",
                   [](json& j) { body(j, 0, 0, 5)["hasRings"] = "yes"; },
                   {"Saturn", "'hasRings'"}},
        BrokenCase{"MoonTypedAsPlanet",
                   [](json& j) { body(j, 0, 0, 2, 0)["objectType"] = "PLANET"; },
                   {"Moon", "'objectType'"}},
        BrokenCase{"PeriodWithoutOrbit",
                   [](json& j) { body(j, 0, 0, 2)["semimajorAxis"] = 0; },
                   {"Earth", "'semimajorAxis'"}},
        BrokenCase{"DeclinationPastThePole",
                   [](json& j) { j["systems"][1]["declination"] = 95; },
                   {"Alpha Centauri", "'declination'"}},
        BrokenCase{"SolarSystemNotFirst",
                   [](json& j) { std::swap(j["systems"][0], j["systems"][1]); },
                   {"Solar System"}},
        BrokenCase{"EarthNotPlanetTwo",
                   [](json& j) {
                       // Held by reference, since swapping in a copy would leave the catalogue
                       // unbroken. Both entries stay valid in themselves, so only the fixed place
                       // of Earth is violated.
                       auto& p = j["systems"][0]["stars"][0]["planets"];
                       std::swap(p[2], p[3]);
                   },
                   {"Sun", "planet 2", "Earth"}},
        BrokenCase{"BodyWithoutName",
                   [](json& j) { body(j, 0, 0, 1).erase("name"); },
                   {"planet 1", "'name'"}},
        // Numbers that pass "> 0" yet leave a body without a place.
        BrokenCase{"SubnormalPeriod",
                   [](json& j) { body(j, 0, 0, 2)["translationPeriod"] = 1e-320; },
                   {"Earth", "'translationPeriod'", "too small"}},
        BrokenCase{"PeriodUnderASecond",
                   [](json& j) { body(j, 0, 0, 3)["rotationPeriod"] = 1e-9; },
                   {"Mars", "'rotationPeriod'", "shorter than a second"}},
        BrokenCase{"SubnormalMass",
                   [](json& j) { body(j, 0, 0, 3, 0)["mass"] = 4e-310; },
                   {"Mars", "'mass'", "too small"}},
        // Names find bodies: a second Earth would answer for the first.
        BrokenCase{"TwoEarths",
                   [](json& j) {
                       auto& planets = j["systems"][0]["stars"][0]["planets"];
                       // The entry is copied before the insertion, which may move the list's
                       // elements. The copy lands at index 3, right behind the original, and
                       // pushes Mars to 4.
                       planets.insert(planets.begin() + 3, json(planets[2]));
                   },
                   {"planet 3 'Earth'", "already used by system 'Solar System' > star 0 'Sun' > "
                                        "planet 2 'Earth'"}},
        BrokenCase{"AMoonNamedAfterAStar",
                   [](json& j) { body(j, 0, 0, 4, 0)["name"] = "Sun"; },
                   {"moon 0 'Sun'", "already used by system 'Solar System' > star 0 'Sun'"}},
        BrokenCase{"TwoSystemsOfOneName",
                   [](json& j) { j["systems"][2]["name"] = j["systems"][1]["name"]; },
                   {"Alpha Centauri", "already used by system 1"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.what); });

TEST_F(UniverseBuilderTest, TextThatIsNotJsonIsNamedAsSuch) {
    // Among these are a list cut short, bytes that are not UTF-8, and a number that is well formed
    // but above the largest double, about 1.8e308.
    const struct {
        const char* text;
    } cases[] = {{"{ \"systems\": [ "}, {""}, {"\xff\xfe"}, {"{\"systems\": [1e400]}"}};
    for (const auto& c : cases) {
        // Without this, a message left by the previous case could satisfy the check below.
        error.clear();
        EXPECT_FALSE(
            UniverseBuilder::buildFromText(scene, c.text, "content/universe.json", &built, &error));
        EXPECT_EQ(scene.rootCount(), 0u);
        EXPECT_NE(error.find("content/universe.json"), std::string::npos) << error;
    }
}

TEST_F(UniverseBuilderTest, ANumberBeyondDoubleRangeIsRefused) {
    // JSON has no infinity, but 1e999 would read as one; it must not reach the orbit code.
    std::string text = catalogueText();
    // The number is changed in the text, as a json value holds a double and writes infinity out as
    // null. The match includes spacing and digits, so it follows the catalogue's exact formatting.
    const std::string earthAxis = "\"semimajorAxis\": 149560044900,";
    const auto at = text.find(earthAxis);
    // Stops when the catalogue's wording has changed; replacing at npos would throw instead of
    // showing the reason.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, earthAxis.size(), "\"semimajorAxis\": 1e999,");
    EXPECT_FALSE(
        UniverseBuilder::buildFromText(scene, text, "content/universe.json", &built, &error));
    EXPECT_NE(error.find("content/universe.json"), std::string::npos) << error;
    EXPECT_NE(error.find("1e999"), std::string::npos) << error;
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(UniverseBuilderTest, AFaultNamesTheDataFolderTheCatalogueCameFrom) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("astrolabe-catalogue-" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "content");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the builder reads it. The text is valid JSON, and the fault is the empty list.
    std::ofstream(root / "content" / "universe.json") << "{\"systems\": []}";
    const Resources resources({root});
    EXPECT_FALSE(UniverseBuilder::build(scene, resources, &built, &error));
    // Removed before the checks, so a failed check leaves no folder behind. The root is only a
    // path and can still be used to form the expected name.
    std::filesystem::remove_all(root);
    EXPECT_NE(error.find((root / "content" / "universe.json").string()), std::string::npos)
        << error;
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(UniverseBuilderTest, AMissingCatalogueIsAMessage) {
    // With no file found under any root there is no full path to report, so the message is checked
    // for the relative name only.
    const Resources nowhere({std::filesystem::temp_directory_path() / "astrolabe-no-such-root"});
    EXPECT_FALSE(UniverseBuilder::build(scene, nowhere, &built, &error));
    EXPECT_NE(error.find("content/universe.json"), std::string::npos) << error;
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
