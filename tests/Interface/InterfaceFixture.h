/*
 * Builds a known universe before each test and takes it down afterwards. SetUp creates the bodies
 * as game objects under a root of their own, fills in their figures by hand, and enters pointers
 * to them in the global Universe registry, which is where code under test finds them. A test then
 * aims the camera with look(), puts a widget into the scene with widget(), and runs it with
 * scene.update(). Since Globals and Universe are static, they are cleared on both sides of a test.
 * A derived fixture that overrides SetUp has to call this one before it sets any global of its
 * own.
 */
#pragma once
// A small world for the interface tests: a scene to run the widgets in, a main camera kept
// out of the scene (so only the widgets update) and the Solar System's Sun, Earth, Moon,
// Mars and Jupiter with their real figures, registered as system 0 with the indices the
// universe load would give them. Alpha Centauri is system 1, with one planet.

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

class InterfaceFixture : public ::testing::Test {
protected:
    // The order matters: the registry is emptied first, because addSystem numbers a system by the
    // registry's size, and each body is created before the record that points to it.
    void SetUp() override {
        Globals::resetForTests();
        Universe::clear();
        camera = &cameraObject.addComponent<SpaceCamera>();
        Universe::spaceCameraComponent = camera;

        // Has to come before Alpha Centauri: the first system added gets index 0, and the code
        // below writes to solarSystems[0].
        addSystem("Solar System", "G2V", 0.0f);
        sun = &addBody(*solarSystemObject, "Sun", spaceObjectType::STAR);
        sun->starClass = "G2V";
        sun->mass = 1.989e30f;
        sun->radius = 6.957e8f;
        sun->surfaceTemperature = 5772;
        sun->surfaceGravity = 274.0f;
        sun->luminosity = 1;
        sun->rotationPeriod = 25.38;
        sun->apparentMagnitude = -26.74f;
        // Set by hand to match the five planets below, since addBody does not count children.
        // Change both together.
        sun->nChildren = 5;
        // The four indices are system, star, planet and satellite, with -1 for a level that does
        // not apply: Earth is (0, 0, 2, -1) and the Moon (0, 0, 2, 0).
        sun->setIndex(0, 0, -1, -1);
        Universe::solarSystems[0].stars.push_back(Star{});
        Universe::solarSystems[0].stars[0].starObject = &sun->gameObject();
        Universe::solarSystems[0].stars[0].starComponent = sun;

        // Semi-major axis in metres and orbital period in days, from the innermost planet
        // outwards. The row number becomes the planet index, so a row added in the middle shifts
        // planet(2) and planet(4) below. Mercury, Venus and Mars get no figures beyond these.
        const struct {
            const char* name;
            double a, period;
        } planets[] = {{"Mercury", 5.7909e10, 87.969},
                       {"Venus", 1.08209e11, 224.701},
                       {"Earth", 149560044900, 365.256},
                       {"Mars", 2.27939e11, 686.98},
                       {"Jupiter", 778295183800, 4333.09}};
        for (int i = 0; i < 5; ++i) {
            SpaceObject& p = addBody(sun->gameObject(), planets[i].name, spaceObjectType::PLANET);
            p.semimajorAxis = planets[i].a;
            p.setTranslationW(planets[i].period);
            p.translationPeriod = planets[i].period;
            p.parentSpaceObject = sun;
            p.setIndex(0, 0, static_cast<short>(i), -1);
            Planet record;
            record.planetObject = &p.gameObject();
            record.planetObjectComponent = &p;
            // The record is copied into the list, so later additions must go to the stored copy,
            // as the Moon's record does below.
            Universe::solarSystems[0].stars[0].planets.push_back(record);
        }
        earth = planet(2);
        earth->mass = 5.9722e24f;
        earth->radius = 6.371e6f;
        earth->albedo = 0.434f;
        earth->surfaceTemperature = 288;
        earth->atmosphericPressure = 1;
        earth->rotationPeriod = 0.99726968;
        // Tilts are held in radians: 23.44 degrees becomes about 0.409.
        earth->axialTilt = 23.4392811 * std::numbers::pi / 180.0;
        earth->eccentricity = 0.01854404;
        earth->surfaceGravity = 9.80665f;
        earth->apparentMagnitude = -3.99f;
        earth->nChildren = 1;
        earth->infoUrl = "https://en.wikipedia.org/wiki/Earth";
        earth->infoUrlNasa = "https://science.nasa.gov/earth/";

        jupiter = planet(4);
        jupiter->mass = 1.89819e27f;
        jupiter->radius = 6.9911e7f;
        jupiter->albedo = 0.538f;
        jupiter->surfaceTemperature = 165;
        jupiter->atmosphericPressure = -1;
        jupiter->rotationPeriod = 0.41354;
        jupiter->axialTilt = 3.13 * std::numbers::pi / 180.0;
        jupiter->eccentricity = 0.04823573;
        jupiter->surfaceGravity = 24.79f;
        jupiter->apparentMagnitude = -2.2f;

        moon = &addBody(earth->gameObject(), "Moon", spaceObjectType::SATELLITE);
        moon->mass = 7.342e22f;
        moon->radius = 1.7374e6f;
        moon->albedo = 0.12f;
        moon->surfaceTemperature = 250;
        moon->rotationPeriod = 27.55509294;
        moon->axialTilt = 6.687 * std::numbers::pi / 180.0;
        moon->semimajorAxis = 384399000;
        moon->eccentricity = 0.05449176;
        // The same length as the rotation period above, so the Moon keeps one face towards Earth.
        moon->translationPeriod = 27.5550929428;
        moon->surfaceGravity = 1.62f;
        moon->apparentMagnitude = -12.74f;
        moon->parentSpaceObject = earth;
        moon->setIndex(0, 0, 2, 0);
        Satellite moonRecord;
        moonRecord.satelliteObject = &moon->gameObject();
        moonRecord.satelliteObjectComponent = moon;
        Universe::solarSystems[0].stars[0].planets[2].satellites.push_back(moonRecord);

        addSystem("Alpha Centauri", "G2V + K1V + M5.5Ve", 4.344f);
        Planet far;
        far.planetObject =
            &addBody(*alphaCentauriObject, "Proxima Centauri b", spaceObjectType::PLANET)
                 .gameObject();
        far.planetObjectComponent = far.planetObject->getComponent<SpaceObject>();
        // No star index: this planet hangs directly on its system and is listed in the system's
        // own planets, not under a star.
        far.planetObjectComponent->setIndex(1, -1, 0, -1);
        Universe::solarSystems[1].planets.push_back(far);
    }

