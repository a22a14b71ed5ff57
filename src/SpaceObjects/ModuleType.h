#pragma once
// The groups a piece of a staged spacecraft model belongs to.

/// Values are stable (they index the staging rules).
enum class ModuleType : int {
    BoosterRockets = 0,   ///< the two side boosters
    LauncherModule = 1,   ///< the launcher's stages
    Fairing = 2,          ///< the two halves of the payload fairing
    SpaceshipModule = 3,  ///< the spacecraft's own sections
    Lander = 4,           ///< the lander (the Shuttle's orbiter, the warp ship's hull)
    None = 5,
};
