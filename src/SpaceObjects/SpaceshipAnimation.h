#pragma once
// Turns a spacecraft's flight into a staged model on screen. The flight (Spaceship) says
// where the spacecraft is, in which phase and when its engines burn (the current
// SpaceshipTrajectory); every frame this component decides which pieces of the model are
// shown, moves the pieces that separate (boosters falling, stages drifting off, the fairing
// opening, the lander leaving its carrier) and puts them back when time runs backwards, sets
// every engine flame's throttle, shows re-entry heating, points the model along its path and
// plays the engine sound. At launch it assembles the model: one copy of each template piece,
// sized by the propellant its phase needs and stacked end to end.
//
// The model's frame: +z is the nose (the direction of flight), +y the top side, metres. Every
// piece is centred on its own origin with its length along z. Times are simulated seconds.

#include "SpaceObjects/FlightPhase.h"
#include "SpaceObjects/ModuleType.h"
#include "platform/runtime/DateTime.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <array>
#include <vector>

class AudioSource;
class GameObject;
class ParticleEmitter;
class Spaceship;
class SpaceshipComponent;
class SpaceshipTrajectory;

class SpaceshipAnimation : public ComponentOf<SpaceshipAnimation> {
public:
    SpaceshipAnimation() = default;
    /// A copy animates nothing until it is initialised (the pieces are the original's).
    SpaceshipAnimation(const SpaceshipAnimation& other);

    // Staging times, simulated seconds.
    static constexpr float soundRangeFactor = 20;
    static constexpr float turnOffTimeSeconds = 1;
    static constexpr float rotateTimeSeconds = 30;
    static constexpr float detachLanderTimeSeconds = 10;
    static constexpr float detachDelaySeconds = 5;
    static constexpr float hideDetachedModuleTimeSeconds = 90;
    static constexpr float fairingDetachTimeSeconds = 10;

    Spaceship* spaceshipComponent = nullptr;  ///< the flight animated; none before init
    std::array<GameObject*, 2> boosterRockets{};  ///< none for models without boosters
    std::array<SpaceshipComponent*, 2> boosterRocketComponent{};
    std::vector<GameObject*> launcherModules;
    std::vector<SpaceshipComponent*> launcherModuleComponent;
    std::vector<GameObject*> spaceshipModules;
    std::vector<SpaceshipComponent*> spaceshipModuleComponent;
    GameObject* landerModule = nullptr;
    SpaceshipComponent* landerModuleComponent = nullptr;
    std::array<GameObject*, 2> fairing{};  ///< the two halves; none without a fairing
    SpaceshipComponent* fairingComponent = nullptr;
    AudioSource* engineSound = nullptr;
    float engineSoundRange = 0;  ///< audible distance, model units before scaling
    bool engineSoundActive = false;  ///< this frame asks for the sound
    float engineSoundVolume = 0;
    bool enginesActive = false;
    GameObject* marker = nullptr;
    ParticleEmitter* atmosphericEntry = nullptr;  ///< the re-entry glow
    float hideDetachedBoosterRocketsSeconds = 0;  ///< 0: not yet computed
    float roll = 0, pitch = 0, yaw = 0;  ///< degrees, after pointing along the path
    float prev_roll = 0, prev_pitch = 0, prev_yaw = 0;
    bool initializedLinearTrajectory = false;
    float atmosphereDensity = 0;  ///< √(surface pressure) below; 0 = not yet this frame
    /// Distance from the model's origin down to its base (m): it stands on the pad so.
    float liftOffPositionOffset = 0;
    /// Widest span of the assembled model across its stack axis (m): the pad is sized by it.
    float footprint = 0;
    /// Half the model's largest extent (m).
    float modelRadius = 0;
    /// Summed masses of the pieces (kg): how hard the model is to turn in free flight.
    float freeFlightMass = 0;

    /// The ground under the model's flames: the pad (its x–y plane, +z up) while the rocket
    /// rises from it, so they spread over it instead of passing into it; none in flight.
    void groundFlames(const Transform* ground);

    /// Assembles a mission spacecraft from the fleet's templates (absent pieces are none).
    void init(Spaceship* spaceship, GameObject& object, GameObject* boosterTemplate,
              const std::vector<GameObject*>& launcherTemplates,
              const std::vector<GameObject*>& spaceshipTemplates, GameObject* landerTemplate);
    /// Assembles a free-flight spacecraft: no boosters, launcher or fairing.
    void initFreeFlight(Spaceship* spaceship, GameObject& object,
                        const std::vector<GameObject*>& spaceshipTemplates,
                        GameObject* landerTemplate);
    /// A real satellite: its own model child is the lander, nothing is copied.
    void initSatellite(Spaceship* spaceship, GameObject& object);
    void setParentObject();

    void showBoosterRockets(bool value);
    void showLauncherModules(bool value);
    void showSpaceshipModules(bool value);
    void showLanderModule(bool value);

    void Update() override;

    void ProcessLiftOffPhase();
    void ProcessEnterOrbitPhase();
    void ProcessTransitPhase();
    void ProcessCapturePhase();
    void ProcessLandingPhase();
    void ProcessLandedPhase();
    void animateFreeFlightSpaceship();

    void UpdateEngines();
    void UpdateDirection();
    void ActivateEngines(bool accelerationV2);
    void StopEngines(double seconds, bool accelerationV2);
    void StopLanderEngines(float seconds);
    void ActivateEnginesFreeFlight(bool engineOn);
    /// Moves separating pieces to where they are t seconds after separation; t ≤ 0 puts them
    /// back at rest. pieces: indices within the group (boosters and fairing move both).
    void DetachModule(ModuleType module, float timeSinceDetach, std::vector<int> pieces = {0});
    void CheckAtmosphericHeating(float t_s);
    void CheckAtmosphericHeatingFreeFlight(float drag);

    /// Opacity of the re-entry glow at x = distance from the centre over the radius, with
    /// ρ = √(surface pressure): 0 outside (1.0086232, 1.012543), rising to ρ at 1.010975.
    static float reentryGlow(double x, float rho);

private:
    SpaceshipTrajectory* current() const;
    double secondsSince(DateTime date) const;
    void hideAll();
    void spinHabitation();
    void restoreLaterStages(FlightPhase phase);
    glm::vec3 landedSpot() const;
    void placeLander(float share);
    void turnInvertRoll(float t_s);
    void turnInvertYaw();
    void setLander(float throttle);
    void setSection(std::size_t i, float throttle);
    void setLauncher(std::size_t i, float throttle);
    void setBoosters(float throttle, bool plumes);
    void setBubble(float speed);
    void updateSound();
    void loadEngineSound();
    void requestAtmosphereSound(float volume);
    bool leavesItsBody() const;
    bool straightTransit() const;
    void adopt(Spaceship* spaceship);
    GameObject* copyPiece(GameObject* templ, SpaceshipComponent** component);
    void copySpacecraft(const std::vector<GameObject*>& spaceshipTemplates, GameObject* landerTemplate);
    void wireEffects(GameObject& piece, SpaceshipComponent& component);
    void stackMission();
    void stackFreeFlight();
    void measure();
    std::vector<GameObject*> pieces() const;
    const Transform* flameGround_ = nullptr;
    float stackTop_ = 0, stackBottom_ = 0;  // highest and lowest points of the model, m
    float sectionsScale() const;
};
