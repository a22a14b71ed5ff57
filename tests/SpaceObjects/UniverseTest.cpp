// The universe registry on a small universe built in code: loading, the per-frame focus
// rules, the floating origin, tap selection through a fake projection, random planets and
// orbit lines.

#include "SpaceObjects/Universe.h"

#include "Constants.h"
#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Trajectory.h"
#include "TimeManager.h"
#include "platform/runtime/Random.h"
#include "platform/scene/CameraProjection.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// A pinhole camera at `eye` looking along +z: world (x, y) maps to 800×600 pixels around the
// centre. A point behind the eye is mirrored the way a real projection mirrors it, so a test
// can put a body behind the camera exactly under the tap.
class FakeProjection : public CameraProjection {
public:
    // onPlane and behind read just eye.z, so their pixels come out right only while the eye keeps
    // x = y = 0 and a negative z.
    glm::vec3 eye{0.0f, 0.0f, -10.0f};
    float focal = 100.0f;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const override {
        const glm::vec3 d = world - eye;
        // The absolute value gives a point in front and one equally far behind the same pixel; the
        // small floor avoids dividing by zero for a point in the plane of the eye.
        const float depth = std::abs(d.z) < 1e-6f ? 1e-6f : std::abs(d.z);
        // With the default eye, world (10, 0, 0) has depth 10 and lands on x = 400 + 100·10/10 =
        // 500, y = 300. The returned z keeps its sign, which is the one thing that tells a point
        // behind the camera from one in front.
        return {400.0f + focal * d.x / depth, 300.0f + focal * d.y / depth, d.z};
    }
    glm::vec3 cameraPosition() const override { return eye; }
    glm::vec2 screenSize() const override { return {800.0f, 600.0f}; }

    /// The world point in the plane z = 0 that lands on this pixel.
    glm::vec3 onPlane(glm::vec2 pixel) const {
        // Inverse of worldToScreenPoint for z = 0: pixel (500, 300) gives x = 100·10/100 = 10.
        const float depth = -eye.z;
        return {(pixel.x - 400.0f) * depth / focal, (pixel.y - 300.0f) * depth / focal, 0.0f};
    }
    /// A point behind the camera that also lands on this pixel.
    glm::vec3 behind(glm::vec2 pixel) const {
        const float depth = 10.0f;
        return {(pixel.x - 400.0f) * depth / focal, (pixel.y - 300.0f) * depth / focal,
                eye.z - depth};
    }
};

// The universe registry and Globals are static, so they outlive a test. SetUp points them at
// objects this fixture owns, and TearDown resets what the tests change most. Derived fixtures must
// run this SetUp first, since aim() needs the camera it creates.
class UniverseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::selectSpaceshipTarget = false;
        // Milliseconds counted from the start of year 1: 730119 days of 86,400,000 ms.
        Globals::timeMs = 63'082'281'600'000;  // 2000-01-01
        cameraObject = &world.scene.createObject("Main Camera");
        camera = &cameraObject->addComponent<SpaceCamera>();
        Universe::mainCamera = cameraObject;
        Universe::spaceCameraComponent = camera;
    }

    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the registry is emptied
        // while the scene objects it refers to still exist.
        Universe::clear();
        Globals::Scale = 1;
        Globals::selectSpaceshipTarget = false;
    }

    // ASSERT_TRUE returns from this helper alone, so after a failed load the caller's next lines
    // still run.
    void load() { ASSERT_TRUE(Universe::LoadUniverse(*world.root)); }

    /// Aims the camera at a body from a distance in metres, without moving anything.
    void aim(SpaceObject* body, double metres) { aim(&body->gameObject(), metres); }
    // Takes a GameObject so that a whole system, such as Binary, can be the target as well as a
    // body.
    void aim(GameObject* object, double metres) {
        camera->target = object;
        camera->targetComponent = object->getComponent<SpaceObject>();
        // The camera distance stays fixed and the scale carries the real distance:
        // distanceFromTarget / Scale gives back `metres`. Tests that need world units to be metres
        // set Scale to 1 afterwards and write the distance into distanceFromTarget, so those two
        // lines must follow aim().
        Globals::Scale = static_cast<float>(Constants::DefaultCameraDistance / metres);
        camera->distanceFromTarget = Constants::DefaultCameraDistance;
    }

    // Sets the world position and leaves every other object alone once load() has hung the bodies
    // directly from the root; before that, moving a planet would drag its moon along.
    static void place(GameObject* object, glm::vec3 p) { object->transform().setPosition(p); }
    static void place(SpaceObject* body, glm::vec3 p) { place(&body->gameObject(), p); }

    FixtureUniverse world;
    GameObject* cameraObject = nullptr;
    SpaceCamera* camera = nullptr;
};

