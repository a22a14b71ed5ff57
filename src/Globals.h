#pragma once
// The shared state record: clock, display scale, screen and input flags, flight state, detail
// settings and the message channel, read and written directly by every component.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/runtime/DateTime.h"

class SpaceObject;

/// Lagrange point of the camera target at which the camera is placed.
enum class LagrangePoint : int { None = 0, L1 = 1, L2 = 2, L3 = 3, L4 = 4, L5 = 5 };

/// How much of the interface cinematic mode hides.
enum class CinematicModeStatus : int { Inactive = 0, Active = 1, Full = 2 };

/// Level of a detail setting.
enum class ConfigDetail : int { Low = 0, Medium = 1, High = 2 };

/// State of the warp drive.
enum class WarpState : int { Warp_Off = 0, Warp_Starting = 1, Warp_On = 2, Warp_Stopping = 3 };

struct Globals {
    Globals() = delete;

    /// 2000-01-01 00:00:00 (J2000).
    static constexpr DateTime J2000 = DateTime(630'822'816'000'000'000, DateTime::Kind::Utc);

    // --- Simulation clock ---

    /// The simulation date, UTC; the earliest value until the clock starts.
    static inline DateTime date{};
    /// The date shown to the user: date minus the light time from Earth to the camera target;
    /// the earliest value means no date is shown.
    static inline DateTime localDate{};
    /// Reference epoch of scene-entered mean anomalies and surface rotation.
    static inline DateTime epochStart = J2000;
    /// date in whole milliseconds since 0001-01-01.
    static inline int64_t timeMs = 0;
    /// Real UTC time of the current frame, ticks.
    static inline int64_t newTime = 0;
    /// Real UTC time of the previous frame, ticks.
    static inline int64_t oldTime = 0;
    /// Simulated ticks added to date this frame (negative backwards, 0 when stopped).
    static inline int64_t timeIncrement = 0;
    /// Simulated seconds per real second, always >= 1.
    static inline int64_t timeScale = 1;
    /// Cap on timeScale for the current frame; 0 until the clock's first update ends.
    static inline int64_t maxTimeScale = 0;
    /// +1 forward, -1 backwards.
    static inline int timeDirection = 1;
    /// While true the time slider leaves timeScale alone; every ladder step clears it.
    static inline bool timeLock = false;
    /// Fast-forward to the next launch window is running.
    static inline bool fastforward = false;
    /// Smoothed frame rate, frames per second.
    static inline float fps = 100.0f;

    // --- Launch windows ---

    /// Ticks from date to the next planned lift-off; 0 when none is pending.
    static inline int64_t timeToNextLaunch = 0;
    /// Start of the next launch window; the earliest value when none.
    static inline DateTime nextLaunchWindowDate{};
    /// End of the next launch window; the earliest value when none.
    static inline DateTime nextLaunchWindowEnd{};
    /// Text naming the destination of the shown launch window.
    static inline std::string launchWindowDestinationText;
    /// Origin body of the shown launch window; nullptr when none.
    static inline SpaceObject* launchWindowOrigin = nullptr;
    /// Destination body chosen in the launch window list; nullptr when none.
    static inline SpaceObject* launchWindowDestination = nullptr;
    /// The launch window list is open; camera touch input is ignored meanwhile.
    static inline bool selectLaunchWindow = false;
    /// The launch window list must be rebuilt.
    static inline bool updateLaunchWindow = false;

    // --- Camera, input and screens ---

    /// Scene units per metre; never above Constants::MaxScale once the camera has zoomed.
    static inline float Scale = 1.0f;
    /// Real time of the last touch-down or mouse press on the view, ticks.
    static inline int64_t timeClickTicks = 0;
    /// The camera glides to a new target; the clock stands still meanwhile.
    static inline bool movingCamera = false;
    /// A slider is being dragged; camera touch input is ignored.
    static inline bool movingSlider = false;
    /// An on-screen button is held; camera touch input is ignored.
    static inline bool pressingButton = false;
    /// The main simulation view is active; the clock runs only while it is.
    static inline bool mainScreenView = true;
    /// Base font size, pixels.
    static inline int FONT_SIZE = 16;
    /// How much of the interface is hidden.
    static inline CinematicModeStatus cinematicModeStatus = CinematicModeStatus::Inactive;
    /// Apparent magnitude of the brightest body in view (12 = nothing bright).
    static inline float brigtestObjectMagnitude = 12.0f;
    /// A message waits in newMessageText; the message widget shows it and clears the flag.
    static inline bool newMessage = false;
    /// The message text.
    static inline std::string newMessageText;
    /// Music and engine sounds are on.
    static inline bool soundEnabled = false;
    /// Spacecraft models are hidden.
    static inline bool hideSpaceships = false;
    /// The camera sits in the flown spacecraft's cockpit.
    static inline bool cockpitMode = false;
    /// Lagrange point of the target at which the camera is placed.
    static inline LagrangePoint selectedLagrangePoint = LagrangePoint::None;
    /// The mission shown on the design screen cannot be launched.
    static inline bool launchDisabled = false;
    /// The orbit-altitude slider of the design screen must be reset.
    static inline bool resetAltitudeSlide = false;
    /// The inclination slider of the design screen must be reset.
    static inline bool resetInclinationSlide = false;

    // --- Spacecraft flight ---

    /// The user is picking a target for the flown spacecraft.
    static inline bool selectSpaceshipTarget = false;
    /// The direction-mode menu of free flight is open.
    static inline bool directionSelection = false;
    /// Engine throttle of the flown spacecraft; 0 = engine off.
    static inline float engineAcceleration = 0.0f;
    /// Warp factor chosen on the warp slider.
    static inline float selectedWarpFactor = 1.0f;
    /// Warp speed chosen on the warp slider, m/s (initially 10 c).
    static inline float selectedWarpSpeed = 2.9979244e9f;
    /// State of the warp drive.
    static inline WarpState warpState = WarpState::Warp_Off;
    /// Reference date of the warp ramp; the earliest value until a ramp starts.
    static inline DateTime warpDate{};
    /// Lorentz factor of the flown spacecraft; reset to 1 every frame before spacecraft move.
    static inline double lorentzFactor = 1.0;
    /// 1 - 1/lorentzFactor; squashes space along the flight direction.
    static inline float lengthContraction = 0.0f;
    /// Speed of the flown spacecraft, m/s.
    static inline float spaceshipSpeed = 0.0f;
    /// Velocity of the spacecraft the camera follows, m/s.
    static inline glm::vec3 speedVector{1.0f, 1.0f, 1.0f};
    /// Unit direction of the flown spacecraft's motion.
    static inline glm::vec3 spaceshipDirection{0.0f, 0.0f, 0.0f};
    /// Doppler tint of the sky background, RGBA; white without relativity.
    static inline glm::vec4 backgroundDopplerColor{1.0f, 1.0f, 1.0f, 1.0f};

    // --- Detail settings (replaced by the stored preferences when the manager starts) ---

    /// Artificial satellites are shown.
    static inline bool config_satellites = false;
    /// Detail of orbit lines.
    static inline ConfigDetail config_trajectory = ConfigDetail::High;
    /// Nearby-star field shown.
    static inline bool config_stars = true;
    /// Nebula clouds shown.
    static inline bool config_clouds = true;
    /// Galaxies and superclusters shown.
    static inline bool config_galaxies = true;
    /// Selected music track.
    static inline int config_music = 0;

    /// Posts a message for the fading message line.
    static void postMessage(const std::string& text) {
        newMessageText = text;
        newMessage = true;
    }

    /// Restores every field to its program-start value. Used only by tests: nothing in the
    /// program resets the record, so its values outlive a reload of the scene.
    static void resetForTests();
};
