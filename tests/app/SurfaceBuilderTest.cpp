// Surfaces dressed from the catalogue's looks: materials, shells in the order the surface
// component reads them, a star's effects, lenient handling of broken looks, and Earth's maps.

#include "app/assembly/SurfaceBuilder.h"

#include "CatalogueText.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Relies on the surface being the body's first child. The tests here read materials and shells
// through this reference, so another child placed ahead of the surface would make them inspect the
// wrong object.
GameObject& surfaceOf(GameObject& body) {
    return body.transform().child(0)->gameObject();
}

// Each test gets its own scene, filled from the catalogue text. Building is all the fixture does;
// a test that needs the surface components linked to their shells calls Universe::LoadUniverse()
// itself.
class SurfaceBuilderCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown(), so
        // the tests can use the built scene without checking the build again.
        ASSERT_TRUE(UniverseBuilder::buildFromText(scene, catalogueText(), "u", &built, &error))
            << error;
    }
    void TearDown() override {
        // Universe and Globals hold static state that outlives the fixture, so both are reset for
        // the next test. This runs before the members are destroyed, while the scene still exists.
        Universe::clear();
        Globals::Scale = 1;
    }
    GameObject& body(const std::string& name) {
        GameObject* b = scene.find(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }

    Scene scene;
    UniverseBuilder::Built built;
    std::string error;
};

// The shell names are compared as an ordered list, so a missing, extra or swapped shell fails.
// Each named shell is then looked up to confirm that it carries the component its name promises.
TEST_F(SurfaceBuilderCatalogue, EachSurfaceGetsItsKindAndShellsInTheReadOrder) {
    struct Case {
        const char* body;
        Material::SurfaceKind kind;
        Material::Lighting lighting;
        std::vector<std::string> shells;
    };
    const Case cases[] = {
        {"Earth", Material::SurfaceKind::Rocky, Material::Lighting::Lit, {"Atmosphere", "Clouds"}},
        {"Venus", Material::SurfaceKind::Rocky, Material::Lighting::Lit, {"Atmosphere", "Clouds"}},
        {"Saturn",
         Material::SurfaceKind::GasGiant,
         Material::Lighting::Lit,
         {"Atmosphere", "Rings"}},
        {"Haumea", Material::SurfaceKind::Icy, Material::Lighting::Lit, {"Rings"}},
        {"Mercury", Material::SurfaceKind::Rocky, Material::Lighting::Lit, {}},
        // Mars's thin air (below 0.01 atm) does not count as an atmosphere.
        {"Mars", Material::SurfaceKind::Rocky, Material::Lighting::Lit, {}},
        {"Titan", Material::SurfaceKind::Rocky, Material::Lighting::Lit, {"Atmosphere", "Clouds"}},
        {"Sun", Material::SurfaceKind::Star, Material::Lighting::Emissive, {}},
    };
    for (const Case& c : cases) {
        GameObject& surface = surfaceOf(body(c.body));
        const auto* mesh = surface.getComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << c.body;
        EXPECT_EQ(mesh->mesh, MeshRenderer::MeshKind::Sphere) << c.body;
        EXPECT_EQ(mesh->material.kind, c.kind) << c.body;
        EXPECT_EQ(mesh->material.lighting, c.lighting) << c.body;
        EXPECT_EQ(childNames(surface), c.shells) << c.body;
        for (const std::string& shell : c.shells) {
            const GameObject& o = surface.transform().find(shell)->gameObject();
            // Any name other than Atmosphere or Clouds is treated as rings, which need both the
            // ring itself and the shadow it casts. A new kind of shell in the table needs its own
            // branch here.
            const bool effect = shell == "Atmosphere"
                                    ? o.getComponent<AtmosphereEffect>() != nullptr
                                : shell == "Clouds" ? o.getComponent<CloudSphere>() != nullptr
                                                    : o.getComponent<RingEffect>() != nullptr &&
                                                          o.getComponent<RingShadow>() != nullptr;
            EXPECT_TRUE(effect) << c.body << " " << shell;
        }
    }
}