// ---------------------------------------------------------------------------------------
// Load

TEST_F(UniverseTest, LoadFillsTheRegistryInSceneOrder) {
    // Moons and stars do not count as planets, and -1 marks a level that does not apply: Wanderer
    // orbits the pair of stars, so it has no star index.
    load();
    EXPECT_EQ(Universe::nSolarSystems, 2);
    EXPECT_EQ(Universe::getTotalPlanets(), 4);  // Inner, Ringed, Close, Wanderer
    EXPECT_EQ(Universe::observableUniverse, world.root);
    EXPECT_EQ(Universe::relativisticSpace, world.relativisticSpace);
    EXPECT_EQ(Universe::sun, world.sun);
    EXPECT_EQ(Universe::earth, nullptr);  // the fixture has no planet 2
    EXPECT_EQ(world.close->solarSystemIndex(), 1);
    EXPECT_EQ(world.close->starIndex(), 1);
    EXPECT_EQ(world.wanderer->starIndex(), -1);
    EXPECT_EQ(world.moon->satelliteIndex(), 0);
    // Every body now hangs directly from the root.
    EXPECT_EQ(world.moon->transform().parent(), &world.root->transform());
}

// The root has children here, just no systems among them. A refused load must leave the registry
// empty rather than half pointing at the rejected root.
TEST_F(UniverseTest, LoadRefusesARootWithoutSystems) {
    GameObject& empty = world.scene.createObject("Empty");
    empty.createChild("Fleet");
    empty.createChild("Sky");
    EXPECT_FALSE(Universe::LoadUniverse(empty));
    EXPECT_TRUE(Universe::solarSystems.empty());
    EXPECT_EQ(Universe::observableUniverse, nullptr);
}

TEST_F(UniverseTest, LoadRefusesASystemWithoutItsComponents) {
    // The bare child is added after the fixture's valid systems, so the load has to check every
    // system before it changes one. A load that initialised as it went would already have moved
    // the moon to the root.
    world.root->createChild("Not a system");
    EXPECT_FALSE(Universe::LoadUniverse(*world.root));
    EXPECT_TRUE(Universe::solarSystems.empty());
    // Nothing was initialised: the moon still hangs from its planet.
    EXPECT_EQ(world.moon->transform().parent(), &world.ringed->transform());
}

// ---------------------------------------------------------------------------------------
// Focus systems

class UniverseFocusTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        // A moon for the inner planet too, so a change of planet has moons on both sides.
        world.inner->nChildren = 1;
        // The pebble and its orbit values have to be in place before load(), which takes it into
        // the registry with the fixture's own bodies.
        GameObject& o = FixtureUniverse::addBody(world.inner->gameObject(), "Pebble", false, true);
        pebble = o.getComponent<SpaceObject>();
        pebble->semimajorAxis = 9.4e6;
        pebble->translationPeriod = 0.32;
        pebble->mass = 1e16f;
        pebble->radius = 1.1e4f;
        load();
    }

    // Local positions can be compared directly because loading gives both bodies the same parent.
    // Near 1e11 m neighbouring floats are 8192 m apart, so callers compare offsets with a relative
    // tolerance.
    static double offset(const SpaceObject* body, const SpaceObject* parent) {
        return glm::length(glm::dvec3(body->transform().localPosition()) -
                           glm::dvec3(parent->transform().localPosition()));
    }

    SpaceObject* pebble = nullptr;
};

