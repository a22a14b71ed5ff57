#pragma once
// The shared state record: clock, display scale, screen and input flags, flight state, detail
// settings and the message channel, read and written directly by every component. The fields
// live in one GlobalsState value; Globals names each of them, so a reset is one assignment.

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

/// 2000-01-01 00:00:00 (J2000), the epoch of the scene-entered angles.
inline constexpr DateTime J2000Epoch = DateTime(630'822'816'000'000'000, DateTime::Kind::Utc);

/// Every field of Globals in one value, so that a reset is one assignment of a fresh one.
/// Add a field here, never as a static of Globals alone, or a reset would miss it.
struct GlobalsState {
    // --- Simulation clock ---
    /// The simulation date, UTC; the earliest value until the clock starts.
    DateTime date{};
    /// The date shown to the user: date minus the light time from Earth to the camera target;
    /// the earliest value means no date is shown.
    DateTime localDate{};
    /// Reference epoch of scene-entered mean anomalies and surface rotation.
    DateTime epochStart = J2000Epoch;
    /// date in whole milliseconds since 0001-01-01.
    int64_t timeMs = 0;
    /// Real UTC time of the current frame, ticks.
    int64_t newTime = 0;
    /// Real UTC time of the previous frame, ticks.
    int64_t oldTime = 0;
    /// Simulated ticks added to date this frame (negative backwards, 0 when stopped).
    int64_t timeIncrement = 0;
    /// Simulated seconds per real second, always >= 1.
    int64_t timeScale = 1;
    /// Cap on timeScale for the current frame; 0 until the clock's first update ends.
    int64_t maxTimeScale = 0;
    /// +1 forward, -1 backwards.
    int timeDirection = 1;
    /// While true the time slider leaves timeScale alone; every ladder step clears it.
    bool timeLock = false;
    /// Fast-forward to the next launch window is running.
    bool fastforward = false;
    /// Smoothed frame rate, frames per second.
    float fps = 100.0f;
    // --- Launch windows ---
    /// Ticks from date to the next planned lift-off; 0 when none is pending.
    int64_t timeToNextLaunch = 0;
    /// Start of the next launch window; the earliest value when none.
    DateTime nextLaunchWindowDate{};
    /// End of the next launch window; the earliest value when none.
    DateTime nextLaunchWindowEnd{};
    /// Text naming the destination of the shown launch window.
    std::string launchWindowDestinationText;
    /// Origin body of the shown launch window; nullptr when none.
    SpaceObject* launchWindowOrigin = nullptr;
    /// Destination body chosen in the launch window list; nullptr when none.
    SpaceObject* launchWindowDestination = nullptr;
    /// The launch window list is open; camera touch input is ignored meanwhile.
    bool selectLaunchWindow = false;
    /// The launch window list must be rebuilt.
    bool updateLaunchWindow = false;
    // --- Camera, input and screens ---
    /// Scene units per metre; never above Constants::MaxScale once the camera has zoomed.
    float Scale = 1.0f;
    /// Real time of the last touch-down or mouse press on the view, ticks.
    int64_t timeClickTicks = 0;
    /// The camera glides to a new target; the clock stands still meanwhile.
    bool movingCamera = false;
    /// A slider is being dragged; camera touch input is ignored.
    bool movingSlider = false;
    /// An on-screen button is held; camera touch input is ignored.
    bool pressingButton = false;
    /// The main simulation view is active; the clock runs only while it is.
    bool mainScreenView = true;
    /// Base font size, pixels.
    int FONT_SIZE = 16;
    /// How much of the interface is hidden.
    CinematicModeStatus cinematicModeStatus = CinematicModeStatus::Inactive;
    /// Apparent magnitude of the brightest body in view (12 = nothing bright).
    float brigtestObjectMagnitude = 12.0f;
    /// A message waits in newMessageText; the message widget shows it and clears the flag.
    bool newMessage = false;
    /// The message text.
    std::string newMessageText;
    /// Music and engine sounds are on.
    bool soundEnabled = false;
    /// Spacecraft models are hidden.
    bool hideSpaceships = false;
    /// The camera sits in the flown spacecraft's cockpit.
    bool cockpitMode = false;
    /// Lagrange point of the target at which the camera is placed.
    LagrangePoint selectedLagrangePoint = LagrangePoint::None;
    /// The mission shown on the design screen cannot be launched.
    bool launchDisabled = false;
    /// The orbit-altitude slider of the design screen must be reset.
    bool resetAltitudeSlide = false;
    /// The inclination slider of the design screen must be reset.
    bool resetInclinationSlide = false;
    // --- Spacecraft flight ---
    /// The user is picking a target for the flown spacecraft.
    bool selectSpaceshipTarget = false;
    /// The direction-mode menu of free flight is open.
    bool directionSelection = false;
    /// Engine throttle of the flown spacecraft; 0 = engine off.
    float engineAcceleration = 0.0f;
    /// Warp factor chosen on the warp slider.
    float selectedWarpFactor = 1.0f;
    /// Warp speed chosen on the warp slider, m/s (initially 10 c).
    float selectedWarpSpeed = 2.9979244e9f;
    /// State of the warp drive.
    WarpState warpState = WarpState::Warp_Off;
    /// Reference date of the warp ramp; the earliest value until a ramp starts.
    DateTime warpDate{};
    /// Lorentz factor of the flown spacecraft; reset to 1 every frame before spacecraft move.
    double lorentzFactor = 1.0;
    /// 1 - 1/lorentzFactor; squashes space along the flight direction.
    float lengthContraction = 0.0f;
    /// Speed of the flown spacecraft, m/s.
    float spaceshipSpeed = 0.0f;
    /// Velocity of the spacecraft the camera follows, m/s.
    glm::vec3 speedVector{1.0f, 1.0f, 1.0f};
    /// Unit direction of the flown spacecraft's motion.
    glm::vec3 spaceshipDirection{0.0f, 0.0f, 0.0f};
    /// Doppler tint of the sky background, RGBA; white without relativity.
    glm::vec4 backgroundDopplerColor{1.0f, 1.0f, 1.0f, 1.0f};
    // --- Detail settings (replaced by the stored preferences when the manager starts) ---
    /// Artificial satellites are shown.
    bool config_satellites = false;
    /// Detail of orbit lines.
    ConfigDetail config_trajectory = ConfigDetail::High;
    /// Nearby-star field shown.
    bool config_stars = true;
    /// Nebula clouds shown.
    bool config_clouds = true;
    /// Galaxies and superclusters shown.
    bool config_galaxies = true;
    /// Constellation figures and the names of the real stars shown over them.
    bool config_constellations = false;
    /// Selected music track.
    int config_music = 0;

    // --- Twinkling ---
    /// Phase of the far flares' twinkle, 0 to Utils::totalBlinkingValues - 1; a frame a step.
    int blinkingTime = 0;

    bool operator==(const GlobalsState&) const = default;
};

struct Globals {
    Globals() = delete;

    /// The record; the names below refer into it.
    static inline GlobalsState state{};
    static inline DateTime& date = state.date;
    static inline DateTime& localDate = state.localDate;
    static inline DateTime& epochStart = state.epochStart;
    static inline int64_t& timeMs = state.timeMs;
    static inline int64_t& newTime = state.newTime;
    static inline int64_t& oldTime = state.oldTime;
    static inline int64_t& timeIncrement = state.timeIncrement;
    static inline int64_t& timeScale = state.timeScale;
    static inline int64_t& maxTimeScale = state.maxTimeScale;
    static inline int& timeDirection = state.timeDirection;
    static inline bool& timeLock = state.timeLock;
    static inline bool& fastforward = state.fastforward;
    static inline float& fps = state.fps;
    static inline int64_t& timeToNextLaunch = state.timeToNextLaunch;
    static inline DateTime& nextLaunchWindowDate = state.nextLaunchWindowDate;
    static inline DateTime& nextLaunchWindowEnd = state.nextLaunchWindowEnd;
    static inline std::string& launchWindowDestinationText = state.launchWindowDestinationText;
    static inline SpaceObject*& launchWindowOrigin = state.launchWindowOrigin;
    static inline SpaceObject*& launchWindowDestination = state.launchWindowDestination;
    static inline bool& selectLaunchWindow = state.selectLaunchWindow;
    static inline bool& updateLaunchWindow = state.updateLaunchWindow;
    static inline float& Scale = state.Scale;
    static inline int64_t& timeClickTicks = state.timeClickTicks;
    static inline bool& movingCamera = state.movingCamera;
    static inline bool& movingSlider = state.movingSlider;
    static inline bool& pressingButton = state.pressingButton;
    static inline bool& mainScreenView = state.mainScreenView;
    static inline int& FONT_SIZE = state.FONT_SIZE;
    static inline CinematicModeStatus& cinematicModeStatus = state.cinematicModeStatus;
    static inline float& brigtestObjectMagnitude = state.brigtestObjectMagnitude;
    static inline bool& newMessage = state.newMessage;
    static inline std::string& newMessageText = state.newMessageText;
    static inline bool& soundEnabled = state.soundEnabled;
    static inline bool& hideSpaceships = state.hideSpaceships;
    static inline bool& cockpitMode = state.cockpitMode;
    static inline LagrangePoint& selectedLagrangePoint = state.selectedLagrangePoint;
    static inline bool& launchDisabled = state.launchDisabled;
    static inline bool& resetAltitudeSlide = state.resetAltitudeSlide;
    static inline bool& resetInclinationSlide = state.resetInclinationSlide;
    static inline bool& selectSpaceshipTarget = state.selectSpaceshipTarget;
    static inline bool& directionSelection = state.directionSelection;
    static inline float& engineAcceleration = state.engineAcceleration;
    static inline float& selectedWarpFactor = state.selectedWarpFactor;
    static inline float& selectedWarpSpeed = state.selectedWarpSpeed;
    static inline WarpState& warpState = state.warpState;
    static inline DateTime& warpDate = state.warpDate;
    static inline double& lorentzFactor = state.lorentzFactor;
    static inline float& lengthContraction = state.lengthContraction;
    static inline float& spaceshipSpeed = state.spaceshipSpeed;
    static inline glm::vec3& speedVector = state.speedVector;
    static inline glm::vec3& spaceshipDirection = state.spaceshipDirection;
    static inline glm::vec4& backgroundDopplerColor = state.backgroundDopplerColor;
    static inline bool& config_satellites = state.config_satellites;
    static inline ConfigDetail& config_trajectory = state.config_trajectory;
    static inline bool& config_stars = state.config_stars;
    static inline bool& config_clouds = state.config_clouds;
    static inline bool& config_galaxies = state.config_galaxies;
    static inline bool& config_constellations = state.config_constellations;
    static inline int& config_music = state.config_music;
    static inline int& blinkingTime = state.blinkingTime;

    /// 2000-01-01 00:00:00 (J2000).
    static constexpr DateTime J2000 = J2000Epoch;

    /// Posts a message for the fading message line.
    static void postMessage(const std::string& text) {
        newMessageText = text;
        newMessage = true;
    }

    /// Restores every field to its program-start value: a headless run starts from it, and
    /// tests do. The interactive program never resets it, so its values outlive a reload of
    /// the scene.
    static void reset() { state = GlobalsState{}; }
    static void resetForTests() { reset(); }
};