TEST_F(SurfaceBuilderCatalogue, ColoursSeedAndEarthsMapsComeFromTheCatalogue) {
    const Material& earth = surfaceOf(body("Earth")).getComponent<MeshRenderer>()->material;
    ASSERT_EQ(earth.colors.size(), 4u);
    // Each channel is a hex byte divided by 255, so 0x1d becomes 29/255, with alpha 1. The
    // comparison is exact, so the builder has to do the same float division.
    EXPECT_EQ(earth.colors[0], glm::vec4(0x1d / 255.0f, 0x4f / 255.0f, 0x8c / 255.0f, 1.0f));
    EXPECT_EQ(earth.seed, 608695u);
    EXPECT_EQ(earth.textureName, SurfaceBuilder::EarthDayMap);
    EXPECT_EQ(earth.nightTextureName, SurfaceBuilder::EarthNightMap);
    const Material& moon = surfaceOf(body("Moon")).getComponent<MeshRenderer>()->material;
    EXPECT_TRUE(moon.textureName.empty());

    GameObject& saturn = surfaceOf(body("Saturn"));
    const auto* ring = saturn.transform().find("Rings")->gameObject().getComponent<RingEffect>();
    const double radius = body("Saturn").getComponent<SpaceObject>()->radius;
    // The catalogue gives ring radii in metres while the effect keeps them in body radii, hence
    // the division by the planet's radius.
    EXPECT_NEAR(ring->innerRadius, 74658000.0 / radius, 1e-5);
    EXPECT_NEAR(ring->outerRadius, 136775000.0 / radius, 1e-5);
    EXPECT_NEAR(ring->color.a, 0.8f, 1e-6f);
    const auto* clouds = surfaceOf(body("Earth"))
                             .transform()
                             .find("Clouds")
                             ->gameObject()
                             .getComponent<CloudSphere>();
    EXPECT_NEAR(clouds->color.a, 0.7f, 1e-6f);
}

TEST_F(SurfaceBuilderCatalogue, LoadedSurfacesLinkTheirShellsAndStarsStartTheirEffects) {
    // The pointers checked below are read from the surface components after loading, which has to
    // follow the build done in SetUp().
    ASSERT_TRUE(Universe::LoadUniverse(*built.root));
    const SpaceSurface& saturn = *body("Saturn").getComponent<SpaceObject>()->surfaceComponent;
    EXPECT_EQ(saturn.atmosphereObject->name, "Atmosphere");
    // Saturn has no cloud shell, so its link must stay null rather than point at a neighbouring
    // child.
    EXPECT_EQ(saturn.cloudsObject, nullptr);
    EXPECT_EQ(saturn.ringObject->name, "Rings");
    ASSERT_NE(saturn.ringShadow, nullptr);
    // Loading must generate the ring once, neither leaving it unbuilt nor repeating the work.
    EXPECT_EQ(saturn.ring->rebuilds, 1);
    const SpaceSurface& earth = *body("Earth").getComponent<SpaceObject>()->surfaceComponent;
    EXPECT_TRUE(earth.hasClouds);
    EXPECT_EQ(earth.cloudsObject->name, "Clouds");

    for (const char* name : {"Sun", "Proxima Centauri", "Sirius A"}) {
        GameObject* star = scene.find(name);
        // A star that the catalogue text does not contain is passed over, and the remaining ones
        // are still checked.
        if (!star) continue;
        const SpaceObject& s = *star->getComponent<SpaceObject>();
        const SpaceSurface& surface = *s.surfaceComponent;
        ASSERT_NE(surface.corona, nullptr) << name;
        ASSERT_NE(surface.solarFlares, nullptr) << name;
        EXPECT_TRUE(surface.solarFlares->isPlaying()) << name;
        // The equality tests both directions: a star with a radius of 2e7 or more has prominences
        // switched on, and a smaller one has them off.
        EXPECT_EQ(surface.prominences->active, s.radius >= 2e7f) << name;
        EXPECT_EQ(surface.corona->outerColor, glm::vec4(glm::vec3(s.color), 1.0f)) << name;
    }
}

