/*
 * Loads the star systems found in a scene tree into a shared registry, then serves that registry
 * to the frame update, the tap search and the clock. LoadUniverse must come first: it fills
 * solarSystems and gives the bodies the indices by which later lookups find their system, star or
 * planet again. UpdatePositions moves bodies, then the fleet, then the camera, and refreshes
 * magnitude and surfaces last, from the new view. Tap selection chooses candidates by camera
 * distance and NearestOnScreen picks among them by pixels. Distance limits are in metres: world
 * positions and camera distances are divided by Globals::Scale, root-local positions are used as
 * they are.
 */
#include "SpaceObjects/Universe.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/DrawnBodies.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/StarSystemObject.h"
#include "SpaceObjects/Trajectory.h"
#include "platform/runtime/Random.h"
#include "platform/scene/CameraProjection.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Distance bands of the update and the tap search, metres.
constexpr double Ly200 = 1.8921461e18;
// Past this camera distance a spacecraft far enough from its parent is a tap candidate whatever
// its flight mode; see considerSpacecraft.
constexpr double Ly1000 = 9.46073e18;
// Caps the distance at which planets other than the target's own enter the tap search. The search
// opens at 10,000 target radii or at this value, whichever is smaller.
constexpr double StarSearchLimit = 1.4959999e9;

GameObject* objectOf(SpaceObject* body) {
    return body ? &body->gameObject() : nullptr;
}

// Null when no camera has registered or it has no target component. Callers treat that as nothing
// to do, so the update and the selection can be called before a camera is set up.
SpaceObject* cameraTarget() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    return camera ? camera->targetComponent : nullptr;
}

void setActive(SpaceObject* body, bool active) {
    if (body) body->gameObject().setActive(active);
}

// Activation comes with every position update, so a body that deactivateAndHide switched off
// returns as soon as it is in focus again, with no separate wake-up step.
void activateAndUpdate(SpaceObject* body, const FrameView& view) {
    if (!body) return;
    body->gameObject().setActive(true);
    body->updatePosition(view);
}

// The trajectory is disabled along with the object; deactivating the body is not relied on to
// remove its orbit line.
void deactivateAndHide(SpaceObject* body) {
    if (!body) return;
    body->gameObject().setActive(false);
    body->disableTrajectory();
}

/// The moons of the planets that matter to the view move; the others are switched off,
/// once, on the frame the target changes.
void updatePlanetOfFocusSystem(Planet& planet, short j, bool changed, short tPlanet, short oPlanet,
                               short dPlanet, const FrameView& view) {
    activateAndUpdate(planet.planetObjectComponent, view);
    // An index of -1 means there is no such planet and can match nothing here, because j counts
    // from 0. With tPlanet 2, oPlanet -1 and dPlanet 3, the moons of planets 2 and 3 move.
    const bool moonsMatter = j == tPlanet || j == oPlanet || j == dPlanet;
    for (Satellite& moon : planet.satellites) {
        if (moonsMatter)
            activateAndUpdate(moon.satelliteObjectComponent, view);
        else if (changed)
            deactivateAndHide(moon.satelliteObjectComponent);
    }
}

void deactivatePlanet(Planet& planet) {
    deactivateAndHide(planet.planetObjectComponent);
    for (Satellite& moon : planet.satellites) deactivateAndHide(moon.satelliteObjectComponent);
}

/// Shortest distance from point p to the line through a along direction d (any length).
double distanceToLine(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& d) {
    // The cross product with a unit direction has the length of the perpendicular from p to the
    // line. For p = (3, 4, 0), a at the origin and d = (10, 0, 0) the result is 4.
    const double len = glm::length(d);
    // A direction of practically no length defines no line, and dividing by it would give
    // infinities or NaN, so the plain distance to a is returned.
    if (len < 1e-300) return glm::length(p - a);
    return glm::length(glm::cross(p - a, d / len));
}

// Undoes the view scale, so the result can be compared with radii in metres. It is still a world
// position, so a camera position has to be divided by the same Scale before the two are
// subtracted.
glm::dvec3 worldMetres(const SpaceObject& body) {
    return glm::dvec3(body.transform().position()) / static_cast<double>(Globals::Scale);
}

bool visibleOnScreen(const SpaceObject* body) {
    const CameraProjection* projection = Universe::mainCameraComponent;
    // Without a projection nothing counts as visible, so calculateBrightestObjectMagnitude then
    // leaves out the bodies it tests with this.
    if (!projection || !body) return false;
    // The surface object, where there is one, gives the position that is tested; the body's own
    // object is only the fallback.
    const GameObject* surface = body->surfaceObject ? body->surfaceObject : &body->gameObject();
    return projection->isOnScreen(surface->transform().position());
}

/// Keeps the candidate nearest to the tap on the screen; only points in front of the camera
/// count, and a tie keeps the earlier choice unless ties are asked to replace it.
class NearestOnScreen {
public:
    // The start object is the answer when no candidate beats startDistance. FindNearestObject
    // starts with the current target at its real pixel distance, FindNearestTarget with the parent
    // at infinity, so that there the first usable candidate wins. A null start is allowed and
    // makes a null choice possible.
    NearestOnScreen(const CameraProjection* projection, glm::vec2 tap, GameObject* start,
                    double startDistance)
        : projection_(projection), tap_(tap), choice_(start), best_(startDistance) {}

