// Body surfaces: rotation under the clock, tidal locking, the shells found by child index,
// the atmosphere bands around the camera target's planet, a star's effects and the
// showcase copies.

#include "SpaceObjects/SpaceSurface.h"

#include "FixtureUniverse.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Exactly 730,119 whole days of DayMs, far beyond 32 bits, so clock values and differences stay in
// int64_t throughout.
constexpr int64_t J2000Ms = 63'082'281'600'000;
// The 64-bit type carries into products such as 400 * DayMs; 25 days of milliseconds already
// overflow a signed 32-bit integer.
constexpr int64_t DayMs = 86'400'000;
constexpr double DegToRad = 0.017453292519943295;

// Goes through the hierarchy, so the body must already have its surface as first child. The
// helpers below call this before load(), which is when shells and effects have to be in place.
GameObject& surfaceOf(SpaceObject* body) {
    return body->gameObject().transform().child(0)->gameObject();
}

// Shells under a body's surface, added before load as the scene builder does.
void addAtmosphere(SpaceObject* body) {
    surfaceOf(body).createChild("Atmosphere").addComponent<AtmosphereEffect>();
}
// Shells are looked up by child index, so the order of the add calls matters: atmosphere, then
// clouds, then rings, leaving out those a body lacks.
void addClouds(SpaceObject* body) {
    surfaceOf(body).createChild("Clouds").addComponent<CloudSphere>();
}
// The effect and its shadow sit on the same "Rings" object, so rings take up a single place in the
// child order.
void addRings(SpaceObject* body) {
    GameObject& rings = surfaceOf(body).createChild("Rings");
    rings.addComponent<RingEffect>();
    rings.addComponent<RingShadow>();
}
// Star effects are components of the surface itself rather than child objects, so they do not
// shift any shell's index.
void addStarEffects(SpaceObject* star) {
    GameObject& surface = surfaceOf(star);
    surface.addComponent<CoronaEffect>();
    surface.addComponent<ProminenceEffect>();
    surface.addComponent<ParticleEmitter>();
}

// A null pointer becomes "-", the same marker the expectation tables use for a shell that should
// not be found.
std::string nameOf(const GameObject* o) {
    return o ? o->name : "-";
}

// The surface's facing after turning by an angle about its own y axis from a start.
glm::vec3 turned(const glm::quat& start, float degrees) {
    // The turn stands to the right of the start rotation, so it acts about the local y axis,
    // wherever that axis points. With an identity start, 90 degrees carry (0, 0, 1) to (1, 0, 0).
    return start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
}

// ---------------------------------------------------------------------------------------
// Orientation and rotation
// ---------------------------------------------------------------------------------------

TEST(SpaceSurfaceRotation, SpinAxisIsNorthTippedByTheTiltAboutTheLineOfNodes) {
    struct Case {
        double tilt, inclination, node;  // entered degrees
    };
    // The rows cover no tilt, negative tilt, a negative node and tilts past a right angle. For
    // instance 97.8 + 0.8 = 98.6 degrees, whose cosine is negative, so that north axis points
    // below the reference plane.
    const Case cases[] = {{0, 0, 0},           {23.44, 0, 0},   {23.44, 0, 90}, {-30, 5, 200},
                          {-181.7, 3.4, 76.7}, {97.8, 0.8, 74}, {10, 10, -45}};
    for (const Case& c : cases) {
        FixtureUniverse u;
        // These three fields take degrees before load() and hold radians after it, so they must be
        // written first and read back only afterwards.
        u.inner->axialTilt = c.tilt;
        u.inner->inclination = c.inclination;
        u.inner->longAscendingNode = c.node;
        u.load();
        // Folded and converted by the load: the tilt includes the inclination.
        const double t = u.inner->axialTilt, node = u.inner->longAscendingNode;
        // 23.44 degrees with no inclination becomes about 0.4091 radians, and -30 with an
        // inclination of 5 becomes -25 degrees, about -0.4363.
        EXPECT_NEAR(t, (c.tilt + c.inclination) * DegToRad, 1e-9);
        // With a tilt of 23.44 degrees and the node at 0 this is about (0, 0.917, -0.398); moving
        // the node to 90 degrees swings the horizontal part round to give (0.398, 0.917, 0).
        const glm::vec3 expected(std::sin(t) * std::sin(node), std::cos(t),
                                 -std::sin(t) * std::cos(node));
        // Both vectors have unit length, so their dot product is the cosine of the angle between
        // them; 1e-5 below 1 allows about a quarter of a degree.
        const glm::vec3 axis = u.inner->getRotationAxis();
        EXPECT_NEAR(glm::dot(axis, expected), 1.0f, 1e-5f)
            << c.tilt << " " << c.inclination << " " << c.node;
    }
}

