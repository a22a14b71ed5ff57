// The sky layers: which layers show at which camera distance and how strongly, the sky's
// brightness from the brightest body in view, the Doppler tint, the detail settings, and
// that nothing is set again while the view stands still.

#include "GalaxyManager.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Starfield.h"

#include <gtest/gtest.h>

namespace {

// Metres per unit, held in double so that the distances in the tables keep their precision until a
// test narrows them.
constexpr double AU = 1.496e11;
constexpr double Ly = 9.4607306e15;

// Calls the factor function directly, without a scene. The expected sky alpha follows 1 - (L -
// 1000) / 30000 with L in light years: 1 at 1000, 0.95 at 2500, 0.8333 at 6000 and 0 at 31000,
// where the sky is also switched off.
TEST(GalaxyManagerFactors, EachLayerShowsInItsOwnBand) {
    // Differs from 1 so that a missing brightness factor shows. In the table it scales the nearby
    // stars alone; the sky alpha stays free of it.
    const float i = 0.8f;  // sky brightness
    const struct {
        double L;  // m
        // Filled by position, so the columns must stay in the member order of LayerFactors. The
        // Milky Way nebula may exceed 1: at 20000 ly it is 1 + 10000 / 270000, about 1.037, so it
        // must not be clamped there.
        GalaxyManager::LayerFactors k;
    } cases[] = {
        // s, c, b, g, v, u, f, sky on
        {500 * AU, {0, 0, 0, 0, 0, 0, 1, true}},
        {0.5 * Ly, {0, 0, 0, 0, 0, 0, 1, true}},
        {50 * Ly, {0, 0, 0, 0, 0, 0, 1, true}},
        {150 * Ly, {0.5f * i, 0, 0, 0, 0, 0, 1, true}},
        {500 * Ly, {i, 0, 0, 0, 0, 0, 1, true}},
        {1000 * Ly, {i, 0.25f, 0, 0, 0, 0, 1, true}},
        {2500 * Ly, {i, 0.625f, 0, 0, 0, 0, 0.95f, true}},
        {6000 * Ly, {0, 0.5f, 1.0f, 0, 0, 0, 1 - 5000.0f / 30000, true}},
        {20000 * Ly, {0, 0, 1 + 10000.0f / 270000, 0, 0, 0, 1 - 19000.0f / 30000, true}},
        {31000 * Ly, {0, 0, 1 - 1000.0f / 270000, 0, 0, 0, 0, false}},
        {150000 * Ly, {0, 0, 1 - 120000.0f / 270000, 0, 0, 0, 0, false}},
        {500000 * Ly, {0, 0, 0, 0.5f, 0, 0, 0, false}},
        {10e6 * Ly, {0, 0, 0, 1, 0, 0, 0, false}},
        {75e6 * Ly, {0, 0, 0, 0.5f, 0.5f, 0, 0, false}},
        {350e6 * Ly, {0, 0, 0, 0, 1, 0.5f, 0, false}},
        {2e9 * Ly, {0, 0, 0, 0, 1, 1, 0, false}},
    };
    for (const auto& c : cases) {
        const auto k = GalaxyManager::layerFactors(c.L, i);
        const double ly = c.L / Ly;
        // The tolerance is well below the smallest step the table must tell apart: at 31000 ly the
        // nebula factor is 1000 / 270000, about 0.0037, short of 1.
        EXPECT_NEAR(k.nearbyStars, c.k.nearbyStars, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.localNebula, c.k.localNebula, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.milkyWayNebula, c.k.milkyWayNebula, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.nearbyGalaxies, c.k.nearbyGalaxies, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.virgoSupercluster, c.k.virgoSupercluster, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.superclusters, c.k.superclusters, 1e-5) << ly << " ly";
        EXPECT_NEAR(k.skyAlpha, c.k.skyAlpha, 1e-5) << ly << " ly";
        EXPECT_EQ(k.skyOn, c.k.skyOn) << ly << " ly";
    }
}

// The expected figures follow 1 + magnitude / 40, held between 0 and 1. The Sun's -26.74 gives
// 0.3315 and -20 gives 0.5, while 12 and -60 fall outside the range and end at 1 and 0.
TEST(GalaxyManagerFactors, TheSkyDimsWithTheBrightestBodyInView) {
    const struct {
        float magnitude;
        float illumination;
    } cases[] = {{-26.74f, 0.3315f}, {12.0f, 1.0f}, {0.0f, 1.0f}, {-20.0f, 0.5f}, {-60.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(GalaxyManager::illuminationFor(c.magnitude), c.illumination, 1e-5f)
            << c.magnitude;
}

// The manager's hierarchy in the child order it relies on, with a camera aimed at nothing
// in particular: only its distance in metres matters here.
class GalaxyManagerTest : public ::testing::Test {
protected:
    // The order matters: globals are reset first, the layers exist before the manager is added,
    // and the home system, camera and scale are in place before Start is called by hand.
    void SetUp() override {
        Globals::resetForTests();
        GameObject& root = scene.createObject("Sky");
        GameObject& object = root.createChild("Galaxy Manager");
        GameObject& milkyWay = object.createChild("Milky Way Group");
        GameObject& layers = milkyWay.createChild("Layers");
        layers.createChild("Nearby Stars").addComponent<Starfield>();
        layers.createChild("Skybox").addComponent<MeshRenderer>().insideOut = true;
        layers.createChild("Plane").addComponent<MeshRenderer>();
        layers.createChild("Local Nebula").addComponent<Starfield>();
        layers.createChild("Nebula").addComponent<Starfield>();
        layers.createChild("Nucleus").addComponent<Starfield>();
        milkyWay.createChild("Milky Way");
        GameObject& virgo = object.createChild("Virgo Group");
        GameObject& nearby = virgo.createChild("Nearby Galaxies");
        nearby.addComponent<Starfield>();
        // A Starfield below the one on Nearby Galaxies itself. It is the single entry the Start
        // test expects in nearbyGalaxyStarfields, so the parent's own field is not counted there.
        nearby.createChild("Andromeda").addComponent<Starfield>();
        virgo.createChild("Virgo").addComponent<Starfield>();
        object.createChild("Universe Group").createChild("Superclusters").addComponent<Starfield>();
        manager = &object.addComponent<GalaxyManager>();

        home = &scene.createObject("Solar System");
        // Away from the origin, so that a manager which fails to take over the home system's
        // position is noticed.
        home->transform().setLocalPosition(glm::vec3(3, -4, 5));
        Universe::solarSystems.resize(1);
        Universe::solarSystems[0].solarSystemObject = home;

        GameObject& cameraObject = scene.createObject("Main Camera");
        camera = &cameraObject.addComponent<SpaceCamera>();
        Universe::spaceCameraComponent = camera;
        // Enters the expected star radii as a factor, which makes them tiny; the radius checks
        // below therefore compare ratios.
        Globals::Scale = 2e-10f;
        manager->Start();
    }

    // Universe holds pointers into this fixture's scene, which is destroyed after TearDown, so
    // they are dropped here before they can dangle into the next test.
    void TearDown() override {
        Universe::clear();
        Globals::resetForTests();
    }

    // Runs one frame of the manager alone, not of the scene. The distance is narrowed to float:
    // near 31000 ly, about 2.9e20 m, neighbouring floats lie about 1.8e13 m apart, so a test must
    // not rely on hitting a band edge exactly.
    void frameAt(double metres) {
        camera->distanceFromTarget_m = static_cast<float>(metres);
        manager->Update();
    }

    // Owns the objects that the raw pointers below refer to.
    Scene scene;
    GalaxyManager* manager = nullptr;
    GameObject* home = nullptr;
    SpaceCamera* camera = nullptr;
};

TEST_F(GalaxyManagerTest, StartTakesEveryLayerAndHidesTheGroups) {
    for (GameObject* o : {manager->NearbyStars, manager->MilkyWaySkybox, manager->MilkyWayPlane,
                          manager->LocalNebula, manager->MilkyWayNebula, manager->MilkyWayNucleus,
                          manager->MilkyWayLabel, manager->NearbyGalaxies,
                          manager->VirgoSupercluster, manager->Superclusters})
        EXPECT_NE(o, nullptr);
    EXPECT_EQ(manager->MilkyWayLabel->name, "Milky Way");
    EXPECT_EQ(manager->Superclusters->name, "Superclusters");
    EXPECT_EQ(manager->nearbyGalaxyStarfields.size(), 1u);
    // Fatal on failure, because the next line dereferences the material.
    ASSERT_NE(manager->MilkyWayMaterial, nullptr);
    EXPECT_EQ(manager->MilkyWayMaterial->color, glm::vec4(1.0f));
    // The groups stay hidden until the first Update decides, from the camera distance, which of
    // them to show.
    for (GameObject* group : {manager->MilkyWayGroup, manager->VirgoSuperclusterGroup,
                              manager->ObservableUniverseGroup})
        EXPECT_FALSE(group->activeSelf()) << group->name;
}

// The Sun's magnitude of -26.74 gives a brightness of 1 - 26.74 / 40 = 0.3315. At this distance
// the fade is still 1, so the brightness appears unchanged in both the red channel and the alpha.
TEST_F(GalaxyManagerTest, AtTheSunTheSkyAloneShowsDimmedByItsGlare) {
    Globals::brigtestObjectMagnitude = -26.74f;
    frameAt(1e9);
    EXPECT_TRUE(manager->MilkyWayGroup->activeSelf());
    EXPECT_TRUE(manager->MilkyWaySkybox->activeSelf());
    EXPECT_FALSE(manager->MilkyWayPlane->activeSelf());
    EXPECT_FALSE(manager->NearbyStars->activeSelf());
    EXPECT_FALSE(manager->LocalNebula->activeSelf());
    EXPECT_FALSE(manager->VirgoSuperclusterGroup->activeSelf());
    EXPECT_NEAR(manager->skyboxIllumination, 0.3315f, 1e-5f);
    const glm::vec4 sky = manager->MilkyWayMaterial->color;
    EXPECT_NEAR(sky.r, 0.3315f, 1e-5f);
    EXPECT_NEAR(sky.a, 0.3315f, 1e-5f);
    EXPECT_EQ(manager->transform().localPosition(), glm::vec3(3, -4, 5));

    // The distance stays the same, so the sky can return to full strength only if the change of
    // magnitude is noticed by itself.
    Globals::brigtestObjectMagnitude = 12;
    frameAt(1e9);
    EXPECT_FLOAT_EQ(manager->MilkyWayMaterial->color.a, 1.0f);
}

TEST_F(GalaxyManagerTest, At150LightYearsTheNearbyStarsShowAtHalfTheSkyBrightness) {
    Globals::brigtestObjectMagnitude = -20;  // sky at 0.5
    frameAt(150 * Ly);
    EXPECT_TRUE(manager->NearbyStars->activeSelf());
    // Half of the band's ramp at 150 ly times the sky brightness of 0.5.
    const float s = 0.25f;
    // Checked as a ratio to the expected 0.25 * 2e-10 * 0.003 = 1.5e-13, since an absolute
    // tolerance of 1e-4 would accept a radius of zero.
    EXPECT_NEAR(manager->NearbyStarfield->largestStarRadius / (s * Globals::Scale * 0.003f), 1,
                1e-4f);
    EXPECT_NEAR(
        manager->NearbyStarfield->smallestStarRadius / manager->NearbyStarfield->largestStarRadius,
        0.1f, 1e-6f);
    // The largest and smallest radius both change in this frame, yet the field may be rebuilt just
    // once.
    EXPECT_EQ(manager->NearbyStarfield->rebuilds(), 1);

    Globals::config_stars = false;
    // The camera moves as well, so the layers are certain to be worked out again and the setting
    // is read. Whether the setting alone would trigger that is not tested here.
    frameAt(160 * Ly);
    EXPECT_FALSE(manager->NearbyStars->activeSelf());
}

// The disc's alpha is what the sky has lost: (4000 - 1000) / 30000 = 0.1 and (16000 - 1000) /
// 30000 = 0.5. At exactly 1000 ly that is 0 and the disc stays hidden; past 31000 ly it holds at
// 1.
TEST_F(GalaxyManagerTest, Beyond1000LightYearsTheDiscShowsUnderAFadingSkyUntilItIsGone) {
    const struct {
        double L;
        bool sky;
        bool plane;
        float planeAlpha;
    } cases[] = {
        {500 * Ly, true, false, 0},
        {1000 * Ly, true, false, 0},
        {4000 * Ly, true, true, 0.1f},
        {16000 * Ly, true, true, 0.5f},
        // The camera distance is single precision, so the exact edge is a hair off.
        {31010 * Ly, false, true, 1.0f},
        {1e9 * Ly, false, true, 1.0f},
    };
    // One manager passes through the rows from near to far, so each state must also follow
    // correctly from the one before.
    for (const auto& c : cases) {
        frameAt(c.L);
        EXPECT_EQ(manager->MilkyWaySkybox->activeSelf(), c.sky) << c.L / Ly;
        EXPECT_EQ(manager->MilkyWayPlane->activeSelf(), c.plane) << c.L / Ly;
        // A hidden disc's alpha has no effect, so the table's zeros are not compared.
        if (c.plane) {
            EXPECT_NEAR(manager->MilkyWayPlaneMaterial->color.a, c.planeAlpha, 1e-4f) << c.L / Ly;
        }
    }
}

// The magnitude is still its reset value of 12, which gives full brightness, so the alpha is the
// fade alone: 1 - (7000 - 1000) / 30000 = 0.8.
TEST_F(GalaxyManagerTest, TheSkyTakesTheDopplerTintWithItsFade) {
    Globals::backgroundDopplerColor = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    frameAt(7000 * Ly);
    const glm::vec4 sky = manager->MilkyWayMaterial->color;
    EXPECT_NEAR(sky.g, 0.5f, 1e-6f);
    EXPECT_NEAR(sky.b, 0.25f, 1e-6f);
    EXPECT_NEAR(sky.a, 0.8f, 1e-4f);  // f = 0.8 at full brightness
    EXPECT_EQ(manager->backgroundColor, Globals::backgroundDopplerColor);
    // Beyond 8000 ly the tint no longer reaches the sky.
    Globals::backgroundDopplerColor = glm::vec4(0.2f, 0.2f, 1.0f, 1.0f);
    frameAt(9000 * Ly);
    // The sky keeps the green of 0.5 it was given at 7000 ly rather than the new 0.2. This is why
    // the test has to visit the nearer distance first.
    EXPECT_NEAR(manager->MilkyWayMaterial->color.g, 0.5f, 1e-6f);
}

TEST_F(GalaxyManagerTest, NothingIsSetAgainWhileTheViewStandsStill) {
    // Within the faded-sky band too, where the applied colour's alpha differs from the tint's.
    for (double L : {1e9, 150 * Ly, 5000 * Ly, 50e6 * Ly}) {
        // The first frame at a new distance may recompute and rebuild, so the counters are read
        // after it and must then hold still for three more frames.
        frameAt(L);
        const int recomputed = manager->recomputations;
        const int rebuilds =
            manager->NearbyStarfield->rebuilds() + manager->LocalNebulaStarfield->rebuilds() +
            manager->MilkyWayNebulaStarfield->rebuilds() + manager->NearbyGalaxyfield->rebuilds();
        for (int frame = 0; frame < 3; ++frame) frameAt(L);
        EXPECT_EQ(manager->recomputations, recomputed) << L / Ly;
        EXPECT_EQ(manager->NearbyStarfield->rebuilds() + manager->LocalNebulaStarfield->rebuilds() +
                      manager->MilkyWayNebulaStarfield->rebuilds() +
                      manager->NearbyGalaxyfield->rebuilds(),
                  rebuilds)
            << L / Ly;
    }
    // A new brightest magnitude or tint is a change; beyond 8000 ly neither counts.
    frameAt(500 * Ly);
    int before = manager->recomputations;
    Globals::brigtestObjectMagnitude = -5;
    // The same distance again, so the single recomputation can come only from the new magnitude;
    // the tint is then changed separately to show that it counts by itself.
    frameAt(500 * Ly);
    EXPECT_EQ(manager->recomputations, before + 1);
    Globals::backgroundDopplerColor = glm::vec4(0.9f, 1, 1, 1);
    frameAt(500 * Ly);
    EXPECT_EQ(manager->recomputations, before + 2);
    // Moving out is itself a change, so the baseline is taken again after this frame.
    frameAt(1e6 * Ly);
    before = manager->recomputations;
    Globals::brigtestObjectMagnitude = -10;
    Globals::backgroundDopplerColor = glm::vec4(1.0f);
    frameAt(1e6 * Ly);
    EXPECT_EQ(manager->recomputations, before);
}

// At 6000 ly the local nebula has factor 0.5 and the Milky Way nebula factor 1, so one distance
// shows both and the setting can be seen to hide both.
TEST_F(GalaxyManagerTest, TheNebulaeAndGalaxiesFollowTheirDetailSettings) {
    frameAt(6000 * Ly);
    EXPECT_TRUE(manager->LocalNebula->activeSelf());
    EXPECT_TRUE(manager->MilkyWayNebula->activeSelf());
    EXPECT_TRUE(manager->MilkyWayNucleus->activeSelf());
    EXPECT_NEAR(manager->MilkyWayNucleusStarfield->largestStarRadius /
                    manager->MilkyWayNebulaStarfield->largestStarRadius,
                120.0f, 1e-3f);
    Globals::config_clouds = false;
    frameAt(6100 * Ly);
    EXPECT_FALSE(manager->LocalNebula->activeSelf());
    EXPECT_FALSE(manager->MilkyWayNebula->activeSelf());
    EXPECT_FALSE(manager->MilkyWayNucleus->activeSelf());

    // The nearby galaxies hand over to the Virgo supercluster here, with factors of 0.5 each, so
    // both must be active together.
    frameAt(75e6 * Ly);
    EXPECT_TRUE(manager->VirgoSuperclusterGroup->activeSelf());
    EXPECT_TRUE(manager->NearbyGalaxies->activeSelf());
    EXPECT_TRUE(manager->VirgoSupercluster->activeSelf());
    // So small a tolerance in effect demands equality: the child galaxy's field must get the same
    // radius as its parent's.
    EXPECT_NEAR(manager->nearbyGalaxyStarfields[0]->largestStarRadius,
                manager->NearbyGalaxyfield->largestStarRadius, 1e-30f);
    frameAt(350e6 * Ly);
    EXPECT_TRUE(manager->ObservableUniverseGroup->activeSelf());
    EXPECT_TRUE(manager->Superclusters->activeSelf());
    // The factor for the superclusters is 0.5 at 350 million ly, hence the 0.5 in the expected
    // radius.
    EXPECT_NEAR(manager->SuperclusterClouds->largestStarRadius / (0.5f * Globals::Scale * 0.04f), 1,
                1e-4f);

    // With galaxies off, both outer groups disappear while the Milky Way group remains. The later
    // check at 10 million ly matters because the nearby galaxies would have their full factor of 1
    // there.
    Globals::config_galaxies = false;
    frameAt(351e6 * Ly);
    EXPECT_FALSE(manager->VirgoSuperclusterGroup->activeSelf());
    EXPECT_FALSE(manager->ObservableUniverseGroup->activeSelf());
    EXPECT_TRUE(manager->MilkyWayGroup->activeSelf());
    frameAt(10e6 * Ly);
    EXPECT_FALSE(manager->VirgoSuperclusterGroup->activeSelf());
    EXPECT_FALSE(manager->NearbyGalaxies->activeSelf());
}

}  // namespace