// Calls the builder directly on a bare object, with no catalogue or loaded universe, so each
// result depends on the body's fields and the look alone.
TEST(SurfaceBuilder, BrokenLooksGiveAPlainSurfaceInsteadOfFailing) {
    struct Case {
        const char* what;
        json look;
        bool rings;
        float inner, outer;  // expected ring radii, body radii
        glm::vec4 firstColour;
    };
    const glm::vec4 grey(0.6f, 0.6f, 0.6f, 1.0f);
    // None of the four bad colours is usable: one has five digits, one is a word, one is a number
    // and one has non-hex digits, so grey stands in. Inverted rings (5e7 inside, 2e7 outside) fall
    // back to 1.2 and 2.3, just as absent ones do. Valid radii are divided by the body's 1e7, so
    // 2e7 and 4e7 give 2.0 and 4.0.
    const Case cases[] = {
        {"no look", json(), false, 0, 0, grey},
        {"not an object", json::array({1, 2}), false, 0, 0, grey},
        {"bad colours", json{{"colors", {"#12345", "red", 7, "#gg0000"}}}, false, 0, 0, grey},
        {"upper-case hex", json{{"colors", {"#FF8000"}}}, false, 0, 0, {1, 128 / 255.0f, 0, 1}},
        {"rings inverted", json{{"rings", {{"inner", 5e7}, {"outer", 2e7}}}}, true, 1.2f, 2.3f,
         grey},
        {"rings missing", json::object(), true, 1.2f, 2.3f, grey},
        {"rings in metres", json{{"rings", {{"inner", 2e7}, {"outer", 4e7}}}}, true, 2.0f, 4.0f,
         grey},
    };
    for (const Case& c : cases) {
        GameObject surface("Surface");
        SurfaceBuilder::Body b;
        b.name = "Somewhere";
        // The body's flag decides whether a ring shell is made; the look supplies its dimensions.
        // That is why the empty look still yields a ring.
        b.hasRings = c.rings;
        b.radius = 1e7;
        SurfaceBuilder::build(surface, b, c.look);
        const auto* mesh = surface.getComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << c.what;
        ASSERT_FALSE(mesh->material.colors.empty()) << c.what;
        EXPECT_EQ(mesh->material.colors[0], c.firstColour) << c.what;
        // Fatal because child(0) is read next. It also shows that a body with default atmosphere
        // settings gets no further shell.
        ASSERT_EQ(surface.transform().childCount(), c.rings ? 1u : 0u) << c.what;
        if (c.rings) {
            const auto* ring =
                surface.transform().child(0)->gameObject().getComponent<RingEffect>();
            EXPECT_FLOAT_EQ(ring->innerRadius, c.inner) << c.what;
            EXPECT_FLOAT_EQ(ring->outerRadius, c.outer) << c.what;
        }
    }
}

// The same look, which asks for clouds, is built with and without air. Without it neither shell
// appears; with it the clouds come second, after the atmosphere.
TEST(SurfaceBuilder, CloudsNeedAnAtmosphereToSitIn) {
    const json look = {{"clouds", {{"color", "#ffffff"}}}};
    for (bool atmosphere : {false, true}) {
        GameObject surface("Surface");
        SurfaceBuilder::Body b;
        b.atmosphere = atmosphere;
        SurfaceBuilder::build(surface, b, look);
        EXPECT_EQ(childNames(surface), atmosphere
                                           ? (std::vector<std::string>{"Atmosphere", "Clouds"})
                                           : std::vector<std::string>{});
    }
}

class EarthMaps : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("astrolabe-earth-maps-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // registration looks for it. Its content is no image, so these tests depend on the file's
    // presence, not on decoding it.
    void touch(const char* name) { std::ofstream(folder / name) << "x"; }

    std::filesystem::path folder;
    Resources resources{std::vector<std::filesystem::path>{}};
};

TEST_F(EarthMaps, OnlyTheMapsThatExistAreRegistered) {
    struct Case {
        std::vector<const char*> files;
        int found;
        bool day, night;
    };
    // The last case shows that the night map registers without the day map, and that an unrelated
    // file adds nothing to the count.
    const Case cases[] = {{{}, 0, false, false},
                          {{"earth.jpg"}, 1, true, false},
                          {{"earth.jpg", "night.jpg"}, 2, true, true},
                          {{"night.jpg", "sun.jpg"}, 1, false, true}};
    for (const Case& c : cases) {
        // The cases share one folder. Without this wipe, earth.jpg from an earlier case would
        // remain and the last case would find two maps instead of one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* f : c.files) touch(f);
        // A fresh object for each case, so that maps registered by the previous one cannot satisfy
        // find().
        Resources r{std::vector<std::filesystem::path>{}};
        EXPECT_EQ(SurfaceBuilder::registerEarthMaps(r, folder), c.found);
        EXPECT_EQ(r.find(SurfaceBuilder::EarthDayMap).has_value(), c.day);
        EXPECT_EQ(r.find(SurfaceBuilder::EarthNightMap).has_value(), c.night);
    }
}

// SetUp() creates the parent folder but not this subfolder, so registration must cope with a path
// that does not exist and return zero.
TEST_F(EarthMaps, AMissingFolderRegistersNothing) {
    EXPECT_EQ(SurfaceBuilder::registerEarthMaps(resources, folder / "absent"), 0);
    EXPECT_FALSE(resources.find(SurfaceBuilder::EarthDayMap));
}

TEST_F(EarthMaps, TheInstalledPackagesMapsAreFound) {
    if (!std::filesystem::exists(SurfaceBuilder::EarthMapFolder))
        GTEST_SKIP() << "xplanet-images is not installed";
    // With the folder argument left out, the function uses its default location, and both maps
    // must be there.
    EXPECT_EQ(SurfaceBuilder::registerEarthMaps(resources), 2);
}

}  // namespace