TEST(SpaceSurfaceRotation, SurfaceIsScaledToTheBodysRadius) {
    FixtureUniverse u;
    u.load();
    // The radius is read after load(), when the sun's has already been converted from the solar
    // radii it is entered in.
    for (SpaceObject* body : {u.inner, u.ringed, u.moon, u.sun})
        EXPECT_EQ(body->surfaceObject->transform().localScale(), glm::vec3(body->radius))
            << body->gameObject().name;
}

TEST(SpaceSurfaceRotation, TidallyLockedMoonKeepsFacingItsPlanetAtAnyTimeScale) {
    // Frame steps of one sixtieth of a second at time scales from real time to 10^8.
    for (int64_t scale : {int64_t(1), int64_t(1000), int64_t(1'000'000), int64_t(100'000'000)}) {
        FixtureUniverse u;
        u.load();
        ASSERT_TRUE(u.moon->surfaceComponent->tidalLockedSurface);
        ASSERT_FALSE(u.inner->surfaceComponent->tidalLockedSurface);
        // Multiplying before dividing keeps the precision: scale 1 gives 16 ms per frame, and 10^8
        // gives 1,666,666,666 ms, a little over 19 days per frame.
        const int64_t step = scale * 1000 / 60;
        // An offset of about 1.4 days keeps the run from starting at the epoch itself.
        Globals::timeMs = J2000Ms + 123'456'789;
        for (int frame = 0; frame < 40; ++frame) {
            Globals::timeMs += step;
            // Planet and moon are both moved before either surface is updated, because the facing
            // is checked against this frame's positions. At the largest scale a position one frame
            // old would be 19 days out of date.
            u.ringed->updatePosition(Universe::view());
            u.moon->updatePosition(Universe::view());
            u.ringed->updateSurface(Universe::view());
            u.moon->updateSurface(Universe::view());
            // The vector runs from moon to planet and is compared with the surface's local x axis.
            // A dot product above 0.9999 leaves less than one degree of error.
            const glm::vec3 towards = glm::normalize(u.ringed->transform().position() -
                                                     u.moon->surfaceObject->transform().position());
            // Longitude 0 faces the planet.
            ASSERT_GT(glm::dot(u.moon->surfaceObject->transform().right(), towards), 0.9999f)
                << "scale " << scale << " frame " << frame;
            // Its north is its own orbit's normal, not the planet's axis.
            const glm::dvec3 normal = Obliquity::orbitNormal(
                u.moon->inclination, u.moon->longAscendingNode, u.moon->orbitPlaneTilt);
            // Facing the planet fixes just one axis and leaves the roll about that line free, so
            // the up axis is checked separately against the orbit normal.
            const glm::vec3 up = u.moon->surfaceObject->transform().up();
            EXPECT_GT(glm::dot(glm::dvec3(up), normal), 0.9999);
        }
    }
}

TEST(SpaceSurfaceRotation, AJumpTurnsTheSurfaceByTheElapsedTimeModuloItsPeriodInOneStep) {
    struct Case {
        const char* body;
        int64_t jumpMs;
    };
    // A year of 365.25 days, 31,557,600,000 ms. The division by 100 comes last so that the quarter
    // day is kept.
    const int64_t year = 36525 * DayMs / 100;
    // Besides forward jumps the table has a backward one, one with 17 odd milliseconds, and a jump
    // of zero, which must leave the surface as it was.
    const Case cases[] = {{"Inner", year},       {"Inner", -year},        {"Ringed", year},
                          {"Ringed", 10 * year}, {"Wanderer", year + 17}, {"Inner", 0}};
    for (const Case& c : cases) {
        FixtureUniverse u;
        u.load();
        SpaceObject* body = std::string(c.body) == "Inner"    ? u.inner
                            : std::string(c.body) == "Ringed" ? u.ringed
                                                              : u.wanderer;
        SpaceSurface& surface = *body->surfaceComponent;
        ASSERT_FALSE(surface.tidalLockedSurface);
        const int64_t period = surface.rotationPeriodMilliseconds;
        EXPECT_EQ(period, SpaceObject::periodMilliseconds(body->rotationPeriod));

        // The first update brings the surface to a known clock value, so the second one turns it
        // by the jump alone. The start rotation has to be taken between the two.
        Globals::timeMs = J2000Ms + 5 * DayMs;
        body->updateSurface(Universe::view());
        const glm::quat start = body->surfaceObject->transform().rotation();
        Globals::timeMs += c.jumpMs;
        body->updateSurface(Universe::view());
        // The surface remembers the clock it was last turned to, and the next update measures its
        // elapsed time from there.
        EXPECT_EQ(surface.timeMs, Globals::timeMs);

        // Prograde: a negative angle about the surface's own y.
        const double phase = double(c.jumpMs % period) / double(period);
        // The whole turns were removed in integers above, before the conversion to floating point,
        // so a ten-year jump loses no precision. With a period of one day, 365.25 days would leave
        // a phase of 0.25 and -90 degrees. The remainder keeps the sign of the jump, so going back
        // in time turns the other way.
        const float degrees = static_cast<float>(-phase * 360.0);
        const glm::vec3 facing = body->surfaceObject->transform().forward();
        EXPECT_GT(glm::dot(facing, turned(start, degrees)), 0.99999f)
            << c.body << " jump " << c.jumpMs;
        // The axis does not move.
        EXPECT_GT(glm::dot(body->getRotationAxis(), start * glm::vec3(0, 1, 0)), 0.99999f);
    }
}

