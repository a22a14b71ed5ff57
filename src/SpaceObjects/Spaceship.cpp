/*
 * Fills a spacecraft's record in one of two ways: by copying a finished mission plan out of the
 * design screen's static fields, or by building a fixed orbit for a satellite directly from its
 * elements. The satellite path reuses the five-phase layout of a mission but gives the whole time
 * span to the transit phase, with the phases around it pinned to its start or end date. Both paths
 * write the same date and model fields, so running one overwrites what the other left there.
 * Phases can also be reached by number in flight order.
 */
#include "SpaceObjects/Spaceship.h"

#include "Constants.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

}  // namespace

// Takes a snapshot by plain assignment without checking any value, so the plan must be complete
// before the call; later edits on the design screen reach this record only through another call.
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

// Without a parent nothing is changed. The launched flag is set last, so a return partway through
// never marks the craft as launched.
void Spaceship::launchArtificialSatellite(GameObject& object, SpaceObject* parent,
                                          const std::string& name, DateTime startDate,
                                          DateTime endDate, double trajectoryPeriod,
                                          double semimajorAxis, double eccentricity,
                                          double inclination, double ascendingNode,
                                          double argPeriapsis) {
    if (!parent) return;
    originObject = destinationObject = parent;
    // Kepler's third law, T = 2π·√(a³/GM): a = 7,000 km around 5.972e24 kg gives about 5,830 s. A
    // massless parent would mean dividing by zero, so the period then stays 0.
    if (trajectoryPeriod == 0 && parent->mass > 0)
        trajectoryPeriod = TwoPi * std::sqrt(semimajorAxis * semimajorAxis * semimajorAxis /
                                             (static_cast<double>(Constants::G) * parent->mass));
    freeFlightMode = false;
    spaceshipModelType = SpaceshipModelType::ArtificialSatellite;
    spaceshipModelObject = &object;
    object.name = name;
    object.setActive(true);
    spaceshipObject = object.getComponent<SpaceObject>();
    if (!spaceshipObject) return;
    spaceshipObject->objectType = spaceObjectType::SPACESHIP;
    spaceshipObject->spaceshipObject = this;
    spaceshipObject->parentSpaceObject = parent;
    spaceshipObject->setIndex(parent->solarSystemIndex(), parent->starIndex(),
                              parent->planetIndex(), parent->satelliteIndex());
    originPlaceName = destinationPlaceName = parent->gameObject().name;
    mission = MissionType::Orbit;

    liftOffDate = launchDate = transitDate = startDate;
    // The parent's tilt is subtracted after the conversion, so it has to be in radians: 51.6° with
    // a tilt of 0.409 gives 0.901 − 0.409 = 0.492 rad.
    const double i = inclination * Constants::degToRad - parent->axialTilt;
    const double w = argPeriapsis * Constants::degToRad;
    const double node = ascendingNode * Constants::degToRad;
    launchTrajectory.createTrajectory(parent, parent, parent, startDate, startDate,
                                      parent->radius * 1.0156786, 0 + parent->radius, i, w, node,
                                      1, false);
    transitTrajectory.createStableTrajectory(spaceshipObject, parent, semimajorAxis, eccentricity,
                                             i, w, node, startDate, trajectoryPeriod, false);
    // The creation call receives a start and a period but no end, so the end of the orbit's window
    // is set here.
    transitTrajectory.endDate = endDate;
    captureDate = landingDate = arrivalDate = endDate;
    for (SpaceshipTrajectory* t : {&captureTrajectory, &landingTrajectory})
        t->startDate = t->endDate = endDate;
    createLiftOffTrajectory();
    spaceshipAnimation = object.getComponent<SpaceshipAnimation>();
    if (spaceshipAnimation) spaceshipAnimation->initSatellite(this, object);
    const double d = Universe::earth ? glm::length(glm::dvec3(parent->transform().localPosition()) -
                                                   glm::dvec3(Universe::earth->transform().localPosition()))
                                     : 0.0;
    // A tick is 100 ns, hence 1e7 per second: 384,400 km gives about −12.8 million ticks, or −1.28
    // s. Around Earth itself, or with no Earth loaded, it is 0.
    initialOffsetTime = static_cast<int64_t>(-d * 1e7 / 299792448.0);
    spaceshipLaunched = true;
}

// The pointer refers to a member of this object, so it must not outlive the spacecraft; an index
// outside 0 to 4 gives null, which callers have to check.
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
