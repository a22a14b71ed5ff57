#pragma once
// Stateless helpers of the simulator, one class split by theme over several files:
// orbital mechanics (UtilsOrbit.cpp), text formatting (UtilsFormat.cpp) and the blinking
// table (UtilsBlinking.cpp). Quantities are SI unless stated; mean motions are radians per
// millisecond.

#include "Globals.h"
#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>

class SpaceObject;
class Spaceship;

class Utils {
public:
    Utils() = delete;

    // --- Orbital mechanics (UtilsOrbit.cpp) ---

    /// a(1 − e)·(m / 3M)^(1/3), at least 1.1 radii; at most 240 radii for a non-star. Metres.
    static double calculateHillSphere(const SpaceObject& parent, const SpaceObject& target);
    /// a(1 − e)·(m / 3M)^(1/3), at least 1.4 radii, no cap. Metres.
    static double calculateRealHillSphere(const SpaceObject& parent, const SpaceObject& target);
    /// Altitude of the synchronous orbit above the surface, metres.
    static double geostationaryAltitude(const SpaceObject& body);
    /// Lowest allowed orbit altitude, metres.
    static double minOrbitAltitude(const SpaceObject& body);
    /// Highest allowed orbit altitude, metres.
    static double maxOrbitAltitude(const SpaceObject& body);
    /// Half the period of the ellipse touching both orbits, seconds.
    static double calculateHohmannTransferTime(const SpaceObject& parent, const SpaceObject& origin,
                                               const SpaceObject& destination);
    /// Milliseconds until the phase angle suits a transfer (mission design).
    static int64_t calculateLaunchWaitTime(const SpaceObject& origin,
                                           const SpaceObject& destination, double transferTime,
                                           double launchTime, double epsilon,
                                           double transitSpeedFactor);
    /// Milliseconds until the best departure within one synodic period (launch windows).
    static int64_t calculateLaunchWaitTime(const SpaceObject& origin,
                                           const SpaceObject& destination);
    /// Fills Globals' next launch window for the pair (cleared when none applies).
    static void calculateNextLaunchWindow(const SpaceObject* origin,
                                          const SpaceObject* destination);
    /// The same for Globals::launchWindowOrigin and launchWindowDestination.
    static void calculateNextLaunchWindow();
    /// Angle between two vectors, radians, negative when their cross product points to −y.
    static double calculateVectorAngle(const glm::dvec3& v1, const glm::dvec3& v2);
    /// Distance of x0 from the line through x1 and x2.
    static double distanceFromPointToLine(const glm::dvec3& x0, const glm::dvec3& x1,
                                          const glm::dvec3& x2);
    static double asinh(double x);
    /// Colour of a black body at a temperature (K) seen with a Doppler factor; RGBA 0..1.
    static glm::vec4 getStarColor(float temperature, float dopplerShift);
    static float calculateMagnitudeCorrection(float fpeak);
    /// The visual bolometric correction BC_V of a star of this surface temperature (K),
    /// magnitudes: M_V = M_bol − BC_V. Flower's fit in Torres's coefficients, held to its
    /// range of 3,000–40,000 K (below it the fit runs away); for a dwarf cooler than 4,000 K
    /// the red dwarfs' own (Flower's cool branch is the giants'), held below 2,550 K.
    static float visualBolometricCorrection(float temperature, bool dwarf = false);
    /// Relativistic Doppler factor 1 / (γ (1 − v cos φ / c)) of light from a direction at angle
    /// φ to the motion (cosAngle), seen moving at speed v (m/s) with Lorentz factor γ; above 1
    /// the light is blue-shifted. Worked in double: the stars and the sky's tint share it.
    static double dopplerFactor(double lorentzFactor, double speed, double cosAngle);
    /// One frame's step of an exponential approach taking about `seconds`.
    static float updateValueSlowly(float initial, float end, float seconds);
    /// Keeps the warp ramp continuous when the warp drive is switched.
    static void updateWarpDate();
    /// Eccentric anomaly for a mean anomaly: six Newton steps from M + e·sin M (none for e = 0).
    static double calculateEccentricAnomaly(double M, double e);

    // --- Text formatting (UtilsFormat.cpp) ---
    // Each picks its unit and precision from the magnitude; the texts are shown as they are.
    // Sizes in <size=N> tags are fontSize × 7 / 10 (integer division).

    /// Metres as "m", "km", "AU", "ly" or "million ly".
    static std::string distanceToString(double metres);
    /// Metres per second as "m/s", "km/s" or fractions of c; the sign is kept.
    static std::string speedToString(double metresPerSecond);
    /// Spacecraft and fuel masses, kg: "kg", "million kg", "trillion kg", or "Infinity".
    static std::string massToString(double kilograms);
    /// Body masses, kg, in Moon, Earth, Jupiter or Sun masses; a reference body's own mass
    /// in scientific notation ("5.97x10^24 kg").
    static std::string largeMassToString(double kilograms, int fontSize);
    /// Insolation in units of Earth's; exactly 1 reads "1361 W/m^2".
    static std::string insolationToString(double earthInsolations, int fontSize);
    /// Seconds as "s" or "million s"; "N/A" beyond 299792448 s.
    static std::string specificImpulseToString(double seconds);
    /// A duration in whole seconds as its two largest fields (365-day years, days, h, min, s);
    /// a negative duration reads as its magnitude with a leading "-".
    static std::string timeToString(int64_t seconds);
    /// Days as "hours" (up to 1 day), "days", or sidereal "years".
    static std::string daysToString(double days);
    /// The instant in the local time zone: "05 Mar 2031 14:07:09 GMT+01:00".
    static std::string dateToString(DateTime date);
    /// What a mission spacecraft is doing, by its flight phase ("Taking off from Earth",
    /// "In transit to Mars", "Landed at Mars", …); "Unknown" for any other phase.
    static std::string getSpaceshipStatus(const Spaceship& spaceship);
    static float kelvinToCelsius(float kelvin) { return kelvin - 273.15f; }
    static float kelvinToFahrenheit(float kelvin) { return kelvin * 1.8f - 459.67f; }

    // --- Blinking table (UtilsBlinking.cpp) ---

    /// Number of entries in the blinking table: one full brightness cycle, one entry per frame.
    static constexpr int totalBlinkingValues = 90;
    /// Brightness factors between 0 and 3 along one sine period; filled by initBlinkingValues().
    static inline std::array<float, totalBlinkingValues> blinkingValues{};
    /// Current phase of the cycle, 0 to totalBlinkingValues - 1; advanced once per clock frame.
    /// Kept in the shared record (Globals), so a fresh run starts from phase 0.
    static inline int& blinkingTime = Globals::blinkingTime;
    /// Fills blinkingValues[i] = (sin(2iπ / 90) + 1) × 1.5: one sine period between 0 and 3.
    static void initBlinkingValues();
    /// blinkingTime = (blinkingTime + 1) mod 90.
    static void updateBlinkingTime();
    /// The brightness `index` entries ahead of the current phase (negative looks back):
    /// blinkingValues[(blinkingTime + index) mod 90], a negative remainder wrapped.
    static float getBlinkingValue(short index);

    // --- Music names (UtilsMusic.cpp) ---

    /// Number of ambient music tracks to choose from.
    static constexpr int NUMBER_MUSIC_FILES = 2;
    /// The track's name, shown on the settings screen and used as its audio clip's name:
    /// index 1 is "Halvorsk - Frozen Star", every other index "Halvorsk - Thunder Dreams".
    static std::string getMusicFile(int index);
};