TEST(SpaceSurfaceRotation, RotationRateIsAFullTurnPerPeriodAndZeroWithoutOne) {
    // The rate depends on the argument alone, so a bare surface without a universe is enough here.
    SpaceSurface s;
    // Rates are in radians per millisecond: one day gives 2 pi / 8.64e7, about 7.27e-8, and half a
    // day twice that. A period of zero must give a rate of zero, not a division by zero.
    const struct {
        double days, w;
    } cases[] = {{1, 6.283185307179586 / 8.64e7}, {0.5, 2 * 6.283185307179586 / 8.64e7}, {0, 0}};
    for (const auto& c : cases) {
        s.setRotationW(c.days);
        EXPECT_DOUBLE_EQ(s.rotation_w, c.w) << c.days;
    }
}

TEST(SpaceSurfaceRotation, CloudsTurnAtTheirSpeedFactorOfTheSurfaceTurn) {
    FixtureUniverse u;
    u.inner->atmosphericPressure = 1;
    addAtmosphere(u.inner);
    addClouds(u.inner);
    u.load();
    SpaceSurface& surface = *u.inner->surfaceComponent;
    ASSERT_TRUE(surface.hasClouds);
    // Updating at a known time first means that the quarter period added below is the whole of the
    // measured turn.
    Globals::timeMs = J2000Ms;
    u.inner->updateSurface(Universe::view());
    // Local rotation leaves out what the clouds inherit from the surface. In world space the
    // surface's own -90 degrees would be added to it.
    const glm::quat clouds = surface.cloudsObject->transform().localRotation();
    const int64_t quarter = surface.rotationPeriodMilliseconds / 4;
    Globals::timeMs += quarter;
    u.inner->updateSurface(Universe::view());
    // The clouds' own turn, relative to the surface they sit on: 0.4 of a quarter turn.
    const glm::vec3 facing = surface.cloudsObject->transform().localRotation() * glm::vec3(0, 0, 1);
    // With the factor at 0.4 this comes to -36 degrees.
    const float expected = -90.0f * surface.cloudSpeedFactor;
    EXPECT_GT(glm::dot(facing, turned(clouds, expected)), 0.9999f);
}

// ---------------------------------------------------------------------------------------
// Surface children
// ---------------------------------------------------------------------------------------

