// The text formatters of Utils: each picks a unit and a precision from the magnitude of the value.
//
// The reference constants are single precision. Where a threshold is a constant times a double
// factor (0.01 AU, 0.1 c, 0.1 solar masses), the constant is widened first and the product is a
// double, so the lines fall where the widened constants put them (0.01 AU is 1495999938.56 m).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Constants.h"
#include "Utils.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipTrajectory.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/runtime/DateTime.h"

namespace {

constexpr double widen(float value) {
    return static_cast<double>(value);
}

// Ten AU sits at 1.496e12 m itself rather than at the single-precision product 10 AU
// (1495999971328 m), so that ten AU entered either as that product or as the plain number
// still reads with three decimals.
constexpr double TenAU = 1.496e12;

constexpr int64_t SecondsPerYear = 31'536'000;  // 365 days
constexpr int64_t SecondsPerDay = 86'400;
constexpr int64_t SecondsPerHour = 3600;

int subscriptSize(int fontSize) {
    return fontSize * 7 / 10;
}

}  // namespace

std::string Utils::distanceToString(double d) {
    const double bly = widen(Constants::Bly);
    const double mly = widen(Constants::Mly);
    const double ly = widen(Constants::ly);
    const double au = widen(Constants::AU);
    if (d > bly) return compositeFormat("{0:f0} million ly", {d / mly});
    if (d > mly) return compositeFormat("{0:f2} million ly", {d / mly});
    if (d > widen(Constants::InterstellarSpace)) return compositeFormat("{0:f2} ly", {d / ly});
    if (d > TenAU) return compositeFormat("{0:f2} AU", {d / au});
    if (d > 0.01 * au) return compositeFormat("{0:f3} AU", {d / au});
    if (d > 1e6) return compositeFormat("{0:f0} km", {d / 1000.0});
    if (d > 1e5) return compositeFormat("{0:f1} km", {d / 1000.0});
    if (d > 1000.0) return compositeFormat("{0:f2} km", {d / 1000.0});
    return compositeFormat("{0:f0} m", {d});
}

std::string Utils::speedToString(double v) {
    // The bands are chosen on the magnitude; the value keeps its sign so that a receding and an
    // approaching speed read apart.
    const double a = std::fabs(v);
    const double c = widen(Constants::c);
    if (a >= c) return compositeFormat("{0:f2} c", {v / c});
    if (a > 0.1 * c) return compositeFormat("{0:f6} c", {v / c});
    if (a > 1e6) return compositeFormat("{0:f0} km/s", {v / 1000.0});
    if (a > 1e5) return compositeFormat("{0:f1} km/s", {v / 1000.0});
    if (a > 1e4) return compositeFormat("{0:f2} km/s", {v / 1000.0});
    if (a > 1000.0) return compositeFormat("{0:f0} m/s", {v});
    if (a > 0.05) return compositeFormat("{0:f1} m/s", {v});
    return "0.0 m/s";
}

std::string Utils::massToString(double m) {
    if (m > 1e21) return "Infinity";
    if (m >= 1e12) return compositeFormat("{0:f0} trillion kg", {m / 1e12});
    if (m >= 1e7) return compositeFormat("{0:f0} million kg", {m / 1e6});
    return compositeFormat("{0:f0} kg", {m});
}

std::string Utils::largeMassToString(double m, int fontSize) {
    const double mjupiter = widen(Constants::Mjupiter);
    const double msun = widen(Constants::Msun);
    const double mearth = widen(Constants::Mearth);
    const double mmoon = widen(Constants::Mmoon);
    // A reference body's own mass would read "1.00 M(Earth)", which says nothing; it is shown
    // in kilograms instead.
    if (m == mjupiter || m == msun || m == mearth || m == mmoon) {
        const double exponent = std::trunc(std::log10(m));
        const double mantissa = m / std::pow(10.0, exponent);
        return compositeFormat("{0:f2}x10^{1:f0} kg", {mantissa, exponent});
    }
    const int size = subscriptSize(fontSize);
    if (m > 0.1 * msun) return compositeFormat("{0:f2} M<size={1:d}>Sun</size>", {m / msun, size});
    if (m > 10.0 * mearth) {
        return compositeFormat("{0:f2} M<size={1:d}>Jupiter</size>", {m / mjupiter, size});
    }
    if (m > 0.1 * mearth) {
        return compositeFormat("{0:f2} M<size={1:d}>Earth</size>", {m / mearth, size});
    }
    if (m > 0.01 * mmoon) {
        return compositeFormat("{0:f2} M<size={1:d}>Moon</size>", {m / mmoon, size});
    }
    return compositeFormat("{0:f9} M<size={1:d}>Moon</size>", {m / mmoon, size});
}