    void consider(GameObject* object, bool tieReplaces = false) {
        if (!object || !projection_) return;
        // Only objects that carry a SpaceObject can be filtered here; a distance of 0 or more from
        // DrawnBodies means the body is drawn. An object without that component goes straight on
        // to the pixel test.
        if (skipDrawn_)
            if (const SpaceObject* body = object->getComponent<SpaceObject>();
                body && DrawnBodies::distanceTo(*body, tap_) >= 0)
                return;
        const glm::vec3 p = projection_->worldToScreenPoint(object->transform().position());
        // Written as a negated test so that a NaN depth is rejected too, along with points at or
        // behind the camera plane.
        if (!(p.z > 0)) return;
        const double d = glm::length(glm::vec2(p.x, p.y) - tap_);
        // The strict comparison makes the order of the calls matter. With the best at 25 pixels, a
        // later candidate at exactly 25 is ignored unless tieReplaces is set.
        if (d < best_ || (tieReplaces && d == best_)) {
            best_ = d;
            choice_ = object;
        }
    }
    void consider(SpaceObject* body, bool tieReplaces = false) {
        consider(objectOf(body), tieReplaces);
    }
    /// From now on a body drawn on the screen is no candidate.
    void skipDrawn() { skipDrawn_ = true; }

    GameObject* choice() const { return choice_; }

private:
    const CameraProjection* projection_;
    glm::vec2 tap_;
    GameObject* choice_;
    double best_;
    bool skipDrawn_ = false;
};