TEST(SpaceSurfaceChildren, ShellsAreFoundByTheirPlaceInTheChildOrder) {
    struct Case {
        const char* what;
        bool ringedBody;
        float pressure;
        bool atmosphere, clouds, rings;  // shells present under the surface
        const char* atmosphereChild;
        const char* cloudsChild;
        const char* ringChild;
    };
    // The index of the rings depends on what precedes them: 0 when they are alone, 1 after an
    // atmosphere and 2 after atmosphere and clouds. A pressure of 0 goes with no atmosphere, while
    // both 1 and -1 go with one.
    const Case cases[] = {
        {"bare", false, 0, false, false, false, "-", "-", "-"},
        {"atmosphere", false, 1, true, false, false, "Atmosphere", "-", "-"},
        {"atmosphere and clouds", false, 1, true, true, false, "Atmosphere", "Clouds", "-"},
        {"rings", true, 0, false, false, true, "-", "-", "Rings"},
        {"atmosphere and rings", true, -1, true, false, true, "Atmosphere", "-", "Rings"},
        {"all three", true, -1, true, true, true, "Atmosphere", "Clouds", "Rings"},
    };
    for (const Case& c : cases) {
        FixtureUniverse u;
        SpaceObject* body = c.ringedBody ? u.ringed : u.inner;
        // Pressure and shells have to be set before load(), which is where the surface links up
        // its children.
        body->atmosphericPressure = c.pressure;
        if (c.atmosphere) addAtmosphere(body);
        if (c.clouds) addClouds(body);
        if (c.rings) addRings(body);
        u.load();
        const SpaceSurface& s = *body->surfaceComponent;
        EXPECT_EQ(nameOf(s.atmosphereObject), c.atmosphereChild) << c.what;
        EXPECT_EQ(nameOf(s.cloudsObject), c.cloudsChild) << c.what;
        EXPECT_EQ(nameOf(s.ringObject), c.ringChild) << c.what;
        EXPECT_EQ(s.hasClouds, c.clouds) << c.what;
        EXPECT_EQ(s.atmosphereComponent != nullptr, c.atmosphere) << c.what;
        EXPECT_EQ(s.cloudsComponent != nullptr, c.clouds) << c.what;
        // The component is null in the rows without an atmosphere, so its starting height can be
        // read only under this condition.
        if (c.atmosphere) {
            EXPECT_FLOAT_EQ(s.atmosphereComponent->height, 0.03f) << c.what;
        }
        // A fatal check, because the block below dereferences the ring whenever the row expects
        // one.
        ASSERT_EQ(s.ring != nullptr, c.rings) << c.what;
        if (c.rings) {
            // Loading must build the ring mesh exactly once, whereas the shadow may be recomputed
            // more often than that.
            EXPECT_EQ(s.ring->rebuilds, 1) << c.what;
            ASSERT_NE(s.ringShadow, nullptr);
            EXPECT_GE(s.ringShadow->recomputations, 1) << c.what;
        }
    }
}

TEST(SpaceSurfaceChildren, RingShadowPointsFromThePlanetTowardsItsStar) {
    FixtureUniverse u;
    addAtmosphere(u.ringed);  // a gas giant: the atmosphere comes first
    addRings(u.ringed);
    u.load();
    ASSERT_NE(u.ringed->surfaceComponent->ringShadow, nullptr);
    // The clock moves on from loading, so the shadow direction has to be worked out for the
    // planet's new place. The position is updated first because the direction is compared with it.
    Globals::timeMs = J2000Ms + 400 * DayMs;
    u.ringed->updatePosition(Universe::view());
    u.ringed->updateSurface(Universe::view());
    const glm::vec3 expected =
        glm::normalize(u.sun->transform().position() - u.ringed->transform().position());
    EXPECT_GT(glm::dot(u.ringed->surfaceComponent->ringShadow->lightDirection, expected), 0.9999f);
}

// ---------------------------------------------------------------------------------------
// Atmosphere and clouds around the camera target
// ---------------------------------------------------------------------------------------

class SpaceSurfaceAtmosphere : public ::testing::Test {
protected:
    // Puts the camera on the x axis of the target, so that its distance from the centre is the
    // scaled radius plus the height. At a scale of 0.0065 a radius of 1,000,000 m is 6,500 units,
    // and a height of 100 puts the camera at 6,600. Globals::Scale must therefore be set before
    // the call.
    void aimAt(SpaceObject* target, float heightAboveSurface) {
        // The camera is created on the first call and reused after that, so a test can change
        // targets within one scene.
        if (!camera) {
            GameObject& object = u.scene.createObject("Main Camera");
            camera = &object.addComponent<SpaceCamera>();
            Universe::mainCamera = &object;
            Universe::spaceCameraComponent = camera;
        }
        camera->targetComponent = target;
        camera->target = &target->gameObject();
        const glm::vec3 at = target->transform().position();
        const float distance = target->radius * Globals::Scale + heightAboveSurface;
        camera->gameObject().transform().setPosition(at + glm::vec3(distance, 0, 0));
    }

    FixtureUniverse u;
    SpaceCamera* camera = nullptr;
};

