#pragma once
// The assembled program with a spacecraft flown by hand: the camera on a body, a free flight
// started from the fleet, and frames of any length run through the universe update alone
// (the clock's own rules left out), so a test sets the time step and the time scale.

#include "MissionDesignFixture.h"

#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceshipManager.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <string>

class FreeFlightFixture : public MissionDesignFixture {
protected:
    static SpaceObject* body(const std::string& name) {
        for (SolarSystem& system : Universe::solarSystems) {
            for (Star& star : system.stars) {
                if (star.starComponent && star.starComponent->gameObject().name == name)
                    return star.starComponent;
                for (Planet& planet : star.planets) {
                    if (planet.planetObjectComponent &&
                        planet.planetObjectComponent->gameObject().name == name)
                        return planet.planetObjectComponent;
                    for (Satellite& moon : planet.satellites)
                        if (moon.satelliteObjectComponent &&
                            moon.satelliteObjectComponent->gameObject().name == name)
                            return moon.satelliteObjectComponent;
                }
            }
            if (system.barycenter && system.solarSystemObject && system.solarSystemObject->name == name)
                return system.barycenter;
        }
        return nullptr;
    }

    /// The camera on the body at once, 2.5 radii away.
    void lookAt(SpaceObject& b) {
        SpaceCamera& camera = *Universe::spaceCameraComponent;
        camera.setNewTarget(&b.gameObject());
        camera.zoomMax();
        frame(1e-3);
    }

    /// A free flight of the model from the body the camera looks at.
    Spaceship& launch(SpaceshipModelType model) {
        Spaceship* craft = Universe::spaceshipList->launchFreeFlightSpaceship(model);
        EXPECT_NE(craft, nullptr);
        return *craft;
    }

    /// One frame of the given simulated length (negative: backwards): the date moves, the
    /// bodies, the fleet and the camera follow.
    void frame(double seconds) {
        const auto ticks = static_cast<int64_t>(seconds * 1e7);
        Globals::timeIncrement = ticks;
        Globals::date = DateTime(Globals::date.ticks() + ticks, DateTime::Kind::Utc);
        Globals::timeMs = Globals::date.ticks() / DateTime::TicksPerMillisecond;
        Universe::UpdatePositions();
    }

    /// Puts the craft at a place and speed relative to a new parent (the body's frame).
    static void place(Spaceship& craft, SpaceObject& parent, glm::dvec3 position, glm::dvec3 velocity) {
        craft.spaceshipObject->parentSpaceObject = &parent;
        craft.spaceshipObject->setIndex(parent.solarSystemIndex(), parent.starIndex(),
                                        parent.planetIndex(), parent.satelliteIndex());
        craft.destinationObject = &parent;
        craft.Px = position.x;
        craft.Py = position.y;
        craft.Pz = position.z;
        craft.positionFromParent = glm::vec3(position);
        craft.distanceFromParent = static_cast<float>(glm::length(position));
        craft.Vx = velocity.x;
        craft.Vy = velocity.y;
        craft.Vz = velocity.z;
        craft.inStableTrajectory = false;
        craft.spaceshipObject->eccentricity = 1;
        // A craft put somewhere new fits its orbit on its next step, as a fresh one does.
        craft.freeFlightTrajectory.removeLine();
    }

    static glm::dvec3 localOf(const SpaceObject& b) { return glm::dvec3(b.transform().localPosition()); }
};