TEST_F(UniverseFocusTest, ChangingPlanetSwapsWhichMoonsAreActiveAndMoved) {
    // The first frame makes Inner the focused planet, so the second has a real change to handle:
    // Pebble must be switched off together with its orbit line, and the moon switched on.
    aim(world.inner, 2.5 * world.inner->radius);
    Universe::UpdatePositions();
    EXPECT_TRUE(pebble->gameObject().activeSelf());
    EXPECT_FALSE(world.moon->gameObject().activeSelf());

    aim(world.ringed, 2.5 * world.ringed->radius);
    // One hour passes, so the moon's position from loading is out of date when it becomes active
    // again; it must be moved in that same frame, not the next one.
    Globals::timeMs += 3'600'000;
    Universe::UpdatePositions();
    EXPECT_FALSE(pebble->gameObject().activeSelf());
    EXPECT_FALSE(pebble->trajectory->isActive());
    EXPECT_TRUE(world.moon->gameObject().activeSelf());
    // The moon was placed on its orbit this frame.
    const double r = world.moon->calculateDistanceFromFocus(world.moon->trueAnomaly);
    EXPECT_NEAR(offset(world.moon, world.ringed) / r, 1.0, 1e-4);
    // Exact equality is fair here, because both sides come from the same function at the same
    // time.
    EXPECT_EQ(world.moon->meanAnomaly, world.moon->calculateMeanAnomaly(Milliseconds(Globals::timeMs)));
}

TEST_F(UniverseFocusTest, OtherSystemsKeepTheirStarsButLoseTheirPlanets) {
    // The target is in the Sun's system, so Ringed stays active although it is not the target,
    // while the planets of the binary are switched off.
    aim(world.inner, 1e9);
    Universe::UpdatePositions();
    EXPECT_TRUE(world.alpha->gameObject().activeSelf());
    EXPECT_TRUE(world.beta->gameObject().activeSelf());
    EXPECT_FALSE(world.close->gameObject().activeSelf());
    EXPECT_FALSE(world.wanderer->gameObject().activeSelf());
    EXPECT_TRUE(world.ringed->gameObject().activeSelf());
}

TEST_F(UniverseFocusTest, BeyondAHundredLightYearsAllStarsGoDarkAndNothingMoves) {
    aim(world.inner, 1e9);
    Universe::UpdatePositions();
    // Measured after a normal frame, so the planet is on its orbit and the later comparison starts
    // from a settled position.
    const double before = offset(world.inner, world.sun);

    aim(world.sun, 150 * static_cast<double>(Constants::ly));
    Globals::timeMs += 20LL * 86'400'000;  // a quarter of the inner planet's year
    Universe::UpdatePositions();
    // The Sun goes dark too, even though it is the target.
    for (const SpaceObject* star : {world.sun, world.alpha, world.beta})
        EXPECT_FALSE(star->gameObject().activeSelf()) << star->gameObject().name;
    EXPECT_NEAR(offset(world.inner, world.sun), before, before * 1e-6);
}

TEST_F(UniverseFocusTest, TheTargetEndsAtTheWorldOriginWithItsParentAtMinusItsOffset) {
    aim(world.moon, 2.5 * world.moon->radius);
    Universe::UpdatePositions();
    // The target must be at exactly zero, without a tolerance. The parent therefore sits at minus
    // the moon's orbital offset, and adding the two gives nearly nothing compared with the size of
    // the orbit.
    EXPECT_EQ(world.moon->transform().position(), glm::vec3(0.0f));
    const glm::dvec3 orbital = world.moon->calculatePosition(world.moon->trueAnomaly);
    const glm::dvec3 parent(world.ringed->transform().localPosition());
    EXPECT_NEAR(glm::length(parent + orbital) / glm::length(orbital), 0.0, 1e-4);
}

// ---------------------------------------------------------------------------------------
// Floating origin

TEST_F(UniverseTest, CenterAroundPositionShiftsSystemsAndBodiesAlike) {
    load();
    // Three different components, so a swapped axis or a wrong sign would show. The exact
    // comparisons below expect one float subtraction per object; a moon still attached to its
    // planet would be shifted twice.
    const glm::vec3 p(1e11f, -2e10f, 3e9f);
    const glm::vec3 binaryBefore = world.binaryData->newtonianPosition;
    const glm::vec3 closeBefore = world.close->transform().localPosition();
    const glm::vec3 moonBefore = world.moon->transform().localPosition();
    Universe::centerAroundPosition(p);
    EXPECT_EQ(world.binaryData->newtonianPosition, binaryBefore - p);
    EXPECT_EQ(world.binarySystem->transform().localPosition(), binaryBefore - p);
    EXPECT_EQ(world.close->transform().localPosition(), closeBefore - p);
    EXPECT_EQ(world.moon->transform().localPosition(), moonBefore - p);
}