// The pointer leads into the solarSystems vector, so it must not be kept across a load, which
// replaces the elements. A body with no system index, or one out of range, gives null.
SolarSystem* systemOf(const SpaceObject& body) {
    const short ss = body.solarSystemIndex();
    if (ss < 0 || ss >= static_cast<short>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[ss];
}

/// The star whose planets a search walks: the body's own star, or star 0 when the body has
/// no star index but exactly one child (a one-star system's barycentre); none otherwise.
Star* searchStar(SolarSystem& system, const SpaceObject& body) {
    // A barycentre is initialised with star index -1, which is how the fallback to star 0 comes
    // about. With several children the choice would be ambiguous, so the caller gets null and
    // walks only the planets that hang directly on the system.
    short s = body.starIndex();
    if (s < 0) {
        if (body.nChildren != 1) return nullptr;
        s = 0;
    }
    if (s >= static_cast<short>(system.stars.size())) return nullptr;
    return &system.stars[s];
}

/// The spacecraft of the fleet a tap may select, by how far the camera is from its target.
void considerSpacecraft(NearestOnScreen& nearest, const SpaceObject& target, double D) {
    const SpaceshipList* fleet = Universe::spaceshipList;
    if (!fleet) return;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    for (int i = 0; i < fleet->nSpaceships; ++i) {
        const Spaceship* craft = fleet->getSpaceship(i);
        if (!craft || !craft->spaceshipObject || !craft->spaceshipModelObject) continue;
        // A model hidden through one of its ancestors is skipped as well, so a tap cannot select a
        // craft whose model is switched off.
        if (!craft->spaceshipModelObject->activeInHierarchy()) continue;
        const SpaceObject* parent = craft->getParent();
        if (!parent) continue;
        const double fromParent = glm::length(craft->offsetFromParent());
        // This test ignores flight mode and trajectory. When it fails, even for D above Ly1000,
        // the next band still accepts free flyers far from their parent and craft on a linear leg.
        const bool far = D > Ly1000 && fromParent > Constants::InterstellarSpace;
        bool candidate = far;
        const bool onLeg = craft->currentTrajectory && craft->currentTrajectory->isLinearTrajectory();
        if (!candidate) {
            if (D > Constants::InterstellarSpace) {
                candidate = (craft->freeFlightMode && fromParent > Constants::InterstellarSpace) ||
                            onLeg;
            } else if (D > Constants::PlanetNeighborhood) {
                candidate = parent->planetIndex() < 0 &&
                            parent->solarSystemIndex() == target.solarSystemIndex();
            } else if (craft->freeFlightMode) {
                candidate = parent->solarSystemIndex() == target.solarSystemIndex() &&
                            parent->planetIndex() == target.planetIndex();
            } else {
                // In cinematic mode a mission craft is selectable only if the camera is already on
                // it. The remaining conditions accept it near its current parent's planet and also
                // near its origin and destination planets.
                const bool isTarget = camera && camera->targetComponent == craft->spaceshipObject;
                const short tp = target.planetIndex();
                candidate =
                    (Globals::cinematicModeStatus == CinematicModeStatus::Inactive || isTarget) &&
                    parent->solarSystemIndex() == target.solarSystemIndex() &&
                    (parent->planetIndex() == tp || tp == craft->originPlanetIndex ||
                     tp == craft->destinationPlanetIndex);
                // Satellites drop out once the camera is 50 orbit sizes away. With a semimajor
                // axis of 7,000,000 m the limit is 350,000,000 m, and they also need the
                // satellites setting to be on.
                if (craft->spaceshipModelType == SpaceshipModelType::ArtificialSatellite)
                    candidate = candidate && Globals::config_satellites &&
                                craft->transitTrajectory.semimajorAxis * 50 > D;
            }
        }
        if (candidate) nearest.consider(craft->spaceshipModelObject);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------------------


bool Universe::LoadUniverse(GameObject& root) {
    // A load replaces the bodies; the cameras and managers that registered themselves stay.
    state.registry = UniverseRegistry{};
    Transform& t = root.transform();
    // Child 0 holds the fleet and the systems start at child 2, so three children are the least
    // that gives one system. The registry has already been replaced at this point, so a load that
    // returns false does not bring the earlier bodies back.
    if (t.childCount() < 3) return false;
    // Every system object must carry its data and its barycentre before any body is
    // touched: init moves bodies under the root, which cannot be undone.
    for (std::size_t c = 2; c < t.childCount(); ++c) {
        const GameObject& system = t.child(c)->gameObject();
        if (!system.getComponent<StarSystemObject>() || !system.getComponent<SpaceObject>())
            return false;
    }

    observableUniverse = &root;
    relativisticSpace = t.parent() ? &t.parent()->gameObject() : nullptr;
    // The fleet is optional. Without a SpaceshipList on child 0 the pointer is null, which is why
    // the code below tests spaceshipList before each use.
    if (GameObject* fleet = root.child(0)) {
        spaceshipList = fleet->getComponent<SpaceshipList>();
        if (spaceshipList) spaceshipList->start();
    }

    // The two leading children are not systems: with 5 children there are 3 systems, and children
    // 2, 3 and 4 become indices 0, 1 and 2.
    nSolarSystems = static_cast<short>(t.childCount() - 2);
    solarSystems.resize(static_cast<std::size_t>(nSolarSystems));
    for (short ss = 0; ss < nSolarSystems; ++ss) {
        SolarSystem& system = solarSystems[ss];
        system.LoadSolarSystem(t.child(static_cast<std::size_t>(ss) + 2)->gameObject());
        // In init's four indices (system, star, planet, moon) -1 marks a level that does not
        // apply, so a barycentre has only the first. All systems are loaded and their barycentres
        // initialised before the next loop touches a star or planet.
        system.barycenter->init(ss, -1, -1, -1);
    }

    totalPlanets = 0;
    for (short ss = 0; ss < nSolarSystems; ++ss) {
        SolarSystem& system = solarSystems[ss];
        // Reset before the sum, which takes in the stars alone; planets and moons add nothing.
        // Each star's mass is read after its init.
        system.solarSystemComponent->totalMass = 0;
        for (short i = 0; i < static_cast<short>(system.stars.size()); ++i) {
            Star& star = system.stars[i];
            // Skipping a star skips its planets too: they are neither initialised nor counted.
            if (!star.starComponent) continue;
            star.starComponent->init(ss, i, -1, -1);
            system.solarSystemComponent->totalMass += star.starComponent->mass;
            for (short j = 0; j < static_cast<short>(star.planets.size()); ++j) {
                Planet& planet = star.planets[j];
                if (!planet.planetObjectComponent) continue;
                planet.planetObjectComponent->init(ss, i, j, -1);
                for (short k = 0; k < static_cast<short>(planet.satellites.size()); ++k)
                    if (SpaceObject* moon = planet.satellites[k].satelliteObjectComponent)
                        moon->init(ss, i, j, k);
            }
            // Counts list entries, including planets whose body is missing. getRandomPlanet draws
            // its index from this total.
            totalPlanets = static_cast<short>(totalPlanets + star.planets.size());
        }
        for (short j = 0; j < static_cast<short>(system.planets.size()); ++j) {
            Planet& planet = system.planets[j];
            if (!planet.planetObjectComponent) continue;
            // Planets that circle the barycentre rather than one star get star index -1. Code that
            // looks at such a body must expect that; searchStar handles it.
            planet.planetObjectComponent->init(ss, -1, j, -1);
            for (short k = 0; k < static_cast<short>(planet.satellites.size()); ++k)
                if (SpaceObject* moon = planet.satellites[k].satelliteObjectComponent)
                    moon->init(ss, -1, j, k);
        }
        totalPlanets = static_cast<short>(totalPlanets + system.planets.size());
    }

    // System 0 is taken as the Sun's own. It exists, because the child count was checked at the
    // top.
    SolarSystem& solar = solarSystems[0];
    sun = solar.stars.empty() ? nullptr : solar.stars[0].starComponent;
    // Planet index 2 counts from 0, so this asks for the third planet of star 0. A lookup that
    // comes back with the barycentre or the star found no planet, and earth is set to null;
    // lightDistanceFromEarth then has no answer to give.
    earth = solar.getObject(0, 2, -1);
    if (earth == solar.barycenter || earth == sun) earth = nullptr;
    root.transform().setLocalScale(glm::vec3(1.0f));
    if (spaceshipList && Globals::config_satellites) {
        spaceshipList->launchArtificialSatellites();
        satellitesLaunched = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Per-frame update
// ---------------------------------------------------------------------------------------

double Universe::cameraDistanceToTarget() {
    // Scene units divided by units per metre give metres: 50 units at a scale of 0.000001 are
    // 50,000,000 m. The result is 0 when camera, target or a positive scale is missing, which puts
    // callers in their nearest band.
    const SpaceCamera* camera = spaceCameraComponent;
    if (!camera || !camera->target || Globals::Scale <= 0) return 0;
    return static_cast<double>(camera->distanceFromTarget) / static_cast<double>(Globals::Scale);
}

// A snapshot of clock, scale and camera. It does not follow later changes, so UpdatePositions
// takes a second one after the camera has moved.
FrameView Universe::view() {
    FrameView v;
    v.date = Globals::date;
    v.timeMs = Globals::timeMs;
    v.scale = Globals::Scale;
    v.cinematic = Globals::cinematicModeStatus;
    const SpaceCamera* camera = spaceCameraComponent;
    // hasCamera needs both the camera component and the camera object, while the fields below are
    // filled from whichever of the two exists.
    v.hasCamera = camera && mainCamera;
    if (mainCamera) v.cameraWorld = glm::dvec3(mainCamera->transform().position());
    if (camera) {
        v.cameraDistance_m = camera->distanceFromTarget_m;
        v.target = camera->targetComponent;
    }
    return v;
}

// Runs once per frame, and its order matters: the fleet and the camera work from positions already
// set for this frame, and the surfaces need the view the camera leaves behind. Without a camera or
// a target nothing moves at all.
void Universe::UpdatePositions() {
    SpaceCamera* camera = spaceCameraComponent;
    SpaceObject* target = cameraTarget();
    if (!camera || !target) return;

    const short tSys = target->solarSystemIndex();
    const short tStar = target->starIndex();
    const short tPlanet = target->planetIndex();
    // A spacecraft on a mission also keeps its origin's and destination's systems and planets
    // in focus, so both ends of its path move.
    short oSys = -1, oPlanet = -1, dSys = -1, dPlanet = -1;
    // In free flight there is no mission, so the four indices stay at -1 and only the target's own
    // system is in focus.
    if (const Spaceship* craft = target->spaceshipObject; craft && !craft->freeFlightMode) {
        oSys = craft->originSolarSystemIndex;
        oPlanet = craft->originPlanetIndex;
        dSys = craft->destinationSolarSystemIndex;
        dPlanet = craft->destinationPlanetIndex;
    }

    bool changed = false;
    double x = 0;
    if (target != previousTarget) {
        previousTarget = target;
        changed = true;
    } else if (target->objectType == spaceObjectType::SPACESHIP) {
        // A spacecraft target counts as changed on every frame, so whatever lies outside its focus
        // is switched off again each time rather than once.
        changed = true;
        // Distance from the parent in root-local coordinates, compared below with the same limit
        // as D and therefore not divided by Scale. It keeps a craft far from its parent out of the
        // detailed update even when the camera sits right behind it.
        if (target->parentSpaceObject)
            x = glm::length(glm::dvec3(target->transform().localPosition()) -
                            glm::dvec3(target->parentSpaceObject->transform().localPosition()));
    }

    const FrameView view = Universe::view();
    const double D = cameraDistanceToTarget();
    const double limit = Constants::LocalInterstellarCloud;
    if (D < limit && x < limit) {
        for (short i = 0; i < static_cast<short>(solarSystems.size()); ++i) {
            SolarSystem& system = solarSystems[i];
            const bool focus = i == tSys || i == oSys || i == dSys;
            for (Star& star : system.stars) {
                // The stars of all systems move, in focus or not, while planets move only in the
                // focus systems. This keeps the per-frame cost down to at most three systems'
                // planets.
                activateAndUpdate(star.starComponent, view);
                if (focus) {
                    if (star.starComponent) star.starComponent->updateSolarFlares(true);
                    for (short j = 0; j < static_cast<short>(star.planets.size()); ++j)
                        updatePlanetOfFocusSystem(star.planets[j], j, changed, tPlanet, oPlanet,
                                                  dPlanet, view);
                } else if (changed) {
                    if (star.starComponent) star.starComponent->updateSolarFlares(false);
                    for (Planet& planet : star.planets) deactivatePlanet(planet);
                }
            }
            for (short j = 0; j < static_cast<short>(system.planets.size()); ++j) {
                if (focus)
                    updatePlanetOfFocusSystem(system.planets[j], j, changed, tPlanet, oPlanet,
                                              dPlanet, view);
                else if (changed)
                    deactivatePlanet(system.planets[j]);
            }
        }
    } else {
        // Past the limit no positions are computed and the stars are switched off.
        // activateAndUpdate turns them on again on the first frame back inside it.
        for (SolarSystem& system : solarSystems)
            for (Star& star : system.stars) setActive(star.starComponent, false);
    }

    // 1 and 0 are the values for a body at rest. They are restored before the fleet is updated, so
    // last frame's speed effects cannot linger.
    Globals::lorentzFactor = 1;
    Globals::lengthContraction = 0;
    if (spaceshipList) {
        // The setting may be switched on after the load; the satellites come once.
        if (Globals::config_satellites && !satellitesLaunched) {
            spaceshipList->launchArtificialSatellites();
            satellitesLaunched = true;
        }
        spaceshipList->updateSpaceships();
    }
    camera->UpdateCameraPosition();
    // The camera has moved and the origin with it: the surfaces see the view as it now is.
    const FrameView after = Universe::view();
    // Measured before the camera caught up, the distance would hold the target's whole step
    // of this frame: at 100,000,000 times Earth moves 50,000 km a frame, and its magnitude
    // seen from 16,000 km read -5 instead of -23.
    target->calculateApparentMagnitude(after);

    // A moon carries its planet's index, so this branch serves planets and moons alike: the planet
    // and its whole set of moons get fresh surfaces. Only a target with no planet index gets to
    // the star branch.
    if (tSys >= 0 && tSys < static_cast<short>(solarSystems.size()) && tPlanet >= 0) {
        if (Planet* planet = solarSystems[tSys].getPlanet(tPlanet)) {
            if (planet->planetObjectComponent)
                planet->planetObjectComponent->updateSurface(after);
            for (Satellite& moon : planet->satellites)
                if (moon.satelliteObjectComponent)
                    moon.satelliteObjectComponent->updateSurface(after);
        }
    } else if (tSys >= 0 && tSys < static_cast<short>(solarSystems.size()) && tStar >= 0 &&
               tStar < static_cast<short>(solarSystems[tSys].stars.size())) {
        if (SpaceObject* star = solarSystems[tSys].stars[tStar].starComponent)
            star->updateSurface(after);
    }
}

// ---------------------------------------------------------------------------------------
// Floating origin
// ---------------------------------------------------------------------------------------

void Universe::centerAroundPosition(const glm::vec3& p) {
    // Bodies lie side by side under the root rather than inside one another, so each needs its own
    // shift, moons included. With p = (10, 0, 0) a body at (12, 1, 0) moves to (2, 1, 0).
    auto shift = [&p](SpaceObject* body) {
        if (body) body->transform().setLocalPosition(body->transform().localPosition() - p);
    };
    for (SolarSystem& system : solarSystems) {
        if (system.solarSystemComponent && system.solarSystemObject) {
            // The system's stored position is shifted and the transform then copied from it.
            // Moving the transform alone would be undone by the next copy.
            system.solarSystemComponent->newtonianPosition -= p;
            system.solarSystemObject->transform().setLocalPosition(
                system.solarSystemComponent->newtonianPosition);
        }
        auto shiftPlanet = [&shift](Planet& planet) {
            shift(planet.planetObjectComponent);
            for (Satellite& moon : planet.satellites) shift(moon.satelliteObjectComponent);
        };
        for (Star& star : system.stars) {
            shift(star.starComponent);
            for (Planet& planet : star.planets) shiftPlanet(planet);
        }
        for (Planet& planet : system.planets) shiftPlanet(planet);
    }
    // A landed spacecraft rides on its body's surface and moves with it.
    if (spaceshipList)
        for (int i = 0; i < spaceshipList->nSpaceships; ++i) {
            const Spaceship* craft = spaceshipList->getSpaceship(i);
            if (!craft || !craft->spaceshipModelObject || craft->flightPhase == FlightPhase::Landed ||
                craft->spaceshipLanded)
                continue;
            Transform& t = craft->spaceshipModelObject->transform();
            t.setLocalPosition(t.localPosition() - p);
        }
}

void Universe::centerAroundTarget(GameObject& target) {
    const SpaceObject* body = target.getComponent<SpaceObject>();
    const Spaceship* craft = body ? body->spaceshipObject : nullptr;
    // A landed craft's local position is relative to the surface it stands on, so subtracting it
    // from root-level bodies would shift them by the wrong amount.
    if (craft && (craft->flightPhase == FlightPhase::Landed || craft->spaceshipLanded)) {
        // Its place is on the turning surface, not in the root: shift by where it is.
        const glm::vec3 world = target.transform().position();
        centerAroundPosition(observableUniverse
                                 ? observableUniverse->transform().inverseTransformPoint(world)
                                 : world);
        // Leaves before the exact placement below: the landed craft is carried along by its body
        // and must not be moved off its place on the surface.
        return;
    }
    centerAroundPosition(target.transform().localPosition());
    // Rounding in the shift leaves a residue of a few ulps; the target is the origin by
    // definition, so it is placed there exactly.
    target.transform().setPosition(glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------
// Tap selection
// ---------------------------------------------------------------------------------------

GameObject* Universe::FindNearestObject(const glm::vec2& screenPoint, float reachPixels) {
    // While a destination is being picked, taps follow the other search, which starts from the
    // craft's parent instead of the current target.
    if (Globals::selectSpaceshipTarget) return FindNearestTarget(screenPoint);
    SpaceObject* target = cameraTarget();
    if (!target) return nullptr;
    const CameraProjection* projection = mainCameraComponent;
    if (!projection) return &target->gameObject();
    // What the user clicked on is what is drawn under the finger: the bands below would
    // leave out a planet's dot seen from a moon's view, and choose a far moon over it.
    if (reachPixels > 0)
        if (GameObject* drawn = DrawnBodies::nearest(screenPoint, reachPixels)) return drawn;

    // The current target starts the search at its own screen distance, wherever it is.
    const glm::vec3 tp = projection->worldToScreenPoint(target->transform().position());
    // A candidate has to be strictly closer to the tap than the target itself. With the target 40
    // pixels away, a star at 25 replaces it and one at 40 does not, so a tap near nothing else
    // returns the current target.
    NearestOnScreen nearest(projection, screenPoint, &target->gameObject(),
                            glm::length(glm::vec2(tp.x, tp.y) - screenPoint));
    // A drawn body out of reach was not what the tap meant (a click on empty sky is not a
    // click on the Moon's dot across the screen): the bands choose among the rest.
    if (reachPixels > 0) nearest.skipDrawn();
    const double D = cameraDistanceToTarget();

    // Beyond this distance the only body offered is system 0, and only to a spacecraft target.
    if (D > Ly200) {
        if (target->objectType == spaceObjectType::SPACESHIP && !solarSystems.empty())
            nearest.consider(solarSystems[0].solarSystemObject);
    } else if (D > Constants::InterstellarSpace) {
        for (SolarSystem& system : solarSystems) nearest.consider(system.solarSystemObject);
    } else if (SolarSystem* system = systemOf(*target)) {
        // The bands scale with the target's radius. For R = 6,000,000 m, near ends at 24,000,000
        // m, and outside starts at StarSearchLimit because 10,000 R is larger. For R = 100,000 m,
        // outside already starts at 1,000,000,000 m. A star system is never near.
        const double R = target->radius;
        const bool near = D < 4 * R && target->objectType != spaceObjectType::STAR_SYSTEM;
        const bool outside = !near && std::min(R * 10000.0, StarSearchLimit) < D;
        const bool moons = !near && 4 * R < D && D < Constants::PlanetNeighborhood;
        if (!near)
            for (Star& star : system->stars) nearest.consider(star.starComponent);
        if (outside) {
            if (Star* star = searchStar(*system, *target))
                for (Planet& planet : star->planets) {
                    SpaceObject* body = planet.planetObjectComponent;
                    // Drops planets whose orbits have shrunk to a point beside their star. A
                    // semimajor axis of 150,000,000,000 m keeps a planet in the search up to D =
                    // 7,500,000,000,000 m. Planets around the barycentre, below, are not filtered
                    // this way.
                    if (body && !(body->semimajorAxis * 50 < D)) nearest.consider(body);
                }
            for (Planet& planet : system->planets) nearest.consider(planet.planetObjectComponent);
        } else if (target->planetIndex() >= 0) {
            // Also reached when the camera is near, so from close to a moon its planet can still
            // be chosen. If the target is that planet, considering it again changes nothing.
            if (Planet* planet = system->getPlanet(target->planetIndex()))
                nearest.consider(planet->planetObjectComponent);
        }
        if (moons && target->planetIndex() >= 0)
            if (Planet* planet = system->getPlanet(target->planetIndex()))
                for (Satellite& moon : planet->satellites)
                    nearest.consider(moon.satelliteObjectComponent);
    }
    // Spacecraft are considered last in every band, and since ties keep the earlier choice, a body
    // at the same pixel distance wins over them.
    considerSpacecraft(nearest, *target, D);
    return nearest.choice();
}

// Picks a destination for the camera's target. The parent is the default, at infinite distance, so
// it is returned when no candidate lies in front of the camera or there is no projection; without
// a parent that result is null.
GameObject* Universe::FindNearestTarget(const glm::vec2& screenPoint) {
    SpaceObject* craft = cameraTarget();
    if (!craft) return nullptr;
    SpaceObject* parent = craft->parentSpaceObject;
    double fromParent = 0;
    if (parent)
        fromParent = glm::length(glm::dvec3(craft->transform().localPosition()) -
                                 glm::dvec3(parent->transform().localPosition()));
    // Taking the larger distance puts a craft deep in space into the wide bands even while the
    // camera is close behind it.
    const double D = std::max(cameraDistanceToTarget(), fromParent);
    NearestOnScreen nearest(mainCameraComponent, screenPoint, objectOf(parent),
                            std::numeric_limits<double>::infinity());
    if (D > Ly200) return nearest.choice();
    // Systems go in before the stars with the strict comparison. A star that sits exactly on its
    // system's position, say both at 12 pixels, can then replace it through the tie rule below.
    for (SolarSystem& system : solarSystems) nearest.consider(system.solarSystemObject);
    if (D >= Constants::InterstellarSpace) return nearest.choice();

    SolarSystem* system = systemOf(*craft);
    if (!system) return nearest.choice();
    const double R = craft->radius;
    // Destination picking lets an equidistant star win over the current choice.
    for (Star& star : system->stars) nearest.consider(star.starComponent, true);
    // The same threshold as outside in FindNearestObject, written as two tests: passing either one
    // means D exceeds the smaller limit.
    if (D > StarSearchLimit || D > R * 10000.0) {
        if (Star* star = searchStar(*system, *craft))
            for (Planet& planet : star->planets) {
                SpaceObject* body = planet.planetObjectComponent;
                if (body && body->semimajorAxis * 50 >= D) nearest.consider(body);
            }
        for (Planet& planet : system->planets) nearest.consider(planet.planetObjectComponent);
    } else if (craft->planetIndex() >= 0) {
        if (Planet* planet = system->getPlanet(craft->planetIndex()))
            nearest.consider(planet->planetObjectComponent);
    }
    if (4 * R < D && D < Constants::PlanetNeighborhood && craft->planetIndex() >= 0)
        if (Planet* planet = system->getPlanet(craft->planetIndex()))
            for (Satellite& moon : planet->satellites)
                nearest.consider(moon.satelliteObjectComponent);
    return nearest.choice();
}

// ---------------------------------------------------------------------------------------
// Random planets, orbit lines, materials
// ---------------------------------------------------------------------------------------

SpaceObject* Universe::getRandomPlanet(Random& random) {
    if (solarSystems.empty()) return nullptr;
    auto planetAt = [](SolarSystem& system, int index) -> SpaceObject* {
        Planet* planet = system.getPlanet(index);
        return planet ? planet->planetObjectComponent : nullptr;
    };
    // A draw of 0 gives Earth and 1 a planet of system 0; otherwise one is drawn from all systems
    // together. The result may be null, when Earth was not found or the planet has no body, so
    // callers must check it.
    switch (random.range(0, 3)) {
        case 0:
            return earth;
        case 1:
            return planetAt(solarSystems[0], random.range(0, solarSystems[0].getTotalPlanets()));
        default: {
            int index = random.range(0, totalPlanets);
            // Turns a running number into a system and a planet. With 8, 3 and 5 planets, index 9
            // passes the first system, leaving 1, and selects planet 1 of the second.
            for (SolarSystem& system : solarSystems) {
                const int n = system.getTotalPlanets();
                if (index < n) return planetAt(system, index);
                index -= n;
            }
            return nullptr;
        }
    }
}

SpaceObject* Universe::getRandomPlanet() {
    return random ? getRandomPlanet(*random) : nullptr;
}

// Works on the target's system alone. Moons are handled for the target's own planet; those of
// planets out of focus are already hidden by UpdatePositions when the target changes.
void Universe::disableTrajectories() {
    SpaceObject* target = cameraTarget();
    if (!target) return;
    SolarSystem* system = systemOf(*target);
    if (!system) return;
    const short tPlanet = target->planetIndex();
    auto disable = [](SpaceObject* body) {
        if (body) body->disableTrajectory();
    };
    auto disablePlanet = [&](Planet& planet, short j) {
        disable(planet.planetObjectComponent);
        if (j == tPlanet)
            for (Satellite& moon : planet.satellites) disable(moon.satelliteObjectComponent);
    };
    for (Star& star : system->stars) {
        // The trajectory of a lone star is left untouched; stars count here only when a system has
        // several.
        if (system->stars.size() > 1) disable(star.starComponent);
        for (short j = 0; j < static_cast<short>(star.planets.size()); ++j)
            disablePlanet(star.planets[j], j);
    }
    for (short j = 0; j < static_cast<short>(system->planets.size()); ++j)
        disablePlanet(system->planets[j], j);
}

void Universe::initStarMaterials() {
    for (SolarSystem& system : solarSystems)
        for (Star& star : system.stars)
            if (star.starComponent) star.starComponent->updateSurfaceMaterials();
}

// ---------------------------------------------------------------------------------------
// Brightness of the view
// ---------------------------------------------------------------------------------------

float Universe::calculateBrightestObjectMagnitude() {
    // Lower magnitudes are brighter, so the brightest body is found with std::min: of -26.7 and
    // -12.7 the result is -26.7. The threshold is the starting value and comes back when nothing
    // brighter is in view.
    const float none = Constants::ThresholdApparentMagnitude;
    SpaceObject* b = cameraTarget();
    // A spacecraft target is replaced by its parent, so the view is judged by the body it belongs
    // to.
    if (b && b->objectType == spaceObjectType::SPACESHIP) b = b->parentSpaceObject;
    if (!b) return none;
    if (b->objectType == spaceObjectType::STAR)
        return visibleOnScreen(b) ? b->apparentMagnitude : none;

    float a = none;
    const bool isMoon = b->objectType == spaceObjectType::SATELLITE;
    const bool isPlanet = b->objectType == spaceObjectType::PLANET;
    SpaceObject* planet = isPlanet ? b : (isMoon ? b->parentSpaceObject : nullptr);
    if (isMoon) a = std::min(a, b->apparentMagnitude);
    if (planet && visibleOnScreen(planet)) a = std::min(a, planet->apparentMagnitude);

    // Without a system there are no stars to compare, and the value from the planet or moon
    // stands.
    SolarSystem* system = systemOf(*b);
    if (!system) return a;
    const glm::dvec3 camera = mainCamera ? glm::dvec3(mainCamera->transform().position()) /
                                               static_cast<double>(Globals::Scale)
                                         : glm::dvec3(0.0);
    for (Star& star : system->stars) {
        SpaceObject* s = star.starComponent;
        if (!s || !visibleOnScreen(s)) continue;
        const glm::dvec3 starPos = worldMetres(*s);
        // A body hides a star only from in front of it: on the line of sight and between
        // the camera and the star, not behind the camera or beyond the star.
        bool hidden = false;
        if (planet) {
            // Example with the camera at the origin, a star at (0, 0, 100) and a planet at (0, 3,
            // 50): the dot product is positive, 50.1 is less than 100, and the planet's centre
            // lies 3 from the line of sight. A radius of 5 hides the star, a radius of 2 does not.
            const glm::dvec3 toPlanet = worldMetres(*planet) - camera;
            const glm::dvec3 toStar = starPos - camera;
            const bool between = glm::dot(toPlanet, toStar) > 0 &&
                                 glm::length(toPlanet) < glm::length(toStar);
            hidden = between &&
                     distanceToLine(worldMetres(*planet), camera, toStar) < planet->radius;
        }
        if (isMoon && !hidden) {
            const glm::dvec3 moonPos = worldMetres(*b);
            const bool beyond = glm::dot(starPos - moonPos, moonPos - camera) > 0;
            hidden = beyond && distanceToLine(starPos, moonPos, moonPos - camera) < b->radius;
        }
        if (!hidden) a = std::min(a, s->apparentMagnitude);
    }
    return a;
}

// ---------------------------------------------------------------------------------------
// Clock hooks
// ---------------------------------------------------------------------------------------

std::optional<double> Universe::lightDistanceFromEarth() {
    // Root-local positions are relative to the camera target, so Earth's distance from the
    // origin is its distance from the target. A spacecraft on a straight leg between the stars
    // measures along its leg, in double precision, from the body the leg is drawn from.
    const SpaceObject* target = cameraTarget();
    // An empty result means no distance is known, which a caller must keep apart from a distance
    // of 0, the answer when Earth itself is the target.
    if (!target || !earth) return std::nullopt;
    const Spaceship* craft = target->spaceshipObject;
    const SpaceshipTrajectory* leg = craft ? craft->currentTrajectory : nullptr;
    if (leg && leg->isLinearTrajectory()) {
        const GameObject* anchorObject = leg->getParentSceneObject();
        const SpaceObject* anchor = anchorObject ? anchorObject->getComponent<SpaceObject>() : nullptr;
        if (anchor) {
            const glm::dvec3 X(anchor->transform().localPosition());
            const double fromEarth = glm::length(X - glm::dvec3(earth->transform().localPosition()));
            const bool solarEnd = anchor->solarSystemIndex() == 0;
            const SpaceObject* other =
                anchor == leg->parentObject ? leg->destinationParentObject : leg->parentObject;
            // Leaving system 0, the two stretches add up: 150,000,000,000 m from Earth to the
            // anchor and 40,000,000,000,000,000 m along the leg give 40,000,150,000,000,000 m.
            if (solarEnd) return fromEarth + leg->R;
            // Heading for system 0, the distance covered is taken off instead. The absolute value
            // keeps the result from going negative once R exceeds the anchor's distance from
            // Earth.
            if (other && other->solarSystemIndex() == 0) return std::fabs(fromEarth - leg->R);
            const glm::dvec3 Y = other ? glm::dvec3(other->transform().localPosition()) : X;
            // Normalising a zero vector would give NaN, so a missing or coincident other end
            // yields no direction.
            const glm::dvec3 along = glm::length(Y - X) > 0 ? glm::normalize(Y - X) : glm::dvec3(0.0);
            return glm::length(X + leg->R * along);
        }
    }
    return glm::length(glm::dvec3(earth->transform().localPosition()));
}

namespace {

struct LeadingDigit {
    int64_t digit;  ///< c: the leading decimal digit, 1..9
    int64_t power;  ///< 10^b
    int exponent;   ///< b
};

// Integer digits rather than floor(log10(s)): log10(1000) may come out as 2.9999…, which
// would read 1000 as "9 × 10^2" and step it to the wrong place.
LeadingDigit leadingDigit(int64_t scale) {
    // Each pass drops the last digit, so anything after the leading one is lost: 45,000 becomes
    // digit 4, power 10,000, exponent 4. The digit is in 1 to 9 only for a scale of at least 1,
    // which currentScale ensures.
    LeadingDigit d{scale, 1, 0};
    while (d.digit >= 10) {
        d.digit /= 10;
        d.power *= 10;
        ++d.exponent;
    }
    return d;
}

// The ladder is defined from 1 upwards; a scale below 1 (never written by the clock or the
// controls) is read as 1 so the steps stay on the ladder.
int64_t currentScale() {
    return Globals::timeScale < 1 ? 1 : Globals::timeScale;
}

}  // namespace

// Steps down through 1 to 9 times a power of ten: 300 becomes 200, 1000 becomes 900, and 1 stays
// 1. A scale between two steps loses its lower digits first, so 4500 becomes 3000.
void Universe::reduceTimeScale() {
    const LeadingDigit d = leadingDigit(currentScale());
    if (d.digit >= 2)
        Globals::timeScale = (d.digit - 1) * d.power;
    else if (d.exponent > 0)
        Globals::timeScale = 9 * (d.power / 10);
    else
        Globals::timeScale = 1;
    // Cleared even when the scale was already 1 and did not change.
    Globals::timeLock = false;
}

// The reverse of reduceTimeScale: 200 becomes 300, and 900 becomes 1000 because 10 * 100 moves to
// the next power. At 900,000,000, digit 9 with exponent 8, the ladder ends and the value is kept.
void Universe::increaseTimeScale() {
    const LeadingDigit d = leadingDigit(currentScale());
    if (d.digit <= 8)
        Globals::timeScale = (d.digit + 1) * d.power;
    else if (d.exponent < 8)
        Globals::timeScale = 10 * d.power;
    else
        Globals::timeScale = 9 * d.power;
    Globals::timeLock = false;
}
