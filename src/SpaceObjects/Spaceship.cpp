#include "SpaceObjects/Spaceship.h"

#include "SpaceObjects/SpaceObject.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

void Spaceship::loadSpaceshipParameters() {
    using S = SpaceshipDesignScreen;
    originSolarSystemIndex = S::originSolarSystemIndex;
    originPlanetIndex = S::originPlanetIndex;
    originSatelliteIndex = S::originSatelliteIndex;
    destinationSolarSystemIndex = S::destinationSolarSystemIndex;
    destinationPlanetIndex = S::destinationPlanetIndex;
    destinationSatelliteIndex = S::destinationSatelliteIndex;
    liftOffDate = S::liftOffDate;
    launchDate = S::launchDate;
    transitDate = S::transitDate;
    captureDate = S::captureDate;
    landingDate = S::landingDate;
    arrivalDate = S::arrivalDate;
    mission = S::mission;
    minLiftOffDeltaV = S::minLiftOffDeltaV;
    minLaunchDeltaV = S::minLaunchDeltaV;
    launchOrbitalSpeed = S::launchOrbitalSpeed;
    minTransitDeltaV = S::minTransitDeltaV;
    finalTransitDeltaV = S::finalTransitDeltaV;
    minCaptureDeltaV = S::minCaptureDeltaV;
    finalCaptureDeltaV = S::finalCaptureDeltaV;
    minLandingDeltaV = S::minLandingDeltaV;
    liftOffFuelMass = S::liftOffFuelMass;
    launchFuelMass = S::launchFuelMass;
    transitFuelMass = S::transitFuelMass;
    captureFuelMass = S::captureFuelMass;
    landingFuelMass = S::landingFuelMass;
    spaceshipModelType = S::spaceshipModelType;
    transitSpeedFactor = S::transitSpeedFactor;
    captureSpeedFactor = S::captureSpeedFactor;
}

void Spaceship::launchSpaceship(GameObject& object, const SpaceshipModelParts& parts) {
    loadSpaceshipParameters();
    freeFlightMode = false;
    spaceshipModelObject = &object;
    modelParts = parts;
    object.name = "Spaceship";
    object.setActive(true);
    spaceshipObject = object.getComponent<SpaceObject>();
    if (spaceshipObject) spaceshipObject->spaceshipObject = this;
    spaceshipLaunched = spaceshipObject != nullptr;
}

void Spaceship::createLiftOffTrajectory() {}
void Spaceship::createLandingTrajectory() {}
void Spaceship::updateSpaceshipPosition() {}
void Spaceship::calculateStarshipTime() {}

void Spaceship::launchArtificialSatellite(GameObject& object, SpaceObject* parent,
                                          const std::string& name, DateTime, DateTime, double,
                                          double, double, double, double, double) {
    spaceshipModelType = SpaceshipModelType::ArtificialSatellite;
    originObject = destinationObject = parent;
    spaceshipModelObject = &object;
    object.name = name;
    spaceshipObject = object.getComponent<SpaceObject>();
    if (spaceshipObject) spaceshipObject->spaceshipObject = this;
}

SpaceObject* Spaceship::getParent() const {
    return spaceshipObject ? spaceshipObject->parentSpaceObject : nullptr;
}

SpaceshipTrajectory* Spaceship::phase(int index) {
    switch (index) {
        case 0:
            return &liftOffTrajectory;
        case 1:
            return &launchTrajectory;
        case 2:
            return &transitTrajectory;
        case 3:
            return &captureTrajectory;
        case 4:
            return &landingTrajectory;
        default:
            return nullptr;
    }
}

glm::dvec3 Spaceship::positionFromParent() const {
    const SpaceObject* parent = getParent();
    if (!spaceshipModelObject || !parent) return glm::dvec3(0.0);
    return glm::dvec3(spaceshipModelObject->transform().localPosition()) -
           glm::dvec3(parent->transform().localPosition());
}
