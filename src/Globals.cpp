/*
 * Puts shared state back to its start values by assigning fields one by one through the references
 * in Globals, so the record changes in place and those references stay bound to it.
 */
#include "Globals.h"

void Globals::resetForTests() {
    date = DateTime();
    localDate = DateTime();
    epochStart = J2000;
    timeMs = 0;
    newTime = 0;
    oldTime = 0;
    timeIncrement = 0;
    timeScale = 1;
    maxTimeScale = 0;
    timeDirection = 1;
    timeLock = false;
    fastforward = false;
    fps = 100.0f;

    timeToNextLaunch = 0;
    nextLaunchWindowDate = DateTime();
    nextLaunchWindowEnd = DateTime();
    launchWindowDestinationText.clear();
    // Only the pointers are dropped; the bodies they pointed to are left alone.
    launchWindowOrigin = nullptr;
    launchWindowDestination = nullptr;
    selectLaunchWindow = false;
    updateLaunchWindow = false;

    Scale = 1.0f;
    timeClickTicks = 0;
    movingCamera = false;
    movingSlider = false;
    pressingButton = false;
    mainScreenView = true;
    FONT_SIZE = 16;
    cinematicModeStatus = CinematicModeStatus::Inactive;
    // With 12, GalaxyManager::illuminationFor clamps to 1, so the sky background starts at full
    // brightness.
    brigtestObjectMagnitude = 12.0f;
    newMessage = false;
    newMessageText.clear();
    soundEnabled = false;
    hideSpaceships = false;
    cockpitMode = false;
    selectedLagrangePoint = LagrangePoint::None;
    launchDisabled = false;
    resetAltitudeSlide = false;
    resetInclinationSlide = false;

    selectSpaceshipTarget = false;
    directionSelection = false;
    engineAcceleration = 0.0f;
    selectedWarpFactor = 1.0f;
    selectedWarpSpeed = 2.9979244e9f;
    warpState = WarpState::Warp_Off;
    warpDate = DateTime();
    // This and the next line belong together: a factor of 1 means a contraction of 1 - 1/1 = 0.
    lorentzFactor = 1.0;
    lengthContraction = 0.0f;
    spaceshipSpeed = 0.0f;
    speedVector = glm::vec3(1.0f, 1.0f, 1.0f);
    spaceshipDirection = glm::vec3(0.0f, 0.0f, 0.0f);
    backgroundDopplerColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);

    config_satellites = false;
    config_trajectory = ConfigDetail::High;
    config_stars = true;
    config_clouds = true;
    config_galaxies = true;
    config_music = 0;
}