std::string Utils::insolationToString(double s, int fontSize) {
    // Earth itself reads in watts: the solar constant means more there than "1.000 S(Earth)".
    if (s == 1.0) return "1361 W/m^2";
    const int size = subscriptSize(fontSize);
    const char* pattern = s > 1000.0  ? "{0:f0} S<size={1:d}>Earth</size>"
                          : s > 100.0 ? "{0:f1} S<size={1:d}>Earth</size>"
                          : s > 10.0  ? "{0:f2} S<size={1:d}>Earth</size>"
                          : s > 0.001 ? "{0:f3} S<size={1:d}>Earth</size>"
                                      : "{0:f6} S<size={1:d}>Earth</size>";
    return compositeFormat(pattern, {s, size});
}

std::string Utils::specificImpulseToString(double s) {
    const double a = std::fabs(s);
    if (a > widen(Constants::c)) return "N/A";
    if (a > 1e7) return compositeFormat("{0:f0} million s", {s / 1e6});
    if (a > 1e6) return compositeFormat("{0:f1} million s", {s / 1e6});
    return compositeFormat("{0:f0} s", {s});
}

std::string Utils::timeToString(int64_t t) {
    // Split into fields, a negative duration would leave every field negative or zero and
    // fall through to the minutes row: two days back would read "00 min, 00 s". It reads as
    // the duration of its magnitude with a minus sign in front instead.
    if (t < 0) {
        const int64_t magnitude =
            t == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -t;
        return "-" + timeToString(magnitude);
    }
    const int64_t years = t / SecondsPerYear;
    const int64_t r = t % SecondsPerYear;
    const int64_t days = r / SecondsPerDay;
    const int64_t r2 = r % SecondsPerDay;
    const int64_t hours = r2 / SecondsPerHour;
    const int64_t minutes = (r2 % SecondsPerHour) / 60;
    const int64_t seconds = r2 % 60;
    if (years > 0) return compositeFormat("{0:f0} years, {1:f0} days", {years, days});
    if (r >= SecondsPerDay) return compositeFormat("{0:f0} days, {1:00} h", {days, hours});
    if (r2 >= SecondsPerHour) return compositeFormat("{0:00} h, {1:00} min", {hours, minutes});
    return compositeFormat("{0:00} min, {1:00} s", {minutes, seconds});
}

std::string Utils::daysToString(double d) {
    const double year = widen(Constants::Earth_Year);
    if (d > year) return compositeFormat("{0:f2} years", {d / year});
    if (d > 1.0) return compositeFormat("{0:f2} days", {d});
    return compositeFormat("{0:f2} hours", {d * 24.0});
}

std::string Utils::dateToString(DateTime date) {
    return date.toLocalTime().format("dd MMM yyyy HH:mm:ss \"GMT\"zzz");
}

std::string Utils::getSpaceshipStatus(const Spaceship& s) {
    const bool sameSystem = s.originSolarSystemIndex == s.destinationSolarSystemIndex;
    const bool samePlanet = sameSystem && s.originPlanetIndex == s.destinationPlanetIndex;
    const bool sameBody = samePlanet && s.originSatelliteIndex == s.destinationSatelliteIndex;
    const bool twoMoons = s.originSatelliteIndex >= 0 && s.destinationSatelliteIndex >= 0 &&
                          s.originSatelliteIndex != s.destinationSatelliteIndex;
    switch (s.flightPhase) {
        case FlightPhase::NotFlying:
            return "Not Flying";
        case FlightPhase::LiftOff:
            return "Taking off from " + s.liftOffTrajectory.destinationName;
        case FlightPhase::EnterOrbit:
            if (!samePlanet || twoMoons) return s.launchTrajectory.destinationName + " escape orbit";
            return "Entering " + s.launchTrajectory.destinationName + " orbit";
        case FlightPhase::Transit:
            return (sameBody ? "In orbit around " : "In transit to ") +
                   s.transitTrajectory.destinationName;
        case FlightPhase::Capture:
            return s.captureTrajectory.destinationName + " capture orbit";
        case FlightPhase::Landing:
            return (s.mission == MissionType::Landing ? "Landing at " : "In orbit around ") +
                   s.landingTrajectory.destinationName;
        case FlightPhase::Landed:
            return "Landed at " + s.landingTrajectory.destinationName;
    }
    return "Unknown";
}
