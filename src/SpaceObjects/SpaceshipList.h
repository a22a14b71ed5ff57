#pragma once
// The fleet: owns every spacecraft record (at most 100, never removed, reused or reordered, so
// indices are stable for the whole run), makes a scene object for each new mission and real
// satellite, and answers whether a lift-off date is already taken.
//
// Its object's children, by index: 0 the lift-off platform, 1 the landing platform, 2 the
// spacecraft template copied for every new spacecraft (a SpaceObject of type SPACESHIP, a
// plain hull and a marker sprite). start() makes them when they are missing.

#include "platform/runtime/DateTime.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

class GameObject;
class Spaceship;
struct SpaceshipModelParts;
enum class SpaceshipModelType : int;

class SpaceshipList : public ComponentOf<SpaceshipList> {
public:
    static constexpr int MAX_SPACESHIPS = 100;

    SpaceshipList();
    /// A copy is an empty fleet of its own.
    SpaceshipList(const SpaceshipList& other);
    ~SpaceshipList() override;

    int nSpaceships = 0;       ///< records in use, indices 0 … nSpaceships − 1
    int spaceshipCounter = 0;  ///< user launches (satellites not counted)
    GameObject* liftOffPlatform = nullptr;
    GameObject* landingPlatform = nullptr;
    GameObject* spaceshipSceneObject = nullptr;  ///< the template

    void Start() override;
    /// Takes (or makes) the platforms and the template; idempotent.
    void start();

    /// Launches a mission from the published plan. The new record, or none when the fleet
    /// already holds 100 or there is no universe root to fly in.
    Spaceship* launchSpaceship();
    /// Starts a free flight of that model at the camera (the selected Lagrange point is
    /// cleared first, even when the fleet is full). The new record, or none when the fleet
    /// already holds 100 or the camera has no target.
    Spaceship* launchFreeFlightSpaceship(SpaceshipModelType model);
    /// The six real satellites (no capacity test, not counted as launches).
    void launchArtificialSatellites();
    /// True when some record's lift-off date lies less than one second from the date.
    bool busyLaunchDate(DateTime launchDate) const;
    /// Every record's per-frame step, in fleet order.
    void updateSpaceships();

    /// The model pieces a mission of that type is assembled from; pieces the scene lacks
    /// are none (the spacecraft is then drawn without them).
    SpaceshipModelParts missionParts(SpaceshipModelType type) const;
    /// The pieces of a free flight of that type (no boosters, launcher or fairing).
    SpaceshipModelParts freeFlightParts(SpaceshipModelType type) const;
    /// The model template of that name among the fleet's children (after the template), or none.
    GameObject* modelTemplate(const std::string& name) const;

    /// Record i (0 … nSpaceships − 1), or none.
    Spaceship* getSpaceship(int i) const;
    /// The record whose scene object carries this body, or none.
    Spaceship* findSpaceship(const GameObject* object) const;

private:
    /// A new scene object for a spacecraft, copied from the template under the universe root.
    /// model: a satellite's own template instead of the spacecraft's.
    GameObject* newSpaceshipObject(const std::string& name, GameObject* model = nullptr);
    std::vector<std::unique_ptr<Spaceship>> spaceships_;
};