TEST_F(SpaceSurfaceAtmosphere, HeightAndCloudRadiusFollowTheCameraDistanceBands) {
    u.inner->atmosphericPressure = 1;
    addAtmosphere(u.inner);
    addClouds(u.inner);
    u.load();
    SpaceSurface& s = *u.inner->surfaceComponent;
    struct Case {
        float scale, a;  // scene units per metre; camera height over the surface, scene units
        bool atmosphere;
        float height, cloudRadius;
    };
    // Expected values between the two flat bands: q rises from 0 at 14,500 units to 1 at 29,000.
    // At 20,000 units and scale 0.0065, q is about 0.379, giving a height of about 0.0452 and a
    // cloud radius of about 1.0139. At smaller scales the growth shrinks in proportion to scale /
    // 0.0065.
    auto mid = [](float scale, float a) {
        const float q = (a - 1.45e4f) / 1.45e4f;
        return std::pair{q * 0.04f * scale / 0.0065f + 0.03f,
                         q * 0.03f * scale / 0.0065f + 1.0025f};
    };
    // Going outwards, the rows cover the low band with its fixed values, the blend, the outer band
    // where growth stays at its full amount, and heights at which the atmosphere is switched off.
    // The height of 0 in the last two rows is a filler and is not compared.
    const Case cases[] = {
        {0.0065f, 100.0f, true, 0.03f, 1.0025f},
        {0.0065f, 1.4e4f, true, 0.03f, 1.0025f},
        {0.0065f, 2.0e4f, true, mid(0.0065f, 2.0e4f).first, mid(0.0065f, 2.0e4f).second},
        {1e-4f, 2.5e4f, true, mid(1e-4f, 2.5e4f).first, mid(1e-4f, 2.5e4f).second},
        {0.0065f, 3.0e4f, true, 0.07f, 1.0325f},
        {1e-4f, 2.0e5f, true, 0.04f * 1e-4f / 0.0065f + 0.03f, 0.03f * 1e-4f / 0.0065f + 1.0025f},
        {0.0065f, 3.0e5f, false, 0, 1.0325f},
        {1e-6f, 1e7f, false, 0, 0.03f * 1e-6f / 0.0065f + 1.0025f},
    };
    for (const Case& c : cases) {
        // The scale comes before aimAt, which uses it to work out the camera distance.
        Globals::Scale = c.scale;
        aimAt(u.inner, c.a);
        // The counters are read just before the call, so the checks below demand exactly one
        // rebuild per update, however many the load and earlier rows have made.
        const int shellRebuilds = s.atmosphereComponent->rebuilds;
        const int cloudRebuilds = s.cloudsComponent->rebuilds;
        s.UpdateAtmosphere(Universe::view());
        const std::string what = std::to_string(c.scale) + " at " + std::to_string(c.a);
        EXPECT_EQ(s.atmosphereObject->activeSelf(), c.atmosphere) << what;
        EXPECT_EQ(s.atmosphereActive, c.atmosphere) << what;
        if (c.atmosphere) {
            EXPECT_NEAR(s.atmosphereComponent->height, c.height, 1e-5f) << what;
            EXPECT_EQ(s.atmosphereComponent->rebuilds, shellRebuilds + 1) << what;
        }
        // Clouds stay visible and keep being rebuilt even where the atmosphere is switched off by
        // distance.
        EXPECT_TRUE(s.cloudsObject->activeSelf()) << what;
        EXPECT_NEAR(s.cloudsComponent->radius, c.cloudRadius, 1e-5f) << what;
        EXPECT_EQ(s.cloudsComponent->rebuilds, cloudRebuilds + 1) << what;
    }
}

TEST_F(SpaceSurfaceAtmosphere, OnlyTheTargetPlanetAndItsMoonsShowTheirAtmospheres) {
    // "Inner" plays Earth (planet 0), "Ringed" Mars (planet 1) with its moon.
    u.inner->atmosphericPressure = 1;
    addAtmosphere(u.inner);
    addClouds(u.inner);
    u.ringed->atmosphericPressure = 0.6f;
    addAtmosphere(u.ringed);
    addClouds(u.ringed);
    addRings(u.ringed);
    addAtmosphere(u.moon);
    u.load();
    // Zoomed out far enough that every body here is within the atmosphere's bands, so only
    // the planet index decides.
    Globals::Scale = 1e-5f;
    struct Case {
        SpaceObject* target;
        bool innerShown, ringedShown, moonShown;
    };
    // A moon shares its planet's index, so aiming at either shows both. Inner appears a second
    // time to prove that shells hidden by an earlier target come back, and the sun as target shows
    // none of the three.
    const Case cases[] = {{u.inner, true, false, false},
                          {u.ringed, false, true, true},
                          {u.moon, false, true, true},
                          {u.inner, true, false, false},
                          {u.sun, false, false, false}};
    for (const Case& c : cases) {
        aimAt(c.target, 100.0f);
        // Each body's own update shows or hides its shells, so all three must run after the target
        // changes.
        for (SpaceObject* body : {u.inner, u.ringed, u.moon}) body->updateSurface(Universe::view());
        const std::string who = c.target->gameObject().name;
        const SpaceSurface& inner = *u.inner->surfaceComponent;
        const SpaceSurface& ringed = *u.ringed->surfaceComponent;
        const SpaceSurface& moon = *u.moon->surfaceComponent;
        EXPECT_EQ(inner.atmosphereObject->activeSelf(), c.innerShown) << who;
        EXPECT_EQ(inner.cloudsObject->activeSelf(), c.innerShown) << who;
        EXPECT_EQ(ringed.atmosphereObject->activeSelf(), c.ringedShown) << who;
        EXPECT_EQ(ringed.cloudsObject->activeSelf(), c.ringedShown) << who;
        EXPECT_EQ(moon.atmosphereObject->activeSelf(), c.moonShown) << who;
        // The rings are not an atmosphere: they stay.
        EXPECT_TRUE(ringed.ringObject->activeSelf()) << who;
    }
}

