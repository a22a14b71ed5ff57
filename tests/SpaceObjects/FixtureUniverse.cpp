/*
 * Builds a scene tree of two star systems in code and then runs the loading steps over it. The
 * constructor only creates objects and enters values; load() registers the root, lets each
 * SolarSystem read its own branch, and then initialises the bodies from the barycentres down.
 * Between the two a test may still change what was entered. Both halves depend on the order in
 * which children are created, because load() finds the systems by their index under the root. The
 * registry and the globals are static and outlive a fixture, so they are reset around its
 * lifetime.
 */
#include "FixtureUniverse.h"

#include "Globals.h"
#include "SpaceObjects/FarFlareObject.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/SphereCollider.h"

namespace {

// Filled by position in the constructor: {5.79e10, 0.2056, 7.0, ...} means a = 5.79e10 m, e =
// 0.2056, i = 7°, so reordering the fields would silently change the orbits.
struct Elements {
    double a;  // m
    double e;
    double i, node, w, m0;  // degrees
    double period;          // days
};

// Copies the values without converting them, so before load() the body holds degrees and days.
// Mass, radius and rotation are left to the caller.
void setOrbit(SpaceObject& body, const Elements& el) {
    body.semimajorAxis = el.a;
    body.eccentricity = el.e;
    body.inclination = el.i;
    body.longAscendingNode = el.node;
    body.argPeriapsis = el.w;
    body.meanAnomaly2000 = el.m0;
    body.translationPeriod = el.period;
}

// The label is created first and takes child 0, so stars added later start at child 1. The system
// object itself carries the SpaceObject that serves as the barycentre.
GameObject& addSystem(GameObject& root, const std::string& name) {
    GameObject& system = root.createChild(name);
    system.addComponent<StarSystemObject>();
    system.addComponent<SpaceObject>().objectType = spaceObjectType::STAR_SYSTEM;
    system.createChild(name + " label").addComponent<LabelObject>();
    return system;
}

}  // namespace

// Creates surface, light, label and far flare in that order as children 0 to 3, so planets added
// afterwards start at child 4. The mass, radius and temperature are defaults that a caller may
// overwrite, as Alpha does with 1.1, 1.22 and 5790.
GameObject& FixtureUniverse::addStar(GameObject& parent, const std::string& name) {
    GameObject& star = parent.createChild(name);
    SpaceObject& body = star.addComponent<SpaceObject>();
    body.objectType = spaceObjectType::STAR;
    body.mass = 1;
    body.radius = 1;
    body.surfaceTemperature = 5778;
    body.rotationPeriod = 25.4;
    star.addComponent<LensFlare>();
    GameObject& surface = star.createChild(name + " surface");
    surface.addComponent<SpaceSurface>();
    surface.addComponent<SphereCollider>();
    star.createChild(name + " light").addComponent<Light>();
    star.createChild(name + " label").addComponent<LabelObject>();
    star.createChild(name + " far flare").addComponent<FarFlareObject>();
    return star;
}

// Without rings the label is child 1 and moons start at child 3; with rings the shadow takes child
// 1 and moves them to 2 and 4. Mass, radius and orbit are left to the caller.
GameObject& FixtureUniverse::addBody(GameObject& parent, const std::string& name, bool rings,
                                     bool moon) {
    GameObject& object = parent.createChild(name);
    SpaceObject& body = object.addComponent<SpaceObject>();
    body.objectType = moon ? spaceObjectType::SATELLITE : spaceObjectType::PLANET;
    body.hasRings = rings;
    GameObject& surface = object.createChild(name + " surface");
    surface.addComponent<SpaceSurface>();
    surface.addComponent<SphereCollider>();
    if (rings) object.createChild(name + " ring shadow");
    object.createChild(name + " label").addComponent<LabelObject>();
    object.createChild(name + " far flare").addComponent<FarFlareObject>();
    return object;
}

