// Star-system records: loading the hierarchy, placing the system, and indexed lookups.

#include "SpaceObjects/SolarSystem.h"

#include "Constants.h"
#include "FixtureUniverse.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Holds the fixture universe unloaded, so a test can first change a component and then load it.
// The two records belong to the fixture itself, apart from the registry in Universe::solarSystems
// that the Lookup tests read.
class LoadSystem : public testing::Test {
protected:
    FixtureUniverse u;
    SolarSystem sunSystem, binary;
    // Loading works in both directions: it fills the record and also writes totals, child counts
    // and positions back into the scene's components. Changes to the input must therefore come
    // before this call.
    void loadBoth() {
        sunSystem.LoadSolarSystem(*u.sunSystem);
        binary.LoadSolarSystem(*u.binarySystem);
    }
};

TEST_F(LoadSystem, RecordsMirrorTheHierarchy) {
    loadBoth();
    EXPECT_EQ(sunSystem.name, "Sun System");
    EXPECT_EQ(sunSystem.solarSystemObject, u.sunSystem);
    EXPECT_EQ(sunSystem.solarSystemComponent, u.sunSystemData);
    EXPECT_EQ(sunSystem.barycenter, u.sunBarycenter);
    // ASSERT rather than EXPECT, because the lines below index stars and planets, and a wrong
    // count must end the test before it reads past the end.
    ASSERT_EQ(sunSystem.nstars, 1);
    EXPECT_EQ(sunSystem.nplanets, 0);
    EXPECT_EQ(sunSystem.stars[0].starComponent, u.sun);
    ASSERT_EQ(sunSystem.stars[0].nplanets, 2);
    EXPECT_EQ(sunSystem.stars[0].planets[0].planetObjectComponent, u.inner);
    EXPECT_EQ(sunSystem.stars[0].planets[0].nsatellites, 0);
    // The ringed planet's moons start after its ring shadow, at child 4.
    const Planet& ringed = sunSystem.stars[0].planets[1];
    EXPECT_EQ(ringed.planetObjectComponent, u.ringed);
    ASSERT_EQ(ringed.nsatellites, 1);
    EXPECT_EQ(ringed.satellites[0].satelliteObjectComponent, u.moon);
    EXPECT_EQ(ringed.satellites[0].satelliteObject, &u.moon->gameObject());

    ASSERT_EQ(binary.nstars, 2);
    ASSERT_EQ(binary.nplanets, 1);
    EXPECT_EQ(binary.stars[0].starComponent, u.alpha);
    EXPECT_EQ(binary.stars[1].starComponent, u.beta);
    EXPECT_EQ(binary.stars[1].planets[0].planetObjectComponent, u.close);
    EXPECT_EQ(binary.planets[0].planetObjectComponent, u.wanderer);
}

// The expected Sun mass has no term for its two planets, while the pair's has one for the 1e25 kg
// body. That term is about 33 float steps at 4e30 kg, so leaving it out would exceed the four
// steps EXPECT_FLOAT_EQ allows.
TEST_F(LoadSystem, BarycentreGathersTheMassAndReachOfItsBodies) {
    loadBoth();
    EXPECT_EQ(u.sunBarycenter->nChildren, 1);
    EXPECT_FLOAT_EQ(u.sunBarycenter->mass, Constants::Msun);
    // The widest orbit of the Sun's planets, wider than the Sun itself.
    EXPECT_FLOAT_EQ(u.sunBarycenter->radius, 1.43e12f);
    EXPECT_FLOAT_EQ(u.sunSystemData->totalMass, Constants::Msun);

    EXPECT_EQ(u.binaryBarycenter->nChildren, 2);
    EXPECT_FLOAT_EQ(u.binaryBarycenter->mass,
                    1.1f * Constants::Msun + 0.9f * Constants::Msun + 1e25f);
    EXPECT_FLOAT_EQ(u.binaryBarycenter->radius, 1.5e13f);  // the planet circling the pair
    // Stars stay in solar units until their own init.
    EXPECT_FLOAT_EQ(u.alpha->mass, 1.1f);
}

TEST_F(LoadSystem, BarycentreReachIsCappedNear364Au) {
    // Set before loading, since the reach is worked out then. 1e15 m is some 18 times the cap, so
    // the expected radius is the cap and not the orbit.
    u.wanderer->semimajorAxis = 1e15;
    loadBoth();
    EXPECT_FLOAT_EQ(u.binaryBarycenter->radius, 5.4399993e13f);
}

TEST_F(LoadSystem, StarlessSystemCountsItsPlanetsAsChildren) {
    GameObject& rogue = u.root->createChild("Rogue");
    auto& data = rogue.addComponent<StarSystemObject>();
    auto& centre = rogue.addComponent<SpaceObject>();
    centre.objectType = spaceObjectType::STAR_SYSTEM;
    // The label takes the first child slot, ahead of both bodies. Planet 1 being "Second" shows
    // that it is not taken for a planet, and nChildren stays at 2.
    rogue.createChild("Rogue label");
    FixtureUniverse::addBody(rogue, "First", false, false);
    FixtureUniverse::addBody(rogue, "Second", false, false);
    data.nstars = 0;
    data.nplanets = 2;
    SolarSystem system;
    system.LoadSolarSystem(rogue);
    EXPECT_EQ(centre.nChildren, 2);
    EXPECT_EQ(system.getTotalPlanets(), 2);
    EXPECT_EQ(system.getPlanet(1)->planetObject->name, "Second");
}