    // The registry holds plain pointers to objects this fixture owns. TearDown runs before the
    // members are destroyed, so the pointers are gone before their targets are.
    void TearDown() override {
        Universe::clear();
        Globals::resetForTests();
    }

    /// Points the main camera at a body from a distance in metres.
    void look(SpaceObject* body, float metres = 3.8e8f) {
        // Target and component are set together so that they name the same body; a null body
        // clears both.
        camera->target = body ? &body->gameObject() : nullptr;
        camera->targetComponent = body;
        camera->distanceFromTarget_m = metres;
    }

    // i counts from the Sun outwards, 0 for Mercury to 4 for Jupiter, and must stay in that range.
    // Usable once SetUp has filled the list.
    SpaceObject* planet(int i) {
        return Universe::solarSystems[0]
            .stars[0]
            .planets[static_cast<std::size_t>(i)]
            .planetObjectComponent;
    }

    /// A widget object in the scene with a label and the given component.
    template <class T>
    T& widget(const std::string& name, UiTextLabel** label = nullptr) {
        GameObject& o = scene.createObject(name);
        // The label is added before T, so it is already on the object when T arrives.
        UiTextLabel& l = o.addComponent<UiTextLabel>();
        if (label) *label = &l;
        return o.addComponent<T>();
    }

    Scene scene;
    GameObject cameraObject{"Main Camera"};
    SpaceCamera* camera = nullptr;
    GameObject bodies{"Bodies"};  ///< outside the scene: only the widgets run

    // The pointers from here down do not own anything: they are set in SetUp and point to objects
    // held by bodies above.
    GameObject* solarSystemObject = nullptr;
    SpaceObject* solarSystemBody = nullptr;
    GameObject* alphaCentauriObject = nullptr;
    SpaceObject* alphaCentauriBody = nullptr;
    SpaceObject* sun = nullptr;
    SpaceObject* earth = nullptr;
    SpaceObject* moon = nullptr;
    SpaceObject* jupiter = nullptr;

private:
    void addSystem(const std::string& name, const std::string& starClass, float ly) {
        // Taken before the push below, so the size is the index the new system will get.
        const auto index = static_cast<short>(Universe::solarSystems.size());
        GameObject& o = bodies.createChild(name);
        auto& data = o.addComponent<StarSystemObject>();
        data.starClass = starClass;
        data.distanceFromSun = ly;
        auto& body = o.addComponent<SpaceObject>();
        body.objectType = spaceObjectType::STAR_SYSTEM;
        body.setIndex(index, -1, -1, -1);
        // The first system shows the Sun's own apparent magnitude, the same -26.74 given to the
        // Sun in SetUp.
        body.apparentMagnitude = index == 0 ? -26.74f : -0.27f;
        SolarSystem system;
        system.name = name;
        system.solarSystemObject = &o;
        system.solarSystemComponent = &data;
        system.barycenter = &body;
        Universe::solarSystems.push_back(system);
        // The count is kept beside the list and has to be renewed after each push. The two lines
        // below file index 0 under the Solar System and any other index under Alpha Centauri, so a
        // third system would overwrite the second one's pointers.
        Universe::nSolarSystems = static_cast<short>(Universe::solarSystems.size());
        (index == 0 ? solarSystemObject : alphaCentauriObject) = &o;
        (index == 0 ? solarSystemBody : alphaCentauriBody) = &body;
    }

    // Creates the child and sets its type, nothing more: the parent link, the indices and the
    // registry record are left to the caller.
    static SpaceObject& addBody(GameObject& parent, const std::string& name, spaceObjectType type) {
        auto& body = parent.createChild(name).addComponent<SpaceObject>();
        body.objectType = type;
        return body;
    }
};
