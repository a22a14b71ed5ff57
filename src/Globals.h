#pragma once
// The shared state record: what the clock, the universe update, the camera, the spacecraft
// and the interface read and write each frame. Static fields with the initial values the
// program starts with; nothing resets them afterwards (they outlive a reload of the scene),
// except resetForTests().

#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

class SpaceObject;

enum class LagrangePoint : int { None = 0, L1 = 1, L2 = 2, L3 = 3, L4 = 4, L5 = 5 };
enum class CinematicModeStatus : int { Inactive = 0, Active = 1, Full = 2 };
enum class ConfigDetail : int { Low = 0, Medium = 1, High = 2 };
enum class WarpState : int { Warp_Off = 0, Warp_Starting = 1, Warp_On = 2, Warp_Stopping = 3 };

struct Globals {
    // --- Simulation clock ---
    static inline DateTime date{};          ///< the simulation date, UTC
    static inline DateTime localDate{};     ///< date shown: date minus light time; earliest = none
    static inline DateTime epochStart{630822816000000000, DateTime::Kind::Utc};  ///< J2000, 2000-01-01 00:00
    static inline int64_t timeMs = 0;       ///< date in whole ms since 0001-01-01
    static inline int64_t newTime = 0;      ///< real UTC ticks of this frame
    static inline int64_t oldTime = 0;      ///< real UTC ticks of the previous frame
    static inline int64_t timeIncrement = 0;  ///< simulated ticks added this frame
    static inline int64_t timeScale = 1;    ///< simulated seconds per real second, ≥ 1
    static inline int64_t maxTimeScale = 0;  ///< cap for this frame; 100,000,000 after each clock update
    static inline int timeDirection = 1;    ///< +1 forwards, −1 backwards
    static inline bool timeLock = false;    ///< the time slider leaves timeScale alone
    static inline bool fastforward = false;  ///< running to the next launch window
    static inline float fps = 100;          ///< smoothed frames per second

    // --- Launch windows ---
    static inline int64_t timeToNextLaunch = 0;  ///< ticks to the next planned lift-off, 0 = none
    static inline DateTime nextLaunchWindowDate{};
    static inline DateTime nextLaunchWindowEnd{};
    static inline std::string launchWindowDestinationText;
    static inline SpaceObject* launchWindowOrigin = nullptr;
    static inline SpaceObject* launchWindowDestination = nullptr;
    static inline bool selectLaunchWindow = false;
    static inline bool updateLaunchWindow = false;

    // --- Camera, input and screens ---
    static inline float Scale = 1;  ///< scene units per metre, at most Constants::MaxScale once zoomed
    static inline int64_t timeClickTicks = 0;  ///< real ticks of the last press on the view
    static inline bool movingCamera = false;   ///< gliding to a new target (the clock stands still)
    static inline bool movingSlider = false;
    static inline bool pressingButton = false;
    static inline bool mainScreenView = true;  ///< the clock runs only in the main view
    static inline int FONT_SIZE = 16;          ///< pixels; screen width / 50 once the interface starts
    static inline CinematicModeStatus cinematicModeStatus = CinematicModeStatus::Inactive;
    static inline float brigtestObjectMagnitude = 12;
    static inline bool newMessage = false;     ///< newMessageText waits to be shown
    static inline std::string newMessageText;
    static inline bool soundEnabled = false;
    static inline bool hideSpaceships = false;
    static inline bool cockpitMode = false;
    static inline LagrangePoint selectedLagrangePoint = LagrangePoint::None;
    static inline bool launchDisabled = false;
    static inline bool resetAltitudeSlide = false;
    static inline bool resetInclinationSlide = false;

    // --- Spacecraft flight ---
    static inline bool selectSpaceshipTarget = false;
    static inline bool directionSelection = false;
    static inline float engineAcceleration = 0;    ///< throttle, 0 = engine off
    static inline float selectedWarpFactor = 1;
    static inline float selectedWarpSpeed = 2.9979244e9f;  ///< m/s (10 c)
    static inline WarpState warpState = WarpState::Warp_Off;
    static inline DateTime warpDate{};
    static inline double lorentzFactor = 1;        ///< γ of the flown spacecraft
    static inline float lengthContraction = 0;     ///< 1 − 1/γ
    static inline float spaceshipSpeed = 0;        ///< m/s
    static inline glm::vec3 speedVector{1.0f, 1.0f, 1.0f};  ///< m/s
    static inline glm::vec3 spaceshipDirection{0.0f};
    static inline glm::vec4 backgroundDopplerColor{1.0f, 1.0f, 1.0f, 1.0f};

    // --- Detail settings (replaced by the stored preferences when the manager starts) ---
    static inline bool config_satellites = false;
    static inline ConfigDetail config_trajectory = ConfigDetail::High;
    static inline bool config_stars = true;
    static inline bool config_clouds = true;
    static inline bool config_galaxies = true;
    static inline int config_music = 0;

    /// Restores every initial value. Only tests call this.
    static void resetForTests();

    /// Posts a message for the fading message line.
    static void postMessage(const std::string& text) {
        newMessageText = text;
        newMessage = true;
    }
};
