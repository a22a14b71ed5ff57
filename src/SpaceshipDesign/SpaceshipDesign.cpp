// The plan's selection operations, names and defaults. The calculation itself lives in
// SpaceshipDesignTravel.cpp (legs and budget) and SpaceshipDesignLaunch.cpp (lift-off,
// launch, propellant and dates).

#include "SpaceshipDesign/SpaceshipDesign.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace {

using Screen = SpaceshipDesignScreen;

// Gives null for an index outside the list, which callers use as their sign to leave the plan
// alone.
SolarSystem* systemAt(int system) {
    if (system < 0 || system >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[static_cast<size_t>(system)];
}

// A satellite index of −1 stands for the planet itself.
SpaceObject* bodyAt(int system, int planet, int satellite) {
    SolarSystem* s = systemAt(system);
    return s ? s->getObject(planet, satellite) : nullptr;
}

// Looks the body up from the current indices on each call. The stored destination pointer is
// refreshed only in initOrbitAltitude, so it can lag behind while a selection is being changed.
SpaceObject* destinationBody() {
    return bodyAt(SpaceshipDesign::destinationSolarSystemIndex,
                  SpaceshipDesign::destinationPlanetIndex,
                  SpaceshipDesign::destinationSatelliteIndex);
}

// A body registers its planet index among its own star's planets, but the plan's indices run
// over the whole system (own planets, then each star's in turn). They agree whenever a single
// star holds all the planets; look the planet up so a system with several planet-bearing stars
// opens on the right one too.
short systemPlanetIndex(SolarSystem& system, const SpaceObject& planetOrMoon) {
    // A moon is replaced by its planet, since the search below compares planets.
    const SpaceObject* planet = planetOrMoon.objectType == spaceObjectType::SATELLITE
                                    ? planetOrMoon.parentSpaceObject
                                    : &planetOrMoon;
    const short total = system.getTotalPlanets();
    // With two stars of three planets each, the second star's first planet may be registered as 0
    // but has index 3 in the plan.
    for (short p = 0; p < total; ++p)
        if (system.getObject(p, -1) == planet) return p;
    // The planet was not found in the system's list, so its registered index is the best left.
    return planetOrMoon.planetIndex();
}

}  // namespace

void SpaceshipDesign::reset() {
    // Replaces the state as a whole, so a field added to it returns to its default without a
    // change here. The screen record is not touched.
    state = SpaceshipDesignState{};
}

// The order of the tests matters. Planet indices can be compared only within one system, so the
// systems come first. The test for the same planet precedes the one for −1, so a plan that starts
// and ends at −1 counts as a launch to orbit. From planet 2, moon 0 of planet 2 is a local
// transfer, planet 3 a planetary one and −1 a star system orbit.
SpaceshipDesign::DestinationKind SpaceshipDesign::destinationKind() {
    if (destinationSolarSystemIndex != originSolarSystemIndex) return DestinationKind::Interstellar;
    if (destinationPlanetIndex == originPlanetIndex)
        return destinationSatelliteIndex == originSatelliteIndex ? DestinationKind::LaunchToOrbit
                                                                 : DestinationKind::LocalTransfer;
    if (destinationPlanetIndex < 0) return DestinationKind::StarSystemOrbit;
    return DestinationKind::PlanetaryTransfer;
}

