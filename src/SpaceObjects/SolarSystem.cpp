#include "SpaceObjects/SolarSystem.h"

#include "Constants.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/StarSystemObject.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest radius a barycentre is given, about 364 AU: it bounds what a tap on the system
// selects and how far its orbit-altitude limits reach.
constexpr float MaxBarycenterRadius = 5.4399993e13f;

}  // namespace

void SolarSystem::LoadSolarSystem(GameObject& systemObject) {
    name = systemObject.name;
    solarSystemObject = &systemObject;
    solarSystemComponent = systemObject.getComponent<StarSystemObject>();
    barycenter = systemObject.getComponent<SpaceObject>();
    stars.clear();
    planets.clear();
    nstars = 0;
    nplanets = 0;
    if (!solarSystemComponent || !barycenter) return;

    barycenter->mass = 0;
    barycenter->radius = 0;
    solarSystemComponent->totalMass = 0;
    const short wantedStars = std::max<short>(solarSystemComponent->nstars, 0);
    const short wantedPlanets = std::max<short>(solarSystemComponent->nplanets, 0);
    nstars = wantedStars;
    nplanets = wantedPlanets;
    barycenter->nChildren = nstars > 0 ? nstars : nplanets;

    // Light years are far beyond float's exact range; the product is formed in double and
    // rounded once.
    const double ra = solarSystemComponent->rightAscension * Constants::degToRad;
    const double dec = solarSystemComponent->declination * Constants::degToRad;
    const double d = static_cast<double>(solarSystemComponent->distanceFromSun) *
                     static_cast<double>(Constants::ly);
    const glm::vec3 position(static_cast<float>(d * std::cos(dec) * std::cos(ra)),
                             static_cast<float>(d * std::sin(dec)),
                             static_cast<float>(d * std::cos(dec) * std::sin(ra)));
    systemObject.transform().setLocalPosition(position);
    solarSystemComponent->newtonianPosition = position;

    Transform& t = systemObject.transform();
    for (short i = 0; i < wantedStars; ++i) {
        Transform* child = t.child(1 + static_cast<std::size_t>(i));
        if (!child) break;  // fewer stars than announced: keep those that exist
        Star& star = stars.emplace_back();
        star.LoadStar(child->gameObject());
        const SpaceObject* body = star.starComponent;
        if (!body) continue;
        // Entered in solar units; init converts the star itself later.
        barycenter->mass += body->mass * Constants::Msun;
        float r = std::max(barycenter->radius, body->radius * Constants::Rsun);
        r = std::max(r, static_cast<float>(body->semimajorAxis));
        for (const Planet& planet : star.planets)
            if (planet.planetObjectComponent)
                r = std::max(r, static_cast<float>(planet.planetObjectComponent->semimajorAxis));
        barycenter->radius = r;
    }
    nstars = static_cast<short>(stars.size());

    for (short j = 0; j < wantedPlanets; ++j) {
        Transform* child = t.child(1 + static_cast<std::size_t>(wantedStars + j));
        if (!child) break;
        Planet& planet = planets.emplace_back();
        planet.LoadPlanet(child->gameObject());
        const SpaceObject* body = planet.planetObjectComponent;
        if (!body) continue;
        barycenter->mass += body->mass;
        barycenter->radius = std::max(barycenter->radius, static_cast<float>(body->semimajorAxis));
    }
    nplanets = static_cast<short>(planets.size());

    barycenter->radius = std::min(barycenter->radius, MaxBarycenterRadius);
    solarSystemComponent->totalMass = barycenter->mass;
}

Planet* SolarSystem::getPlanet(int planetIndex) {
    if (planetIndex < 0) return nullptr;
    if (planetIndex < static_cast<int>(planets.size())) return &planets[planetIndex];
    planetIndex -= static_cast<int>(planets.size());
    for (Star& star : stars) {
        if (planetIndex < static_cast<int>(star.planets.size())) return &star.planets[planetIndex];
        planetIndex -= static_cast<int>(star.planets.size());
    }
    return nullptr;
}

SpaceObject* SolarSystem::getObject(int planetIndex, int satelliteIndex) {
    if (planetIndex < 0) return barycenter;
    Planet* planet = getPlanet(planetIndex);
    if (!planet) return nullptr;
    if (satelliteIndex < 0) return planet->planetObjectComponent;
    if (satelliteIndex >= static_cast<int>(planet->satellites.size())) return nullptr;
    return planet->satellites[satelliteIndex].satelliteObjectComponent;
}

SpaceObject* SolarSystem::getObject(int starIndex, int planetIndex, int satelliteIndex) {
    if (planetIndex < 0 && satelliteIndex < 0) {
        // A barycentre's own indices are (−1, −1, −1): give it back so every registered
        // body's index triple finds that body.
        if (starIndex < 0) return barycenter;
        if (starIndex >= static_cast<int>(stars.size())) return nullptr;
        return stars[starIndex].starComponent;
    }
    // A planet of star s is registered with its index among that star's planets, so it is
    // looked up there; the system's own planets (star −1) use the combined index.
    if (starIndex >= 0 && planetIndex >= 0) {
        if (starIndex >= static_cast<int>(stars.size())) return nullptr;
        Star& star = stars[starIndex];
        if (planetIndex >= static_cast<int>(star.planets.size())) return nullptr;
        Planet& planet = star.planets[planetIndex];
        if (satelliteIndex < 0) return planet.planetObjectComponent;
        if (satelliteIndex >= static_cast<int>(planet.satellites.size())) return nullptr;
        return planet.satellites[satelliteIndex].satelliteObjectComponent;
    }
    return getObject(planetIndex, satelliteIndex);
}

short SolarSystem::getTotalPlanets() const {
    int total = static_cast<int>(planets.size());
    for (const Star& star : stars) total += static_cast<int>(star.planets.size());
    return static_cast<short>(total);
}
