#pragma once
// The spacecraft commands the interface binds to: changing the mission plan, launching it,
// switching the engine and the warp drive. Every command acts on Universe::spaceshipDesign and
// Universe::spaceshipList; the component only creates the design object when it starts.

#include "platform/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

class Spaceship;
class SpaceshipDesign;

class SpaceshipManager : public ComponentOf<SpaceshipManager> {
public:
    /// What a launch made: the new spacecraft, or none with the reason.
    struct LaunchResult {
        Spaceship* spaceship = nullptr;
        std::string refusal;  ///< empty when a spacecraft was launched
        explicit operator bool() const { return spaceship != nullptr; }
    };

    SpaceshipDesign* spaceshipDesign = nullptr;  ///< the design object made at start

    SpaceshipManager();
    SpaceshipManager(const SpaceshipManager& other);
    ~SpaceshipManager() override;

    /// Creates the design object and registers it (and this manager) with the universe.
    void Start() override;

    /// Why the design screen refuses to launch the published plan (SpaceshipDesignScreen), or
    /// none when it can be launched. The rules: the warp ship flies between star systems only;
    /// the trajectory may need at most 1.01e9 kg of propellant; the arrival must be a
    /// representable date; no other spacecraft of the fleet may lift off within one second of
    /// the lift-off date. The design screen's launch button and `astrolabe fly` both ask here.
    static std::optional<std::string> launchRefusal();

    // --- Plan changes (each followed by the recalculation the design screen expects) ---
    static void ChangeDestinationPlanet();
    static void ChangeDestinationSatellite();
    static void ChangeSpacecraft();
    static void ChangeMission();  ///< keeps the delta-v the user set
    static void initSpaceshipDesign();

    /// Launches the published plan into the fleet: the new spacecraft, or the refusal (the
    /// plan's own, a full fleet, or no fleet) with nothing launched.
    static LaunchResult launchSpaceship();

    // --- Free flight of each model from the body in view (none: the fleet is full) ---
    static Spaceship* launchFreeFlightShuttle();
    static Spaceship* launchFreeFlightFalconHeavy();
    static Spaceship* launchFreeFlightFerry();
    static Spaceship* launchFreeFlightLewisIonRocket();
    static Spaceship* launchFreeFlightOrion();
    static Spaceship* launchFreeFlightDaedalus();
    static Spaceship* launchFreeFlightAntimatter();
    static Spaceship* launchFreeFlightRamjet();
    static Spaceship* launchFreeFlightWarpship();

    /// Engine throttle of the flown spacecraft: 1 on, 0 off.
    static void ActivateEngine(bool value);
    /// Starts or stops the warp drive.
    static void SwitchWarpEngine();

private:
    std::unique_ptr<SpaceshipDesign> ownedDesign_;
};
