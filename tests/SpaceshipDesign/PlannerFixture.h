#pragma once
// A small universe for the mission planner, built on the celestial-model fixture: the one-star
// system gains an Earth-like planet with a round moon and an irregular one, and a Mars-like
// planet with a small moon, so that every destination kind has a case.
//
//   "Sun System" (system 0): Sun → 0 Inner, 1 Ringed (1 moon), 2 Home (Luna, Rock), 3 Red (Tiny)
//   "Binary"     (system 1): 0 Wanderer (own planet), 1 Close (planet of Beta)
//
// Plan and screen records start from their start-up values; the camera looks at Home.

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/FixtureUniverse.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class PlannerFixture : public ::testing::Test {
protected:
    static constexpr double G = Constants::G;

    void SetUp() override {
        universe = std::make_unique<FixtureUniverse>();
        GameObject& sun = universe->sun->gameObject();
        universe->sun->nChildren = 4;

        home = planet(sun, "Home", {1.496e11, 0.0167, 0.0, 0.0, 102.9, 100.0, 365.25});
        home->mass = 5.97e24f;
        home->radius = 6.371e6f;
        home->atmosphericPressure = 1;
        home->rotationPeriod = 0.99727;
        home->nChildren = 2;
        luna = moonOf(*home, "Luna", {3.844e8, 0.0549, 5.145, 125.0, 318.0, 135.0, 27.32});
        luna->mass = 7.35e22f;
        luna->radius = 1.737e6f;
        luna->rotationPeriod = 27.32;
        rock = moonOf(*home, "Rock", {1.0e9, 0.1, 10.0, 0.0, 0.0, 0.0, 115.0});
        rock->mass = 1e16f;
        rock->radius = 1.1e4f;
        rock->irregular = true;
        rock->rotationPeriod = 0.5;

        red = planet(sun, "Red", {2.279e11, 0.0934, 1.85, 49.6, 286.5, 19.4, 686.98});
        red->mass = 6.42e23f;
        red->radius = 3.39e6f;
        red->atmosphericPressure = 0.006f;
        red->rotationPeriod = 1.026;
        red->nChildren = 1;
        tiny = moonOf(*red, "Tiny", {9.376e6, 0.0151, 1.1, 16.9, 150.0, 90.0, 0.31891});
        tiny->mass = 1.07e16f;
        tiny->radius = 1.1e4f;
        tiny->rotationPeriod = 0.31891;

        universe->load();
        setDate(*DateTime::fromCivil(2026, 6, 1, 0, 0, 0, 0, DateTime::Kind::Utc));

        cameraObject = &universe->scene.createObject("Main Camera");
        camera = &cameraObject->addComponent<SpaceCamera>();
        Universe::spaceCameraComponent = camera;

        SpaceshipDesign::reset();
        SpaceshipDesignScreen::reset();
        lookAt(*home);
    }

    void TearDown() override {
        Universe::clear();
        universe.reset();
        SpaceshipDesign::reset();
        SpaceshipDesignScreen::reset();
    }

    /// The simulation date, with every body placed for it as the universe update would.
    void setDate(DateTime date) {
        Globals::date = date;
        Globals::timeMs = date.ticks() / DateTime::TicksPerMillisecond;
        for (SolarSystem& system : Universe::solarSystems) {
            auto place = [](Planet& p) {
                p.planetObjectComponent->updatePosition(Universe::view());
                for (Satellite& m : p.satellites) m.satelliteObjectComponent->updatePosition(Universe::view());
            };
            for (Star& star : system.stars) {
                star.starComponent->updatePosition(Universe::view());
                for (Planet& p : star.planets) place(p);
            }
            for (Planet& p : system.planets) place(p);
        }
    }

    void lookAt(SpaceObject& body) {
        camera->target = &body.gameObject();
        camera->targetComponent = &body;
    }

    /// Opens the plan at a body with a model, as the design screen does on entry.
    void openAt(SpaceObject& body, SpaceshipModelType type = SpaceshipModelType::STS) {
        lookAt(body);
        while (SpaceshipDesign::spaceshipType != type) design.changeSpacecraftType();
        design.init();
    }

    /// Sets the destination indices directly and recomputes with the given budget.
    void planTo(short system, short planet, short satellite, double deltaV) {
        SpaceshipDesign::destinationSolarSystemIndex = system;
        SpaceshipDesign::destinationPlanetIndex = planet;
        SpaceshipDesign::destinationSatelliteIndex = satellite;
        SpaceshipDesignScreen::deltaV = deltaV;
        design.calculateTravelParameters();
    }

    static double gm(const SpaceObject& body) { return G * static_cast<double>(body.mass); }
    static double firstBurn(double mu, double r1, double r2) {
        return std::fabs(std::sqrt(mu / r1) * (std::sqrt(2 * r2 / (r1 + r2)) - 1));
    }
    static double halfPeriod(double mu, double r1, double r2) {
        return M_PI * std::sqrt(std::pow(r1 + r2, 3) / (8 * mu));
    }

    std::unique_ptr<FixtureUniverse> universe;
    GameObject* cameraObject = nullptr;
    SpaceCamera* camera = nullptr;
    SpaceshipDesign design;
    SpaceObject* home = nullptr;
    SpaceObject* luna = nullptr;
    SpaceObject* rock = nullptr;
    SpaceObject* red = nullptr;
    SpaceObject* tiny = nullptr;

private:
    struct Elements {
        double a, e, i, node, w, m0, period;  // m, -, degrees, days
    };
    static void setOrbit(SpaceObject& body, const Elements& el) {
        body.semimajorAxis = el.a;
        body.eccentricity = el.e;
        body.inclination = el.i;
        body.longAscendingNode = el.node;
        body.argPeriapsis = el.w;
        body.meanAnomaly2000 = el.m0;
        body.translationPeriod = el.period;
    }
    static SpaceObject* planet(GameObject& star, const char* name, const Elements& el) {
        SpaceObject* body =
            FixtureUniverse::addBody(star, name, false, false).getComponent<SpaceObject>();
        setOrbit(*body, el);
        return body;
    }
    static SpaceObject* moonOf(SpaceObject& parent, const char* name, const Elements& el) {
        SpaceObject* body = FixtureUniverse::addBody(parent.gameObject(), name, false, true)
                                .getComponent<SpaceObject>();
        setOrbit(*body, el);
        return body;
    }
};
