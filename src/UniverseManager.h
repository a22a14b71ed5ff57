#pragma once
// The application manager on the universe root: brings the simulation up on its first frame
// (universe, camera on the initial body, main menu), drives the universe update and the
// relativistic distortion of space every frame, and offers the operations the interface's
// buttons invoke (screens, time direction, cinematic mode, sound, screenshots, links, quit).

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

/// What the frame's components ask of whoever runs the frame loop: one record, one reset.
struct UniverseManagerRequests {
    /// Set by ExitProgram; whoever runs the frame loop ends it after this frame.
    bool exitRequested = false;
    /// A screenshot asked for and not yet taken: the PNG's full path; empty when none.
    /// Whoever draws the frame captures it and clears the path.
    std::string pendingScreenshot;

    bool operator==(const UniverseManagerRequests&) const = default;
};

class UniverseManager : public ComponentOf<UniverseManager> {
public:
    /// The system, star, planet and moon of the body the camera starts on (Earth).
    short initialSolarSystemIndex = 0;
    short initialStarIndex = 0;
    short initialPlanetIndex = 2;
    short initialSatelliteIndex = -1;  ///< -1: the planet itself

    bool initialized = false;  ///< the first frame's set-up has run
    /// False when the first frame found no loadable universe under the root; the manager
    /// then does nothing.
    bool loaded = false;

    /// The record of requests; the names below refer into it.
    static inline UniverseManagerRequests requests{};
    static inline bool& exitRequested = requests.exitRequested;
    static inline std::string& pendingScreenshot = requests.pendingScreenshot;
    static void resetRequests() { requests = UniverseManagerRequests{}; }

    int executionOrder() const override { return Component::ExecutionOrderManager; }

    /// Registers the manager, the clock and the random source with the universe, and loads
    /// the stored display settings and music track into the shared state.
    void Start() override;
    /// First frame: loads the universe, aims the camera at the initial body 2.5 radii away
    /// and 45° above the plane, and opens the main menu. Every frame: the universe update,
    /// the root's scale, and the squash and tint of relativistic flight.
    void Update() override;

    // --- Screens ---
    void MainScreenView(bool isMainScreenActive);
    void EnterMainMenuScreen();
    void ExitMainMenuScreen();
    void EnterObjectInfoScreen();
    void ExitObjectInfoScreen();
    void EnterSizeComparisonScreen();
    void EnterSizeComparisonToEarthScreen();
    void ExitSizeComparisonScreen();
    void EnterSpaceshipDesignScreen();
    /// Back from the mission design screen (or its details page) to the main view.
    void ExitSpaceshipDesignScreen();

    // --- Time, modes and input flags ---
    void ChangeTimeDirection();
    /// Starts or stops the fast-forward to the next launch window; stopping resets the time
    /// scale to 1.
    void SetTimeFastForward(bool status);
    /// Inactive → Active → Full → Inactive.
    void switchCinematicModeStatus();
    void buttonPressed();
    void buttonReleased();
    void launchWindowSelect();
    void launchWindowExit();

    // --- Sound, screenshots, links, quitting ---
    /// Makes the track named Utils::getMusicFile(musicIndex) the clip of the main camera's
    /// audio source. Nothing happens without a main camera or a clip library.
    static void applySelectedAmbientMusic(int musicIndex);
    /// What enableSound() tells where the audio device is silent.
    static constexpr const char* NoSoundDeviceMessage =
        "No audio device: sound cannot be heard here";
    /// Sound on and "SoundEnabled" = 1; where the audio device is silent only the message
    /// NoSoundDeviceMessage, nothing changed.
    void enableSound();
    /// Sound off and "SoundEnabled" = 0.
    void disableSound();
    /// Asks for a PNG of the screen in the persistent data folder and posts where it goes.
    void takeScreenshot();
    /// Opens a web link in the system browser (http and https only).
    void OpenURL(const std::string& url);
    /// The camera target's encyclopedia page; nothing when it has none.
    void OpenWikipedia();
    /// The camera target's space-agency page; nothing when it has none.
    void OpenNasaInfo();
    void ExitProgram();

    // --- Relativistic flight, as pure functions of the shared state ---
    /// The cosine of the angle between the flight and the viewing direction: in the cockpit
    /// the camera's forward axis; otherwise from the camera towards its parent's origin
    /// (0 when the camera sits within 1e-5 units of it).
    static float viewCosine(bool cockpit, glm::vec3 cameraForward, glm::vec3 cameraLocalPosition,
                            glm::vec3 flightDirection);
    /// The screenshot's file name for a local date-time in ticks.
    static std::string screenshotFileName(int64_t localTicks);

    /// The squash of space along the flight and the sky's Doppler tint, from the shared
    /// state (part of every frame's work; callable alone).
    void updateRelativisticSpace();

private:
    void firstFrame();
};