TEST_F(UniverseTest, CenterAroundTargetPutsAFarBodyExactlyAtTheOrigin) {
    load();
    // Around 4.1e16 neighbouring floats are about 4.3e9 m apart, so a shift that was rounded on
    // the way could leave the body far from the origin. Subtracting its own position gives exactly
    // zero.
    place(world.close, glm::vec3(4.1e16f, -3.3e16f, 1.234567e11f));
    Universe::centerAroundTarget(world.close->gameObject());
    EXPECT_EQ(world.close->transform().position(), glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------
// Tap selection

class UniverseTapTest : public UniverseTest {
protected:
    // load() comes first because it flattens the hierarchy; after that each placement moves one
    // object and cannot disturb a spot already set.
    void SetUp() override {
        UniverseTest::SetUp();
        load();
        Universe::mainCameraComponent = &projection;
        Globals::Scale = 1;
        // Everything on distinct pixels, at least 100 apart.
        spots = {
            {"Sun System", {100, 500}}, {"Binary", {700, 500}}, {"Sun", {150, 400}},
            {"Inner", {250, 400}},      {"Ringed", {350, 400}}, {"Moon", {450, 400}},
            {"Alpha", {550, 400}},      {"Beta", {650, 400}},   {"Close", {250, 200}},
            {"Wanderer", {350, 200}},
        };
        for (auto& [name, pixel] : spots) place(world.scene.find(name), projection.onPlane(pixel));
    }

    // One pixel off on both axes puts the tap about 1.4 pixels from the named object, while every
    // other spot is at least 99 pixels away. An unknown name makes at() throw.
    GameObject* tapOn(const std::string& name) {
        return Universe::FindNearestObject(spots.at(name) + glm::vec2(1, 1));
    }

    FakeProjection projection;
    std::map<std::string, glm::vec2> spots;
};

// The target is what the camera follows, `tapped` lies under the tap, and `selected` is the
// expected answer: the tapped object if it is a candidate at this distance, otherwise the target.
struct TapCase {
    const char* what;
    const char* target;
    double distance;  // metres from the camera to the target
    const char* tapped;
    const char* selected;
};

class UniverseTapBandTest : public UniverseTapTest,
                            public ::testing::WithParamInterface<TapCase> {};

TEST_P(UniverseTapBandTest, SelectsOnlyTheCandidatesOfTheBand) {
    const TapCase& c = GetParam();
    GameObject* target = world.scene.find(c.target);
    aim(target, c.distance);
    Globals::Scale = 1;  // keep world = metres for the projection
    camera->distanceFromTarget = static_cast<float>(c.distance);
    // The target sits just beside the tapped body: only a candidate under the tap beats it.
    place(target, projection.onPlane(spots.at(c.tapped) + glm::vec2(30, 0)));
    GameObject* chosen = tapOn(c.tapped);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, c.selected);
}

const double AU = Constants::AU;
// The distances fall on either side of the band limits. 1000 AU is about 1.5e14 m and 200 ly about
// 1.89e18 m, so 1e15 offers systems and 2e18 does not. Ringed is tried at 1e8, 3e8 and 0.6 AU
// because its moons are candidates only in the middle one.
INSTANTIATE_TEST_SUITE_P(
    Bands, UniverseTapBandTest,
    ::testing::Values(
        TapCase{"beyond 200 ly systems are not candidates", "Sun", 2e18, "Binary", "Sun"},
        TapCase{"beyond 1000 AU systems are", "Sun", 1e15, "Binary", "Binary"},
        TapCase{"beyond 1000 AU planets are not", "Sun", 1e15, "Inner", "Sun"},
        TapCase{"near a star its planets are", "Sun", 1e12, "Inner", "Inner"},
        TapCase{"planets too small for the view are not", "Sun", 1e13, "Inner", "Sun"},
        TapCase{"stars of the system are", "Inner", 1e12, "Sun", "Sun"},
        TapCase{"stars of other systems are not", "Inner", 1e12, "Alpha", "Inner"},
        TapCase{"near a planet its moons are", "Ringed", 3e8, "Moon", "Moon"},
        TapCase{"close to a planet its moons are not", "Ringed", 1e8, "Moon", "Ringed"},
        TapCase{"a planet's moons are not candidates from afar", "Ringed", 0.6 * AU, "Moon",
                "Ringed"},
        TapCase{"a two-star barycentre offers its own planets", "Binary", 1e12, "Wanderer",
                "Wanderer"},
        TapCase{"a two-star barycentre does not offer a star's planets", "Binary", 1e12, "Close",
                "Binary"},
        TapCase{"a two-star barycentre offers its stars", "Binary", 1e12, "Beta", "Beta"}),
    [](const ::testing::TestParamInfo<TapCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must not differ in punctuation alone. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(UniverseTapTest, TheTargetCountsEvenBehindTheCamera) {
    // Tapping beside the target selects it again, wherever it is (a zoom-in follows).
    aim(world.sun, 1e12);
    Globals::Scale = 1;
    camera->distanceFromTarget = 1e12f;
    // The Sun projects to (790, 10), about 11 pixels from the tap, but with a negative depth. Any
    // other body would be dropped for that; the target is exempt.
    place(world.sun, projection.behind({790, 10}));
    EXPECT_EQ(Universe::FindNearestObject({780, 15}), &world.sun->gameObject());
}

TEST_F(UniverseTapTest, BodiesBehindTheCameraAreNeverSelected) {
    struct Case {
        const char* target;
        double distance;
        const char* hidden;
    } cases[] = {{"Sun", 1e15, "Binary"},
                 {"Sun", 1e12, "Inner"},
                 {"Ringed", 3e8, "Moon"},
                 {"Inner", 1e12, "Sun"}};
    // Objects stay where earlier rounds put them. Binary still lies under the tap in the second
    // round and Inner in the third, which works because neither is a candidate for that target and
    // distance, so the order of the cases matters.
    for (const Case& c : cases) {
        GameObject* target = world.scene.find(c.target);
        aim(target, c.distance);
        Globals::Scale = 1;
        camera->distanceFromTarget = static_cast<float>(c.distance);
        const glm::vec2 tap(400, 300);
        place(target, projection.onPlane(tap + glm::vec2(60, 0)));
        GameObject* hidden = world.scene.find(c.hidden);
        // Zero pixels from the tap against 60 for the target, so only the depth test can reject
        // it. The second placement uses the same pixel in front of the camera and must win.
        place(hidden, projection.behind(tap));
        EXPECT_EQ(Universe::FindNearestObject(tap), target) << c.hidden;
        place(hidden, projection.onPlane(tap));
        EXPECT_EQ(Universe::FindNearestObject(tap), hidden) << c.hidden;
    }
}

TEST_F(UniverseTapTest, AnEquidistantTapKeepsTheFirstSystemFound) {
    aim(world.sun, 1e15);
    Globals::Scale = 1;
    camera->distanceFromTarget = 1e15f;
    // The target is moved far from the tap so that it cannot beat the two systems, each exactly 20
    // pixels away. The tie then goes to the system that was loaded first, so a later one must be
    // strictly nearer to replace it.
    place(world.sun, projection.onPlane({20, 20}));
    place(world.sunSystem, projection.onPlane({380, 300}));
    place(world.binarySystem, projection.onPlane({420, 300}));
    EXPECT_EQ(Universe::FindNearestObject({400, 300}), world.sunSystem);
}

TEST_F(UniverseTapTest, DestinationPickingLetsAnEquidistantStarWin) {
    // A craft parked near the Sun, flown from its cockpit.
    GameObject& craftObject = world.root->createChild("Craft");
    SpaceObject& craft = craftObject.addComponent<SpaceObject>();
    craft.objectType = spaceObjectType::SPACESHIP;
    craft.radius = 20;
    // The craft is created after load(), so its indices and parent are set by hand.
    craft.setIndex(0, 0, -1, -1);
    craft.parentSpaceObject = world.sun;
    aim(&craftObject, 1e12);
    Globals::Scale = 1;
    camera->distanceFromTarget = 1e12f;
    place(world.sunSystem, projection.onPlane({380, 300}));
    place(world.sun, projection.onPlane({420, 300}));
    Globals::selectSpaceshipTarget = true;
    // Both are 20 pixels from the tap, but here the star beats the system found before it, unlike
    // a tie between two systems.
    EXPECT_EQ(Universe::FindNearestObject({400, 300}), &world.sun->gameObject());
    // Far away only the systems are offered, and the parent is the fallback.
    camera->distanceFromTarget = 2e14f;
    EXPECT_EQ(Universe::FindNearestObject({400, 300}), world.sunSystem);
    camera->distanceFromTarget = 2e18f;
    EXPECT_EQ(Universe::FindNearestObject({400, 300}), &world.sun->gameObject());
}

TEST_F(UniverseTapTest, ASpacecraftFarOutCanReachTheSolarSystemOnly) {
    GameObject& craftObject = world.root->createChild("Craft");
    SpaceObject& craft = craftObject.addComponent<SpaceObject>();
    craft.objectType = spaceObjectType::SPACESHIP;
    aim(&craftObject, 2e18);
    Globals::Scale = 1;
    camera->distanceFromTarget = 2e18f;
    // Binary is about 1.4 pixels from its tap and the craft about 29, so getting the craft back
    // shows that Binary was not offered.
    place(&craftObject, projection.onPlane(spots.at("Binary") + glm::vec2(30, 0)));
    EXPECT_EQ(tapOn("Sun System"), world.sunSystem);
    EXPECT_EQ(tapOn("Binary"), &craftObject);
}

// ---------------------------------------------------------------------------------------
// Random planets and orbit lines

TEST_F(UniverseTest, RandomPlanetsDrawEachBranchAThirdOfTheTime) {
    load();
    Universe::earth = world.inner;  // stands in for Earth
    // The fixed seed makes the counts repeatable. With 24000 draws the largest standard deviation
    // is about 0.003, so the tolerance of 0.015 leaves room for chance yet separates 1/12 from
    // 3/12.
    Random random(12345);
    std::map<const SpaceObject*, int> counts;
    const int draws = 24000;
    for (int i = 0; i < draws; ++i) ++counts[Universe::getRandomPlanet(random)];
    // Earth: 1/3 + 1/3·1/2 + 1/3·1/4; the other Solar planet 1/3·1/2 + 1/3·1/4; the binary's
    // planets 1/3·1/4 each.
    const struct {
        const SpaceObject* body;
        double p;
    } expected[] = {{world.inner, 7.0 / 12},
                    {world.ringed, 3.0 / 12},
                    {world.close, 1.0 / 12},
                    {world.wanderer, 1.0 / 12}};
    int total = 0;
    for (const auto& e : expected) {
        EXPECT_NEAR(counts[e.body] / double(draws), e.p, 0.015) << e.body->gameObject().name;
        total += counts[e.body];
    }
    // A null result or an unexpected body would be counted under its own key and leave this sum
    // short.
    EXPECT_EQ(total, draws);  // nothing else, never none
}

TEST_F(UniverseTest, RandomPlanetWithoutARandomSourceIsNone) {
    load();
    // The overload without an argument draws from this shared source and must return null when
    // there is none.
    Universe::random = nullptr;
    EXPECT_EQ(Universe::getRandomPlanet(), nullptr);
}

TEST_F(UniverseTest, DisableTrajectoriesHidesTheTargetSystemsLines) {
    load();
    struct Case {
        SpaceObject* target;
        std::vector<SpaceObject*> hidden;
        std::vector<SpaceObject*> kept;
    } cases[] = {
        // One star: its line stays; the moon of the target's planet goes.
        {world.ringed,
         {world.inner, world.ringed, world.moon},
         {world.sun, world.alpha, world.beta, world.close, world.wanderer}},
        // Two stars: both lines go; the other system is untouched.
        {world.close,
         {world.alpha, world.beta, world.close, world.wanderer},
         {world.sun, world.inner, world.ringed}},
    };
    // All the lines are switched on again in each round, so what the previous target hid does not
    // carry over.
    for (const Case& c : cases) {
        for (SpaceObject* body : {world.sun, world.inner, world.ringed, world.moon, world.alpha,
                                  world.beta, world.close, world.wanderer})
            body->trajectory->enable();
        aim(c.target, 1e9);
        Universe::disableTrajectories();
        for (SpaceObject* body : c.hidden)
            EXPECT_FALSE(body->trajectory->isActive()) << body->gameObject().name;
        for (SpaceObject* body : c.kept)
            EXPECT_TRUE(body->trajectory->isActive()) << body->gameObject().name;
    }
}

TEST_F(UniverseTest, StarMaterialsAreRefreshedForEveryStarOfEverySystem) {
    load();
    for (SpaceObject* star : {world.sun, world.alpha, world.beta}) {
        ASSERT_NE(star->surfaceComponent, nullptr);
        // Zeroing the counter discards refreshes from loading, so the check for 1 also catches a
        // star refreshed twice.
        star->surfaceComponent->materialRefreshes = 0;
    }
    Universe::initStarMaterials();
    for (SpaceObject* star : {world.sun, world.alpha, world.beta})
        EXPECT_EQ(star->surfaceComponent->materialRefreshes, 1) << star->gameObject().name;
}

TEST_F(UniverseTest, LightDistanceIsEarthsDistanceFromTheTarget) {
    load();
    EXPECT_FALSE(Universe::lightDistanceFromEarth().has_value());  // no target yet
    Universe::earth = world.inner;
    aim(world.ringed, 1e9);
    // A 3-4-5 triangle: the distance from the world origin, where the floating origin keeps the
    // target, is 5e11 m. Floats of that size are 32768 m apart, hence the tolerance of 1e5.
    place(world.inner, glm::vec3(3e11f, 4e11f, 0.0f));
    ASSERT_TRUE(Universe::lightDistanceFromEarth().has_value());
    EXPECT_NEAR(*Universe::lightDistanceFromEarth(), 5e11, 1e5);
}

// ---------------------------------------------------------------------------------------
// Brightness of the view

TEST_F(UniverseTest, TheBrightestMagnitudeCountsOnlyStarsInViewAndNotHidden) {
    load();
    FakeProjection projection;
    projection.eye = glm::vec3(0.0f, 0.0f, -1e7f);
    Universe::mainCameraComponent = &projection;
    // The camera object and the projection's eye must agree, so both are put 1e7 m in front of the
    // planet.
    place(cameraObject, projection.eye);
    aim(world.inner, 1e7);
    Globals::Scale = 1;
    world.inner->apparentMagnitude = 3.0f;
    world.sun->apparentMagnitude = -26.0f;
    place(world.inner, glm::vec3(0.0f));

    // A lower magnitude is brighter, so the Sun's -26 wins whenever it counts. At x = 5e10 it
    // lands near pixel 450, on the screen; at 1e12 near 1400, past the 800-pixel width. Behind the
    // camera it projects to about 410, so only its negative depth rules it out.
    const struct {
        const char* what;
        glm::vec3 sun;
        float expected;
    } cases[] = {
        {"the Sun straight behind the planet", {0.0f, 0.0f, 1e11f}, 3.0f},
        {"the Sun beside the planet", {5e10f, 0.0f, 1e11f}, -26.0f},
        {"the Sun behind the camera", {1e10f, 0.0f, -1e11f}, 3.0f},
        {"the Sun off the screen", {1e12f, 0.0f, 1e11f}, 3.0f},
    };
    for (const auto& c : cases) {
        place(world.sun, c.sun);
        EXPECT_EQ(Universe::calculateBrightestObjectMagnitude(), c.expected) << c.what;
    }

    // A star as the target counts only while it is on the screen.
    aim(world.sun, 1e7);
    place(world.sun, glm::vec3(0.0f));
    EXPECT_EQ(Universe::calculateBrightestObjectMagnitude(), -26.0f);
    // The eye is at z = -1e7, so this puts the Sun behind it. Nothing counts any more and the
    // result is 12, a value neither body has; the planet, no longer the target, does not add its
    // 3.
    place(world.sun, glm::vec3(0.0f, 0.0f, -2e7f));
    EXPECT_EQ(Universe::calculateBrightestObjectMagnitude(), 12.0f);
}

TEST_F(UniverseTest, TheShownDateLagsByTheLightTimeFromEarth) {
    load();
    Universe::earth = world.inner;  // stands in for Earth
    aim(world.ringed, 1e9);
    Globals::date =
        DateTime(63'902'822'400'000LL * DateTime::TicksPerMillisecond, DateTime::Kind::Utc);
    // Light takes 1.496e11 / 299,792,458 ≈ 499.0 seconds over this distance from the origin, and
    // the local date must be that much earlier than the date.
    place(world.inner, glm::vec3(1.496e11f, 0.0f, 0.0f));
    TimeManager::calculateLocalTime();
    EXPECT_NEAR(double(Globals::date - Globals::localDate) / DateTime::TicksPerSecond, 499.0, 0.5);
}

}  // namespace