// Starts a plan from the body the camera is aimed at, with the destination equal to the origin.
// The steps depend on each other: the indices come first, then the origin body and its altitude
// limits, then the masses and the default delta-v, and the travel calculation after them.
void SpaceshipDesign::init() {
    SpaceObject* target = nullptr;
    if (Universe::spaceCameraComponent != nullptr) {
        // When the camera has no target component, the one on its target object is tried.
        target = Universe::spaceCameraComponent->targetComponent;
        if (target == nullptr && Universe::spaceCameraComponent->target != nullptr)
            target = Universe::spaceCameraComponent->target->getComponent<SpaceObject>();
    }
    SolarSystem* system = target ? systemAt(target->solarSystemIndex()) : nullptr;
    if (system == nullptr) return;  // no body to plan from: keep the previous plan

    originSolarSystemIndex = target->solarSystemIndex();
    // A negative index means the body is not a planet or moon, so there is nothing to look up
    // among the planets.
    originPlanetIndex = target->planetIndex() < 0 ? -1 : systemPlanetIndex(*system, *target);
    originSatelliteIndex = target->satelliteIndex();
    originName =
        originSatelliteIndex == -1
            ? getPlanetName(originSolarSystemIndex, originPlanetIndex)
            : getSatelliteName(originSolarSystemIndex, originPlanetIndex, originSatelliteIndex);

    // With both ends the same, destinationKind reports LaunchToOrbit until another destination is
    // chosen.
    destinationSolarSystemIndex = originSolarSystemIndex;
    destinationPlanetIndex = originPlanetIndex;
    destinationSatelliteIndex = originSatelliteIndex;
    destinationSolarSystemName = system->name;
    destinationPlanetName = getShortPlanetName(destinationSolarSystemIndex, destinationPlanetIndex);
    destinationSatelliteName = getSatelliteName(destinationSolarSystemIndex, destinationPlanetIndex,
                                                destinationSatelliteIndex);
    // The screen holds its own copies of the selection, so each value is written twice, here and
    // in the other operations.
    Screen::originSolarSystemIndex = originSolarSystemIndex;
    Screen::originPlanetIndex = originPlanetIndex;
    Screen::originSatelliteIndex = originSatelliteIndex;
    Screen::destinationSolarSystemIndex = destinationSolarSystemIndex;
    Screen::destinationPlanetIndex = destinationPlanetIndex;
    Screen::destinationSatelliteIndex = destinationSatelliteIndex;
    Screen::originName = originName;
    Screen::destinationSolarSystemName = destinationSolarSystemName;
    Screen::destinationPlanetName = destinationPlanetName;
    Screen::destinationSatelliteName = destinationSatelliteName;

    origin = bodyAt(originSolarSystemIndex, originPlanetIndex, originSatelliteIndex);
    // The lookup by index can fail; the camera's target then stands in, so that the two altitude
    // calls have a body to work on.
    if (origin == nullptr) origin = target;
    Screen::minOrbitAltitude = Utils::minOrbitAltitude(*origin);
    Screen::maxOrbitAltitude = Utils::maxOrbitAltitude(*origin);

    orbitInclination = Screen::orbitInclination = 0;
    spacecraftMass = Screen::emptyMass + Screen::payload;
    // Starts at the lower limit, which has to be set for the new origin before this line.
    orbitAltitude = Screen::orbitAltitude = Screen::minOrbitAltitude;
    launcherPhase1Mass = Screen::launcherPhase1Mass;
    launcherPhase2Mass = Screen::launcherPhase2Mass;

    // Needs both system indices to be set, because a flight between stars gets a different budget.
    Screen::deltaV = Screen::defaultDeltaV = calculateDefaultDeltav();
    calculateTravelParameters();
    initOrbitAltitude();
}

// Brings everything that hangs on the destination up to date: the stored body, the altitude limits
// and the two slider flags. Call it after the indices have changed. If there is no body at the
// destination, the earlier limits stay, but the flags are raised all the same.
void SpaceshipDesign::initOrbitAltitude() {
    destination = destinationBody();
    if (destination != nullptr) {
        Screen::minOrbitAltitude = Utils::minOrbitAltitude(*destination);
        Screen::maxOrbitAltitude = Utils::maxOrbitAltitude(*destination);
    }
    Globals::resetAltitudeSlide = true;
    Globals::resetInclinationSlide = true;
}

// Steps to the next model, wrapping from WarpShip to 0, and loads its catalogue row into the
// screen record. The row must be in place before the default delta-v and the masses are worked
// out, since both are read from that record.
void SpaceshipDesign::changeSpacecraftType() {
    int next = static_cast<int>(spaceshipType) + 1;
    if (next > static_cast<int>(SpaceshipModelType::WarpShip)) next = 0;
    spaceshipType = static_cast<SpaceshipModelType>(next);

    Screen::spaceshipModelType = spaceshipType;
    Screen::deltaV = 0;
    if (const SpacecraftCatalogue::Entry* row = SpacecraftCatalogue::find(spaceshipType)) {
        Screen::spacecraftSpecificImpulse = row->specificImpulse;
        Screen::emptyMass = row->emptyMass;
        Screen::payload = row->payload;
        Screen::launcherPhase1Mass = row->launcherPhase1Mass;
        Screen::launcherPhase2Mass = row->launcherPhase2Mass;
        Screen::spacecraftPropulsionMethodName = row->propulsionMethod;
        Screen::spacecraftPropulsionFuelName = row->propulsionFuel;
        Screen::defaultFuelMass = row->defaultFuelMass;
    }
    // These two models do not land. Called while the mission is Landing, changeMission moves it
    // back to Orbit.
    if ((spaceshipType == SpaceshipModelType::FalconHeavy ||
         spaceshipType == SpaceshipModelType::WarpShip) &&
        mission == MissionType::Landing)
        changeMission();

    Screen::defaultDeltaV = calculateDefaultDeltav();
    spacecraftMass = Screen::emptyMass + Screen::payload;
    launcherPhase1Mass = Screen::launcherPhase1Mass;
    launcherPhase2Mass = Screen::launcherPhase2Mass;
}