// ---------------------------------------------------------------------------------------
// Stars
// ---------------------------------------------------------------------------------------

TEST(SpaceSurfaceStar, ProminencesOnlyOnStarsOfAtLeastTwentyThousandKilometres) {
    // The radii are entered in solar radii, about 695,700 km each. The middle rows sit on either
    // side of the limit: 0.0288 is about 20,036 km and 0.0287 about 19,967 km.
    const struct {
        float solarRadii;
        bool prominences;
    } cases[] = {{1.0f, true}, {0.0288f, true}, {0.0287f, false}, {0.01f, false}, {100.0f, true}};
    for (const auto& c : cases) {
        FixtureUniverse u;
        u.sun->radius = c.solarRadii;
        // The component is added whatever the size, so what is tested is its active switch and not
        // whether it exists.
        addStarEffects(u.sun);
        u.load();
        const SpaceSurface& s = *u.sun->surfaceComponent;
        ASSERT_NE(s.prominences, nullptr);
        EXPECT_EQ(s.prominences->active, c.prominences) << u.sun->radius << " m";
        EXPECT_EQ(s.prominencesEnabled, c.prominences) << u.sun->radius << " m";
    }
}

TEST(SpaceSurfaceStar, EffectsTakeTheStarsColour) {
    FixtureUniverse u;
    u.sun->surfaceTemperature = 3200;  // a red dwarf's colour, far from white
    addStarEffects(u.sun);
    u.load();
    const SpaceSurface& s = *u.sun->surfaceComponent;
    // Drops the alpha, since each effect brings its own: 0.8 for prominences, 0.5 for the corona
    // and 1 for its outer colour and the flares. The corona's inner colour stays white whatever
    // the star.
    const glm::vec3 rgb(u.sun->color);
    ASSERT_NE(s.corona, nullptr);
    ASSERT_NE(s.solarFlares, nullptr);
    EXPECT_EQ(s.prominences->color, glm::vec4(rgb, 0.8f));
    EXPECT_FLOAT_EQ(s.prominences->brightness, 2.0f);
    EXPECT_EQ(s.corona->color, glm::vec4(rgb, 0.5f));
    EXPECT_EQ(s.corona->innerColor, glm::vec4(1.0f));
    EXPECT_EQ(s.corona->outerColor, glm::vec4(rgb, 1.0f));
    EXPECT_EQ(s.solarFlares->color, glm::vec4(rgb, 1.0f));
    EXPECT_TRUE(s.solarFlares->isPlaying());
}

TEST(SpaceSurfaceStar, MaterialsAreRefreshedOnlyForStars) {
    FixtureUniverse u;
    addStarEffects(u.sun);
    u.load();
    SpaceSurface& star = *u.sun->surfaceComponent;
    // Two calls must give counts of exactly 2, so loading itself may not add a material refresh.
    star.updateMaterials();
    star.updateMaterials();
    EXPECT_EQ(star.corona->refreshes, 2);
    EXPECT_EQ(star.prominences->refreshes, 2);
    u.inner->surfaceComponent->updateMaterials();
    EXPECT_EQ(u.inner->surfaceComponent->materialRefreshes, 0);
}

