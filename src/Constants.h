#pragma once
// Named compile-time constants shared by the whole simulator: physical constants, reference
// bodies, length units, the distance bands that switch display layers, flight and mission
// limits, and unit conversions. Each keeps the type it is used with: the single-precision
// ones hold exactly the float their literal yields (1000 AU is 1.4959999e14f).

#include <cstdint>

namespace Constants {

// --- Build switches ---
inline constexpr bool DEBUG_MODE = false;    ///< debugging aids
inline constexpr bool SHOW_FPS = false;      ///< show the frame rate
inline constexpr bool MUSIC_ENABLED = true;  ///< music playback

// --- Physical constants ---
inline constexpr float G = 6.67384e-11f;                 ///< m³ kg⁻¹ s⁻²
inline constexpr float c = 299792448.0f;                 ///< m/s, the speed of light as a float
inline constexpr float c2 = 8.9875515e16f;               ///< m²/s²
inline constexpr float g0 = 9.80665f;                    ///< m/s², standard gravity
inline constexpr float HubbleConstant = 2.1941747e-18f;  ///< 1/s (67.7 km/s per megaparsec)

// --- Reference bodies ---
inline constexpr float Earth_R = 6378100.0f;          ///< m, Earth's equatorial radius
inline constexpr float Rearth = 6378100.0f;           ///< m, the same
inline constexpr float Earth_Year = 365.25638f;       ///< days, sidereal year
inline constexpr float Mearth = 5.9736e24f;           ///< kg
inline constexpr float Mmoon = 7.3477e22f;            ///< kg
inline constexpr float Rmoon = 1738140.0f;            ///< m
inline constexpr float Msun = 1.9891e30f;             ///< kg
inline constexpr float Rsun = 696342016.0f;           ///< m (6.96342e8)
inline constexpr float Tsun = 5778.0f;                ///< K
inline constexpr float Mjupiter = 1.8986e27f;         ///< kg
inline constexpr float Rjupiter = 71492000.0f;        ///< m
inline constexpr float Mbrowndwarf = 2.46818e28f;     ///< kg: a planet this heavy shines by itself
inline constexpr float AbsoluteMagnitudeSun = 4.83f;  ///< mag
inline constexpr float ApparentMagnitudeSun = -26.74f;  ///< mag, seen from Earth
inline constexpr float earthAxialTilt = -23.43f;        ///< degrees

// --- Length units (m) ---
inline constexpr float AU = 1.496e11f;
inline constexpr float AU2 = 2.2380159e22f;  ///< AU², for reflected light
inline constexpr float ly = 9.460731e15f;
inline constexpr float Mly = 9.460731e21f;
inline constexpr float Bly = 9.460731e24f;
inline constexpr float parsec = 3.09e16f;
inline constexpr float Runiverse = 4.4e26f;  ///< radius of the observable universe

// --- Distance bands (camera-to-target metres at which layers, searches and labels change) ---
inline constexpr float PlanetNeighborhood = 7.48e10f;           ///< 0.5 AU
inline constexpr float SolarSystemLimit = 2.9919998e13f;        ///< 200 AU
inline constexpr float InterstellarSpace = 1.4959999e14f;       ///< 1000 AU
inline constexpr float LocalInterstellarCloud = 9.4607306e17f;  ///< 100 ly
inline constexpr float InterstellarNeighborhood = 9.46073e18f;  ///< 1000 ly
inline constexpr float OrionSpiralArm = 3.784292e19f;           ///< 4000 ly
inline constexpr float IntergalacticSpace = 2.8382192e20f;      ///< 30,000 ly
inline constexpr float ExtragalacticSpace = 9.460731e21f;       ///< 1 million ly
inline constexpr float SuperClusterSpace = 4.7303652e23f;       ///< 50 million ly

// --- Camera and display ---
inline constexpr float DefaultCameraDistance =
    1.06f;                                  ///< scene units the camera keeps from its target
inline constexpr float MaxScale = 0.0065f;  ///< largest Globals::Scale, scene units per metre
inline constexpr float FOV = 60.0f;         ///< degrees
inline constexpr float MaxApparentMagnitude = 7.0f;  ///< faintest magnitude treated as visible
inline constexpr float ThresholdApparentMagnitude = 12.0f;  ///< nothing bright in view
inline constexpr int MaxSpriteRadius = 5;

// --- Flight and mission limits ---
inline constexpr float MaxFuelMass = 1e9f;                 ///< kg
inline constexpr float MaxDeltaV = 2.9679453e8f;           ///< m/s (0.99 c)
inline constexpr float MaxWarpSpeed = 2.9979244e12f;       ///< m/s (10,000 c)
inline constexpr double lorentzFactorThreshold = 1.00005;  ///< above it relativity shows
inline constexpr double lorentzSpeedThreshold = 3000000;   ///< m/s (1 % of c)
inline constexpr float liftOffAcceleration = 19.6133f;     ///< m/s² (2 g0)
inline constexpr float launchAcceleration = 19.6133f;      ///< m/s² (2 g0)
inline constexpr double minAtmosphereValue = 0.01;         ///< atm
inline constexpr float liftOffOrbitAngle = 0.3f;           ///< degrees swept by the lift-off arc
inline constexpr float launchOrbitRadius = 1.0156786f;     ///< body radii
inline constexpr float lowOrbitRadius = 1.065f;            ///< body radii
inline constexpr double minOrbitRadius = 0.0533;           ///< factor of the lowest orbit altitude
inline constexpr float speedFactorLimit = 0.5f;
inline constexpr double minStarOrbitRadius = 20;         ///< star radii
inline constexpr float landingOrbitRadius = 1.0156786f;  ///< body radii
inline constexpr float escapeOrbitRadius = 1.2f;         ///< body radii
inline constexpr float arrivalOrbitRadius = 4.0f;        ///< body radii
inline constexpr float defaultLandingTime = 7200.0f;     ///< s
inline constexpr float MinEpsilon = 0.2617994f;          ///< rad (15°)
inline constexpr float MinPhaseDiff = 0.7853982f;        ///< rad (45°)
inline constexpr double MaxEccentricity = 0.98;
inline constexpr float AngleApproximationLimit = 0.05f;  ///< rad
inline constexpr float MinDistanceStarLinks = 10.0f;
inline constexpr float MinDwarfPlanetInclination = 0.17453294f;  ///< rad (10°)

// --- Spacecraft model presets ---
inline constexpr float STS_positionOffset = 37.5f;
inline constexpr float STS_defaultScale = 2.5f;
inline constexpr float STS_defaultPhaseIfuel = 1e6f;        ///< kg
inline constexpr float STS_defaultPhaseIIfuel = 735000.0f;  ///< kg
inline constexpr float SLS_positionOffset = 0.0f;
inline constexpr float SLS_defaultScale = 1.0f;
inline constexpr float SLS_defaultPhaseIfuel = 621000.0f;   ///< kg
inline constexpr float SLS_defaultPhaseIIfuel = 921000.0f;  ///< kg

// --- Conversions and time ---
inline constexpr double ticksToMs = 0.0001;
inline constexpr double ticksToS = 1e-7;
inline constexpr int64_t secondsToTicks = 10000000;
inline constexpr int64_t millisecondsToTicks = 10000;
inline constexpr double daysToS = 86400;
inline constexpr double degToRad = 0.017453292519943295;
inline constexpr float sqrt2 = 1.4142135f;
inline constexpr double PIx2 = 6.283185307179586;
inline constexpr int64_t MAX_TIME_SCALE = 100000000;  ///< largest simulation time scale

}  // namespace Constants