// Delta-v of a full propellant load by the rocket equation, using the figures in the screen
// record. Four models return early with fixed values; among them are the Bussard ramjet and the
// warp ship, whose catalogue impulse of 1e99 would be useless in the formula.
double SpaceshipDesign::calculateDefaultDeltav() {
    switch (spaceshipType) {
        case SpaceshipModelType::STS:
        case SpaceshipModelType::FalconHeavy:
            return 0;  // they reach orbit or nearby bodies on the minimum alone
        case SpaceshipModelType::BussardRamjet:
            return Constants::MaxDeltaV;
        case SpaceshipModelType::WarpShip:
            return 2997924352.0;  // 10 c as the single-precision figure the slider holds
        default:
            break;
    }
    const double m = Screen::emptyMass + Screen::payload;
    // Also true for NaN, and avoids dividing by a zero mass below.
    if (!(m > 0)) return 0;
    // Mass ratio, full over empty. The Nuclear Ferry has 48,900 kg without propellant and 277,000
    // kg of it, so k is about 6.66 and the budget about 17,200 m/s. Two equal burns multiply their
    // ratios, so each one between stars gets the square root, about 2.58, which halves the
    // delta-v.
    double k = (m + Screen::defaultFuelMass) / m;
    // Between stars half the propellant accelerates and half brakes.
    if (destinationSolarSystemIndex != originSolarSystemIndex) k = std::sqrt(k);
    const double isp = Screen::spacecraftSpecificImpulse;
    const double c = Constants::c;
    // Below the threshold the figure is in seconds and needs g0 to become an exhaust speed; from
    // there up it already is one.
    if (isp < SpacecraftCatalogue::ExhaustSpeedThreshold)
        return isp * static_cast<double>(Constants::g0) * std::log(k);
    // The relativistic form of the rocket equation: tanh keeps the result from exceeding c. For
    // Project Daedalus within one system, k is about 17 and the result about 7.65 million m/s,
    // close to the classical value.
    return c * std::tanh(std::log(k) * isp / c);
}

// Switches between Orbit and Landing, but falls back to Orbit for an irregular body, a model that
// does not land, or a destination without a planet. Other operations rely on this to leave
// Landing, so they set the destination indices before calling it.
void SpaceshipDesign::changeMission() {
    int next = static_cast<int>(mission) + 1;
    const SpaceObject* target = destinationBody();
    // From Landing, next is 2, which equals MAX_MISSION_TYPE and so wraps to Orbit.
    if (next >= static_cast<int>(MissionType::MAX_MISSION_TYPE) ||
        (target != nullptr && target->irregular) ||
        spaceshipType == SpaceshipModelType::FalconHeavy ||
        spaceshipType == SpaceshipModelType::WarpShip || destinationPlanetIndex == -1)
        next = static_cast<int>(MissionType::Orbit);
    mission = static_cast<MissionType>(next);

    orbitInclination = Screen::orbitInclination = 0;
    if (mission == MissionType::Landing)
        orbitAltitude = Screen::orbitAltitude = 0;
    else
        orbitAltitude = Screen::orbitAltitude = Screen::minOrbitAltitude;
    Screen::mission = mission;
    initOrbitAltitude();
    // A delta-v chosen for the former mission is dropped in favour of the default.
    Screen::deltaV = Screen::defaultDeltaV;
}