FixtureUniverse::FixtureUniverse() {
    Globals::resetForTests();

    relativisticSpace = &scene.createObject("Relativistic Space");
    root = &relativisticSpace->createChild("Observable Universe");
    // These two placeholders must come before the systems: load() skips exactly two children of
    // the root.
    root->createChild("Fleet");
    root->createChild("Sky");

    // A one-star system at the origin: a lone star with an eccentric inner planet and a
    // ringed giant with a tidally locked moon.
    sunSystem = &addSystem(*root, "Sun System");
    sunSystemData = sunSystem->getComponent<StarSystemObject>();
    sunSystemData->nstars = 1;
    // Counts only planets that hang directly on the system, hence 0 here although the Sun has two;
    // the binary has 1 for Wanderer.
    sunSystemData->nplanets = 0;
    sunBarycenter = sunSystem->getComponent<SpaceObject>();

    sun = addStar(*sunSystem, "Sun").getComponent<SpaceObject>();
    sun->nChildren = 2;

    inner = addBody(sun->gameObject(), "Inner", false, false).getComponent<SpaceObject>();
    setOrbit(*inner, {5.79e10, 0.2056, 7.0, 48.3, 29.1, 174.8, 87.97});
    // Planets and moons are entered in kilograms and metres, unlike the stars.
    inner->mass = 3.3e23f;
    inner->radius = 2.44e6f;
    inner->albedo = 0.14f;
    inner->rotationPeriod = 58.6;
    inner->axialTilt = 0.03;

    ringed = addBody(sun->gameObject(), "Ringed", true, false).getComponent<SpaceObject>();
    setOrbit(*ringed, {1.43e12, 0.0565, 2.5, 113.7, 339.4, 317.0, 10759.0});
    ringed->mass = 5.68e26f;
    ringed->radius = 5.8e7f;
    ringed->albedo = 0.34f;
    ringed->atmosphericPressure = -1;
    ringed->rotationPeriod = 0.44;
    ringed->axialTilt = 26.7;
    ringed->nChildren = 1;

    moon = addBody(ringed->gameObject(), "Moon", false, true).getComponent<SpaceObject>();
    setOrbit(*moon, {1.22e9, 0.0288, 0.35, 28.0, 180.0, 120.0, 15.945});
    moon->mass = 1.35e23f;
    moon->radius = 2.575e6f;
    moon->albedo = 0.22f;
    moon->atmosphericPressure = 1.5f;
    moon->rotationPeriod = 15.945;
    moon->axialTilt = 0.3;
    // The moon turns once per orbit, both periods being 15.945 days. Its surface is child 0
    // because addBody creates it first.
    moon->gameObject().child(0)->getComponent<SpaceSurface>()->tidalLockedSurface = true;

    // A binary 4.37 ly away: two stars on wide orbits about their barycentre, a planet of
    // the second star and a planet that circles the pair.
    binarySystem = &addSystem(*root, "Binary");
    binaryData = binarySystem->getComponent<StarSystemObject>();
    binaryData->nstars = 2;
    binaryData->nplanets = 1;
    binaryData->distanceFromSun = 4.37f;
    binaryData->rightAscension = 219.9f;
    binaryData->declination = -60.8f;
    binaryBarycenter = binarySystem->getComponent<SpaceObject>();

    alpha = addStar(*binarySystem, "Alpha").getComponent<SpaceObject>();
    setOrbit(*alpha, {1.7e12, 0.52, 0.0, 0.0, 0.0, 10.0, 29000.0});
    alpha->mass = 1.1f;
    alpha->radius = 1.22f;
    alpha->surfaceTemperature = 5790;

    beta = addStar(*binarySystem, "Beta").getComponent<SpaceObject>();
    // Same eccentricity, anomaly and period as Alpha but with the periapsis turned by 180°, so the
    // stars stay on opposite sides of the barycentre. The axes roughly balance the masses: 1.7e12
    // × 1.1 = 1.87e12 against 2.0e12 × 0.9 = 1.8e12.
    setOrbit(*beta, {2.0e12, 0.52, 0.0, 0.0, 180.0, 10.0, 29000.0});
    beta->mass = 0.9f;
    beta->radius = 0.86f;
    beta->surfaceTemperature = 5260;
    beta->nChildren = 1;

    close = addBody(beta->gameObject(), "Close", false, false).getComponent<SpaceObject>();
    setOrbit(*close, {1.5e11, 0.01, 1.0, 0.0, 0.0, 0.0, 365.0});
    close->mass = 6e24f;
    close->radius = 6.4e6f;
    close->albedo = 0.3f;
    close->rotationPeriod = 1;

    wanderer = addBody(*binarySystem, "Wanderer", false, false).getComponent<SpaceObject>();
    setOrbit(*wanderer, {1.5e13, 0.1, 3.0, 10.0, 20.0, 30.0, 1.0e5});
    wanderer->mass = 1e25f;
    wanderer->radius = 1e7f;
    wanderer->albedo = 0.5f;
    wanderer->rotationPeriod = 0.7;
}

// This body runs before the member scene is destroyed, so the registry is emptied while the
// objects still exist.
FixtureUniverse::~FixtureUniverse() {
    Universe::clear();
    Globals::resetForTests();
}

void FixtureUniverse::load() {
    Universe::observableUniverse = root;
    Universe::relativisticSpace = relativisticSpace;
    // Four children give two systems; one that a test adds under the root before load() is counted
    // too.
    const auto count = static_cast<short>(root->transform().childCount() - 2);
    Universe::nSolarSystems = count;
    // Clearing first makes resize build new entries, so a second load() keeps nothing of the
    // first.
    Universe::solarSystems.clear();
    Universe::solarSystems.resize(count);
    for (short ss = 0; ss < count; ++ss) {
        SolarSystem& system = Universe::solarSystems[ss];
        system.LoadSolarSystem(root->transform().child(ss + 2)->gameObject());
        // An index of -1 means that level does not apply. Barycentres of all systems are
        // initialised here, before any star in the next loop.
        system.barycenter->init(ss, -1, -1, -1);
    }
    for (short ss = 0; ss < count; ++ss) {
        SolarSystem& system = Universe::solarSystems[ss];
        system.solarSystemComponent->totalMass = 0;
        for (short i = 0; i < system.nstars; ++i) {
            Star& star = system.stars[i];
            star.starComponent->init(ss, i, -1, -1);
            // Added after the star's init, so the sum uses the mass as init leaves it. Planets of
            // star i are initialised while the total covers stars 0 to i.
            system.solarSystemComponent->totalMass += star.starComponent->mass;
            for (short j = 0; j < star.nplanets; ++j) {
                Planet& planet = star.planets[j];
                planet.planetObjectComponent->init(ss, i, j, -1);
                for (short k = 0; k < planet.nsatellites; ++k)
                    planet.satellites[k].satelliteObjectComponent->init(ss, i, j, k);
            }
        }
        // The system's own planets pass -1 as star index and come last, when the total holds the
        // mass of all its stars.
        for (short j = 0; j < system.nplanets; ++j) {
            Planet& planet = system.planets[j];
            planet.planetObjectComponent->init(ss, -1, j, -1);
            for (short k = 0; k < planet.nsatellites; ++k)
                planet.satellites[k].satelliteObjectComponent->init(ss, -1, j, k);
        }
    }
    // Relies on "Sun System" being the first system under the root.
    Universe::sun = Universe::solarSystems[0].stars[0].starComponent;
    root->transform().setLocalScale(glm::vec3(1.0f));
}