TEST(SpaceSurfaceStar, FlaresSwitchOnlyWhenTheyChangeState) {
    struct Case {
        const char* what;
        bool playingBefore;
        std::vector<bool> calls;
        bool playingAfter;
        int newStarts;
    };
    // Flares are already playing after load(), so repeating the current state must not start them
    // again, while going off and on counts as one new start.
    const Case cases[] = {
        {"disable while playing", true, {false}, false, 0},
        {"enable while playing", true, {true}, true, 0},
        {"enable twice when stopped", false, {true, true}, true, 1},
        {"disable twice", true, {false, false}, false, 0},
        {"off and on again", true, {false, true}, true, 1},
    };
    for (const Case& c : cases) {
        FixtureUniverse u;
        addStarEffects(u.sun);
        u.load();
        SpaceSurface& s = *u.sun->surfaceComponent;
        // Stops the emitter directly instead of through updateSolarFlares(), so the surface is not
        // told. Enabling must still start it once.
        if (!c.playingBefore) s.solarFlares->stop();
        // The count is taken after loading, so the start made there is left out of the difference.
        const int starts = s.flareStarts;
        for (bool enable : c.calls) u.sun->updateSolarFlares(enable);
        EXPECT_EQ(s.solarFlares->isPlaying(), c.playingAfter) << c.what;
        EXPECT_EQ(s.solarFlaresPlaying, c.playingAfter) << c.what;
        EXPECT_EQ(s.flareStarts - starts, c.newStarts) << c.what;
    }
}

// ---------------------------------------------------------------------------------------
// Showcase copies
// ---------------------------------------------------------------------------------------

class SpaceSurfaceShowcase : public ::testing::Test {
protected:
    SpaceSurface& copyOf(SpaceObject* body) {
        GameObject* copy = body->getSurfaceInstance();
        // Google Test's fatal checks return without a value and cannot be used in a function that
        // returns a reference, hence the non-fatal form.
        EXPECT_NE(copy, nullptr);
        return *copy->getComponent<SpaceSurface>();
    }
    // Pressure, shells and star effects come before load() so that they are linked on the
    // originals before any copy is taken. The showcase star is a separate object whose light
    // initObjectInfo() sets.
    void SetUp() override {
        u.ringed->atmosphericPressure = -1;
        addAtmosphere(u.ringed);
        addClouds(u.ringed);
        addRings(u.ringed);
        addStarEffects(u.sun);
        u.load();
        star = &u.scene.createObject("Showcase star");
        light = &star->addComponent<Light>();
    }

    static constexpr int UiLayer = 5;
    FixtureUniverse u;
    GameObject* star = nullptr;
    Light* light = nullptr;
};

TEST_F(SpaceSurfaceShowcase, APlanetCopyIsSizedLitAndLinkedToItsOwnShells) {
    SpaceSurface& copy = copyOf(u.ringed);
    copy.initObjectInfo(UiLayer, *u.ringed, star);
    const Transform& t = copy.transform();
    // The copy has a fixed display size, unlike the main surface, which is scaled to the body's
    // radius.
    EXPECT_FLOAT_EQ(t.localScale().x, 3.5f);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(copy.gameObject().layer, UiLayer);
    for (std::size_t i = 0; i < t.childCount(); ++i)
        EXPECT_EQ(t.child(i)->gameObject().layer, UiLayer) << i;

    // The links are the copy's own children, not the main view's.
    ASSERT_NE(copy.atmosphereObject, nullptr);
    EXPECT_EQ(copy.atmosphereObject, &t.child(0)->gameObject());
    EXPECT_EQ(copy.cloudsObject, &t.child(1)->gameObject());
    EXPECT_EQ(copy.ringObject, &t.child(2)->gameObject());
    EXPECT_NE(copy.atmosphereObject, u.ringed->surfaceComponent->atmosphereObject);
    // No camera target is set in this fixture, so the copy's shells are shown without the planet
    // rule that governs the main view.
    EXPECT_TRUE(copy.atmosphereObject->activeSelf());
    EXPECT_TRUE(copy.cloudsObject->activeSelf());
    EXPECT_FLOAT_EQ(copy.atmosphereComponent->height, 0.03f);
    EXPECT_EQ(copy.showcaseLight, light);
    EXPECT_EQ(copy.cloudLightingRamp, glm::vec2(0.7f, 1.0f));

    EXPECT_EQ(light->color, u.sun->color);
    EXPECT_FLOAT_EQ(light->range, 100.0f);
    // Intensity falls with the square root of the orbit's size in star radii. An orbit of 100
    // radii divides by 10, leaving 0.2 times the corrected luminosity.
    const float expected = u.sun->correctedLuminosity * 2.0f /
                           std::sqrt(float(u.ringed->semimajorAxis / u.sun->radius));
    EXPECT_NEAR(light->intensity, expected, expected * 1e-5f);
    // Ringed turns once in 0.44 days, which gives about -45.2 degrees per second.
    EXPECT_FLOAT_EQ(copy.objectInfoRotationSpeed, float(-30.0 / std::sqrt(0.44)));
}