// Moves on to the next planet of the destination system, with −1, meaning no planet, as one stop
// of the cycle. In a system of 8 planets, 7 is followed by −1 and then 0. A flight from a moon
// within its own system is held to the moon's planet instead.
void SpaceshipDesign::changeDestinationPlanet() {
    SolarSystem* system = systemAt(destinationSolarSystemIndex);
    if (system == nullptr) return;
    if (originSatelliteIndex >= 0 && destinationSolarSystemIndex == originSolarSystemIndex) {
        // From a moon only its own planet and its sibling moons are in reach.
        destinationPlanetIndex = originPlanetIndex;
        destinationSatelliteIndex = -1;
        destinationPlanetName =
            getShortPlanetName(destinationSolarSystemIndex, destinationPlanetIndex);
        destinationSatelliteName = "+";
    } else {
        // A moon index has meaning only for the planet it was chosen under, so it is cleared
        // before the planet changes.
        destinationSatelliteIndex = -1;
        ++destinationPlanetIndex;
        if (destinationPlanetIndex >= system->getTotalPlanets()) destinationPlanetIndex = -1;
        if (destinationPlanetIndex == -1) {
            // With no planet selected, changeMission settles on Orbit whatever the mission was.
            changeMission();
            // A "+" shows that there are planets to step through; a system without any gets a
            // blank.
            destinationPlanetName = system->getTotalPlanets() > 0 ? "+" : "";
            destinationSatelliteName = "";
        } else {
            destinationPlanetName =
                getShortPlanetName(destinationSolarSystemIndex, destinationPlanetIndex);
            destinationSatelliteName =
                getSatelliteName(destinationSolarSystemIndex, destinationPlanetIndex, -1);
        }
    }
    Screen::destinationPlanetName = destinationPlanetName;
    Screen::destinationSatelliteName = destinationSatelliteName;
    orbitInclination = Screen::orbitInclination = 0;

    if (mission != MissionType::Landing) {
        Screen::orbitAltitude = 0;
        initOrbitAltitude();
    } else if (const SpaceObject* target = destinationBody(); target && target->irregular) {
        // A landing is not offered on an irregular body. changeMission returns to Orbit and
        // refreshes the altitude limits itself.
        changeMission();
    }
}

void SpaceshipDesign::changeDestinationSatellite() {
    // A barycentre counts its stars in nChildren, not moons: there is nothing to cycle there.
    const SpaceObject* planet = destinationPlanetIndex < 0 ? nullptr
                                                           : bodyAt(destinationSolarSystemIndex,
                                                                    destinationPlanetIndex, -1);
    // With no planet selected, or one without moons, the count is 0 and the selection stays as it
    // is.
    const int n = planet ? planet->nChildren : 0;
    if (n > 0) {
        ++destinationSatelliteIndex;
        // For two moons the index runs −1, 0, 1 and back to −1, the planet itself.
        if (destinationSatelliteIndex >= n) destinationSatelliteIndex = -1;
        destinationSatelliteName =
            destinationSatelliteIndex == -1
                ? "+"
                : getSatelliteName(destinationSolarSystemIndex, destinationPlanetIndex,
                                   destinationSatelliteIndex);
        Screen::destinationSatelliteName = destinationSatelliteName;
        orbitInclination = 0;
        Screen::orbitAltitude = Screen::orbitInclination = 0;
        initOrbitAltitude();
    }
    if (mission == MissionType::Landing) {
        const SpaceObject* target = destinationBody();
        // The newly chosen moon may be irregular, in which case the mission goes back to Orbit.
        if (target != nullptr && target->irregular) changeMission();
    }
}

void SpaceshipDesign::changeDestinationStarSystem(short starSystemIndex) {
    // An unknown system is ignored, and so is the current one, which keeps the chosen planet and
    // moon from being cleared for nothing.
    if (starSystemIndex < 0 || starSystemIndex >= Universe::nSolarSystems ||
        starSystemIndex >= static_cast<short>(Universe::solarSystems.size()) ||
        starSystemIndex == destinationSolarSystemIndex)
        return;
    destinationSolarSystemIndex = starSystemIndex;
    destinationSolarSystemName = Universe::solarSystems[static_cast<size_t>(starSystemIndex)].name;
    Screen::destinationSolarSystemName = destinationSolarSystemName;
    // Set to −1 so that the step in changeDestinationPlanet lands on planet 0, or comes back to −1
    // if the system has no planets. On return to the home system of a moon, that call picks the
    // moon's planet instead.
    destinationPlanetIndex = -1;
    destinationSatelliteIndex = -1;
    changeDestinationPlanet();
}

// Gives an empty name for a negative planet index or a body that cannot be found.
std::string SpaceshipDesign::getPlanetName(int system, int planet) {
    const SpaceObject* body = planet < 0 ? nullptr : bodyAt(system, planet, -1);
    return body ? body->gameObject().name : std::string();
}

std::string SpaceshipDesign::getShortPlanetName(int system, int planet) {
    std::string name = getPlanetName(system, planet);
    // Outside system 0 only the last two characters are kept, so a name ending in " b" is shown as
    // just that. Names of one or two characters are returned whole, which also keeps the
    // subtraction below from wrapping around.
    if (system == 0 || name.size() <= 2) return name;
    return name.substr(name.size() - 2);
}

// Moons are named only in system 0 from planet index 2 on; elsewhere the field is blank. A
// negative moon index gives "+" without looking up a body.
std::string SpaceshipDesign::getSatelliteName(int system, int planet, int satellite) {
    if (system > 0 || planet < 2) return "";
    if (satellite < 0) return "+";
    const SpaceObject* body = bodyAt(system, planet, satellite);
    return body ? body->gameObject().name : std::string();
}