TEST_F(LoadSystem, SystemIsPlacedAtItsDistanceAndSkyPosition) {
    struct Case {
        float ly, ra, dec;
        glm::vec3 direction;
    };
    // The direction is (cos dec · cos ra, sin dec, cos dec · sin ra). For ra 45° and dec −30° that
    // is 0.8660 · 0.7071 = 0.6124 for x and z, and −0.5 for y.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, {1, 0, 0}},
        {2.0f, 90.0f, 0.0f, {0, 0, 1}},
        {3.0f, 180.0f, 0.0f, {-1, 0, 0}},
        {4.0f, 0.0f, 90.0f, {0, 1, 0}},
        {5.0f, 45.0f, -30.0f, {0.6123724f, -0.5f, 0.6123724f}},
    };
    for (const Case& c : cases) {
        u.binaryData->distanceFromSun = c.ly;
        u.binaryData->rightAscension = c.ra;
        u.binaryData->declination = c.dec;
        SolarSystem system;
        system.LoadSolarSystem(*u.binarySystem);
        const glm::vec3 expected = c.direction * (c.ly * Constants::ly);
        const glm::vec3 placed = u.binarySystem->transform().localPosition();
        // The tolerance is relative because positions are floats: at one light year, about 9.46e15
        // m, neighbouring values lie roughly 1e9 m apart.
        EXPECT_LT(glm::length(placed - expected), 1e-6f * glm::length(expected))
            << c.ra << " " << c.dec;
        EXPECT_EQ(u.binaryData->newtonianPosition, placed);
    }
}

// Announced counts are upper bounds, and the records hold the bodies that exist. Binary's total of
// 2 is one planet circling the pair plus one of Beta's, not the 4 and 5 announced.
TEST_F(LoadSystem, ContentWithFewerChildrenThanAnnouncedLoadsWhatExists) {
    u.beta->nChildren = 5;
    u.ringed->nChildren = 3;
    u.binaryData->nplanets = 4;
    loadBoth();
    EXPECT_EQ(binary.stars[1].nplanets, 1);
    EXPECT_EQ(binary.nplanets, 1);
    EXPECT_EQ(sunSystem.stars[0].planets[1].nsatellites, 1);
    EXPECT_EQ(binary.getTotalPlanets(), 2);
}

// Loads through the fixture, so these tests see the records in Universe::solarSystems: the Sun's
// system at index 0 and the binary at 1.
class Lookup : public testing::Test {
protected:
    void SetUp() override { u.load(); }
    FixtureUniverse u;
    SolarSystem& sunSystem() { return Universe::solarSystems[0]; }
    SolarSystem& binary() { return Universe::solarSystems[1]; }
};

TEST_F(Lookup, PlanetIndicesRunOverOwnPlanetsThenEachStars) {
    EXPECT_EQ(binary().getTotalPlanets(), 2);
    EXPECT_EQ(sunSystem().getTotalPlanets(), 2);
    struct Case {
        int index;
        SpaceObject* expected;
    };
    // The binary's own planet takes index 0 and Beta's follows at 1, as Alpha adds none. Indices
    // just outside the range, −1 and 2, give null.
    const Case binaryCases[] = {{-1, nullptr}, {0, u.wanderer}, {1, u.close}, {2, nullptr}};
    for (const Case& c : binaryCases) {
        Planet* p = binary().getPlanet(c.index);
        EXPECT_EQ(p ? p->planetObjectComponent : nullptr, c.expected) << c.index;
    }
    EXPECT_EQ(sunSystem().getPlanet(1)->planetObjectComponent, u.ringed);
}

TEST_F(Lookup, TwoIndexFormFindsBarycentrePlanetOrMoon) {
    struct Case {
        int planet, moon;
        SpaceObject* expected;
    };
    // A planet index of −1 selects the barycentre whatever the moon index is. A moon that does not
    // exist gives null and does not fall back to its planet.
    const Case cases[] = {{-1, -1, u.sunBarycenter}, {-1, 3, u.sunBarycenter}, {0, -1, u.inner},
                          {1, -1, u.ringed},         {1, 0, u.moon},           {1, 1, nullptr},
                          {0, 0, nullptr},           {7, -1, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(sunSystem().getObject(c.planet, c.moon), c.expected) << c.planet << "," << c.moon;
}

TEST_F(Lookup, EveryBodysOwnIndicesFindIt) {
    for (SpaceObject* b : {u.sunBarycenter, u.sun, u.inner, u.ringed, u.moon, u.binaryBarycenter,
                           u.alpha, u.beta, u.close, u.wanderer}) {
        SolarSystem& system = Universe::solarSystems[b->solarSystemIndex()];
        EXPECT_EQ(system.getObject(b->starIndex(), b->planetIndex(), b->satelliteIndex()), b)
            << b->gameObject().name;
    }
    // Star 2 is past the last of the two stars, and Beta's single planet has index 0, so neither
    // request finds a body.
    EXPECT_EQ(binary().getObject(2, -1, -1), nullptr);
    EXPECT_EQ(binary().getObject(1, 1, -1), nullptr);
    EXPECT_EQ(binary().getObject(-1, 1, -1), u.close);  // combined index without a star
}

TEST_F(Lookup, InitRecordsTheRegistryIndices) {
    struct Case {
        SpaceObject* body;
        short ss, s, p, m;
    };
    // The planet index counts within the star when there is one. Close and Wanderer both have
    // planet index 0 and differ by their star index, 1 against −1.
    const Case cases[] = {{u.sunBarycenter, 0, -1, -1, -1},
                          {u.moon, 0, 0, 1, 0},
                          {u.close, 1, 1, 0, -1},
                          {u.wanderer, 1, -1, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.body->solarSystemIndex(), c.ss);
        EXPECT_EQ(c.body->starIndex(), c.s);
        EXPECT_EQ(c.body->planetIndex(), c.p);
        EXPECT_EQ(c.body->satelliteIndex(), c.m);
    }
}

}  // namespace