TEST_F(SpaceSurfaceShowcase, AMoonIsLitAsBrightlyAsItsPlanet) {
    SpaceSurface& copy = copyOf(u.moon);
    copy.initObjectInfo(UiLayer, *u.moon, star);
    // The distance is that of the planet's orbit round the star. The moon's own semimajor axis
    // measures its distance from the planet and would make the light far too strong.
    const float expected = u.sun->correctedLuminosity * 2.0f /
                           std::sqrt(float(u.ringed->semimajorAxis / u.sun->radius));
    EXPECT_NEAR(light->intensity, expected, expected * 1e-5f);
}

TEST_F(SpaceSurfaceShowcase, SpinRateFollowsTheRotationPeriod) {
    const struct {
        double days;
        float degreesPerSecond;
    } cases[] = {{1, -30}, {4, -15}, {0.25, -60}, {0, 0}};
    for (const auto& c : cases) {
        u.inner->rotationPeriod = c.days;
        SpaceSurface& copy = copyOf(u.inner);
        copy.initObjectInfo(UiLayer, *u.inner, star);
        EXPECT_FLOAT_EQ(copy.objectInfoRotationSpeed, c.degreesPerSecond) << c.days;
        const glm::quat before = copy.transform().rotation();
        // One animation call covers one frame, so at 50 frames per second -30 degrees per second
        // becomes a step of -0.6 degrees.
        Globals::fps = 50;
        copy.AnimateObjectInfo();
        const glm::vec3 facing = copy.transform().forward();
        EXPECT_GT(glm::dot(facing, turned(before, c.degreesPerSecond / 50)), 0.999999f) << c.days;
        // A period of zero put through the square root formula would give an infinite rate, which
        // would show up here as a facing that is not finite.
        EXPECT_TRUE(std::isfinite(facing.x)) << c.days;
    }
}

TEST_F(SpaceSurfaceShowcase, LockedCloudsTurnAloneOnAStillSurface) {
    // Set on the original before the copy is taken; the copy is expected to act on it.
    u.ringed->surfaceComponent->tidalLockedClouds = true;
    SpaceSurface& copy = copyOf(u.ringed);
    copy.initObjectInfo(UiLayer, *u.ringed, star);
    const glm::quat surface = copy.transform().rotation();
    const glm::quat clouds = copy.cloudsObject->transform().localRotation();
    copy.AnimateObjectInfo();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(copy.transform().rotation(), surface)), 0.999999f);
    const glm::vec3 facing = copy.cloudsObject->transform().localRotation() * glm::vec3(0, 0, 1);
    // The step is fixed per call and does not depend on the frame rate: 0.05 degrees times the
    // speed factor, or 0.02 degrees with a factor of 0.4.
    EXPECT_GT(glm::dot(facing, turned(clouds, -0.05f * copy.cloudSpeedFactor)), 0.999999f);
}

TEST_F(SpaceSurfaceShowcase, AStarCopyShowsItsEffectsAndStartsItsFlares) {
    SpaceSurface& copy = copyOf(u.sun);
    // Clearing the link and stopping the emitter forces initObjectInfo() to find the copy's own
    // emitter again and start it.
    copy.solarFlares = nullptr;
    copy.gameObject().getComponent<ParticleEmitter>()->stop();
    copy.initObjectInfo(UiLayer, *u.sun, star);
    EXPECT_FLOAT_EQ(copy.transform().localScale().x, 0.9f);
    EXPECT_EQ(light->color, u.sun->color);
    ASSERT_NE(copy.solarFlares, nullptr);
    EXPECT_EQ(copy.solarFlares, copy.gameObject().getComponent<ParticleEmitter>());
    EXPECT_TRUE(copy.solarFlares->isPlaying());
    // The copy takes over the original's refresh count, and its set-up adds exactly one.
    EXPECT_EQ(copy.corona->refreshes, u.sun->surfaceComponent->corona->refreshes + 1);
    EXPECT_TRUE(copy.prominences->active);
    // Stopped once more after set-up, to show that the animation step also restarts flares that
    // have gone out.
    copy.solarFlares->stop();
    copy.AnimateObjectInfo();
    EXPECT_TRUE(copy.solarFlares->isPlaying());
}

}  // namespace
