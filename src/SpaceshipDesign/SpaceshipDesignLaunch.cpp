// The departure end of the plan and its bookkeeping: lift-off and launch from the origin,
// the propellant of every phase (from the last one backwards, since each stage carries the
// ones after it), the phase dates with the launch window, and the publication to the screen.

#include "SpaceshipDesign/SpaceshipDesign.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using Screen = SpaceshipDesignScreen;
using Kind = SpaceshipDesign::DestinationKind;

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
// Mass ratios beyond this are hopeless anyway (the plan is refused far below it); capping them
// keeps every mass finite instead of infinite.
constexpr double MaxMassRatio = 1e200;
constexpr double RamjetTransitFuel = 10000000;  // kg
constexpr double WarpTransitFuel = 700;         // kg of exotic matter
constexpr double RelativisticIspThreshold = 1000000;

// Both factors are widened before multiplying, so the product is formed in double precision.
double gm(const SpaceObject& body) {
    return static_cast<double>(Constants::G) * static_cast<double>(body.mass);
}

// Only the system index is checked here; planet and satellite, -1 included, go to getObject as
// given. Callers that dereference the result at once rely on valid indices.
SpaceObject* bodyAt(int system, int planet, int satellite) {
    if (system < 0 || system >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return Universe::solarSystems[static_cast<size_t>(system)].getObject(planet, satellite);
}

// Infinity exceeds the limit, but NaN needs its own test because comparing it with the limit is
// false and would let it through.
double capped(double ratio) {
    if (std::isnan(ratio) || ratio > MaxMassRatio) return MaxMassRatio;
    return ratio;
}

// Rocket mass ratio for a delta-v: Tsiolkovsky for an Isp in seconds, the relativistic rocket
// for an exhaust speed so high that the spacecraft's own speed approaches c.
double massRatio(double deltaV, double isp) {
    // On this branch g0 turns isp into an exhaust speed: 3000 m/s at 300 s, with g0 about 9.81,
    // gives exp(1.02), a ratio of about 2.8.
    if (isp < RelativisticIspThreshold)
        return capped(std::exp(deltaV / (isp * static_cast<double>(Constants::g0))));
    // From here isp enters the formula as the exhaust speed itself, in the units of c and without
    // g0. With beta 0.5 and isp equal to c the ratio is 3 to the power 0.5, about 1.73. At beta 1
    // the divisor would be zero, and above it the base negative, hence the early return.
    const double c = Constants::c;
    const double beta = deltaV / c;
    if (beta >= 1) return MaxMassRatio;
    return capped(std::pow((1 + beta) / (1 - beta), c / (2 * isp)));
}

// date + seconds, truncated to whole ticks and saturating at the last representable date.
DateTime addSeconds(DateTime date, double seconds) {
    const double ticks = std::trunc(seconds * static_cast<double>(DateTime::TicksPerSecond));
    if (std::isnan(ticks)) return date;
    // The limits are compared as doubles before the cast, since converting a double outside the
    // range of int64_t is undefined.
    const double room = static_cast<double>(DateTime::MaxTicks - date.ticks());
    const double back = static_cast<double>(date.ticks() - DateTime::MinTicks);
    if (ticks >= room) return DateTime(DateTime::MaxTicks, date.kind());
    if (ticks <= -back) return DateTime(DateTime::MinTicks, date.kind());
    return DateTime(date.ticks() + static_cast<int64_t>(ticks), date.kind());
}

// NaN and infinite durations fail this comparison too, so the caller treats them as not fitting.
bool fitsBeforeLastDate(DateTime date, double seconds) {
    const double room = static_cast<double>(DateTime::MaxTicks - date.ticks()) /
                        static_cast<double>(DateTime::TicksPerSecond);
    return seconds < room;
}

}  // namespace

// Needs origin set, and the spacecraft's mass and the delta-v of transit, capture and landing
// already known, because calculateFuel reads them. It adds to totalTravelTime instead of setting
// it, so a second call on the same plan would count lift-off and launch twice.
void SpaceshipDesign::calculateLiftOffAndLaunch(DestinationKind kind) {
    const SpaceObject& body = *origin;
    const double R = body.radius;
    const double muO = gm(body);
    const double h = static_cast<double>(Constants::launchOrbitRadius) * R;
    const double i = orbitInclination * Constants::degToRad;

    // The orbit the launch stage leaves the spacecraft in.
    double o = 0;
    if (kind == Kind::LaunchToOrbit) {
        // o, like h, is measured from the body's centre, hence altitude plus radius.
        o = orbitAltitude + R;
    } else if (kind == Kind::LocalTransfer &&
               (originSatelliteIndex == -1) != (destinationSatelliteIndex == -1)) {
        // Exactly one end has satellite index -1, so this is a flight between a planet and a moon;
        // a transfer between two moons goes on to the Hill sphere case below.
        o = static_cast<double>(Constants::escapeOrbitRadius) * R;
    } else {
        // For another system the edge to reach is that of the planet, even when the origin is one
        // of its moons, so satellite -1 is asked for.
        const SpaceObject& x = destinationSolarSystemIndex == originSolarSystemIndex
                                   ? body
                                   : *bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
        o = x.parentSpaceObject ? Utils::calculateHillSphere(*x.parentSpaceObject, x)
                                : x.hillSphereRadius;
    }

    // The speed that carries a coasting body from the surface up to radius h, from the difference
    // in potential energy; orbital speed is left to the launch phase. If h were 2R this would be
    // sqrt(muO / R).
    minLiftOffDeltaV = R > 0 && h > 0 ? std::sqrt(2 * muO * (1 / R - 1 / h)) : 0;
    // Air adds a share that grows with the root of the pressure: 1 gives a factor of 1.25 and 4
    // gives 1.5. Positive values up to the minimum add nothing.
    const double p = body.atmosphericPressure;
    if (p > Constants::minAtmosphereValue)
        minLiftOffDeltaV *= 1 + 0.25 * std::sqrt(p);
    else if (p < 0)
        minLiftOffDeltaV *= 1.25;  // a gas giant: climbing out of the deep atmosphere

    // Surface speed at the equator, with the rotation period in days. A negative period gives a
    // negative speed, and zero means no rotation.
    const double w = body.rotationPeriod != 0 ? TwoPi * R / (body.rotationPeriod * 86400) : 0;
    const double circular = h > 0 ? std::sqrt(muO / h) : 0;
    // At 0 degrees the whole surface speed is subtracted and at 90 degrees it is added: with
    // circular 7800 and w 465 that gives 7335 and 8265.
    launchOrbitalSpeed = circular - w * std::cos(i) + w * std::sin(i);

    if (o > 0 && h > 0) {
        // A Hohmann transfer from h to o: the first burn reaches h's circular speed and stretches
        // the orbit, the second makes it circular at o. For o = 3h the stretch costs 0.22 of the
        // circular speed at h, the second burn 0.29 of that at o.
        minLaunchDeltaV1 = launchOrbitalSpeed + (std::sqrt(2 * o / (h + o)) - 1) * circular;
        minLaunchDeltaV2 = (1 - std::sqrt(2 * h / (h + o))) * std::sqrt(muO / o);
    } else {
        minLaunchDeltaV1 = launchOrbitalSpeed;
        minLaunchDeltaV2 = 0;
    }
    minLaunchDeltaV = minLaunchDeltaV1 + minLaunchDeltaV2;
    // Half the period of an ellipse whose major axis is o + R; the 8 comes from cubing half of
    // that axis.
    launchTime = muO > 0 ? Pi * std::sqrt(std::pow(o + R, 3) / (8 * muO)) : 0;
    // Time to cover the height h - R from rest at constant acceleration, lengthened by half. For
    // 200 km at 20 m/s² that would be 1.5 times 141 s, about 212 s.
    liftOffTime =
        1.5 * std::sqrt(2 * (h - R) / static_cast<double>(Constants::liftOffAcceleration));

    // Must follow the delta-v values above and precede totalMass, which sums the propellant found
    // here.
    calculateFuel();
    totalTravelTime += launchTime + liftOffTime;
    totalMass = spacecraftMass + liftOffFuelMass + launchFuelMass + transitFuelMass +
                captureFuelMass + landingFuelMass;
}

// Each mass found here is part of the load of the stages that fly before it, so the statements
// cannot be reordered. A phase with zero delta-v has a mass ratio of 1 and needs no propellant.
void SpaceshipDesign::calculateFuel() {
    const double m = spacecraftMass;
    landingFuelMass =
        m *
        (capped(std::exp(minLandingDeltaV / SpacecraftCatalogue::LandingStageExhaustSpeed)) - 1);

    if (spaceshipType == SpaceshipModelType::WarpShip) {
        transitFuelMass = WarpTransitFuel;
        captureFuelMass = 0;
    } else if (spaceshipType == SpaceshipModelType::BussardRamjet && finalTransitDeltaV > 0) {
        // The fixed load applies only when there is a transit burn; without one a ramjet is
        // treated as an ordinary rocket below.
        transitFuelMass = RamjetTransitFuel;  // the scoop gathers the rest on the way
        captureFuelMass = 0;
    } else {
        const double isp = spacecraftSpecificImpulse;
        // With m = 1000 and a ratio of 2 in each phase, landing takes 1000, capture 2000 and
        // transit 4000, so 8000 is carried by the launcher.
        captureFuelMass = (m + landingFuelMass) * (massRatio(finalCaptureDeltaV, isp) - 1);
        transitFuelMass =
            (m + landingFuelMass + captureFuelMass) * (massRatio(finalTransitDeltaV, isp) - 1);
    }

    const double carried = m + landingFuelMass + captureFuelMass + transitFuelMass;
    launchFuelMass =
        (carried + launcherPhase2Mass) *
        (capped(std::exp(minLaunchDeltaV /
                         SpacecraftCatalogue::launchStageExhaustSpeed(spaceshipType))) -
         1);
    // The lift-off stage also raises the launch propellant and both launcher masses, whereas the
    // launch stage above counts only launcherPhase2Mass.
    liftOffFuelMass =
        (carried + launchFuelMass + launcherPhase1Mass + launcherPhase2Mass) *
        (capped(std::exp(minLiftOffDeltaV /
                         SpacecraftCatalogue::liftOffStageExhaustSpeed(spaceshipType))) -
         1);
}

// Stores the pick together with the six indices of its route, so that transitChosen can tell
// whether it still applies. Nothing is recalculated here; the caller does that afterwards.
void SpaceshipDesign::chooseTransit(DateTime transitStart, double transitSeconds) {
    chosenTransitDate = transitStart;
    chosenTransitTime = transitSeconds;
    const short now[6] = {originSolarSystemIndex,      originPlanetIndex,
                          originSatelliteIndex,        destinationSolarSystemIndex,
                          destinationPlanetIndex,      destinationSatelliteIndex};
    std::copy(std::begin(now), std::end(now), std::begin(state.chosenFor));
}

// A pick counts only while all six indices match. Changing the route does not clear it here, so
// going back to the same route makes it count again.
bool SpaceshipDesign::transitChosen() {
    const short now[6] = {originSolarSystemIndex,      originPlanetIndex,
                          originSatelliteIndex,        destinationSolarSystemIndex,
                          destinationPlanetIndex,      destinationSatelliteIndex};
    return chosenTransitDate.ticks() > 0 && std::equal(std::begin(now), std::end(now),
                                                        std::begin(state.chosenFor));
}

// Runs after the phase durations are known and before publish(), because it may still change
// transitTime, captureTime and totalTravelTime.
void SpaceshipDesign::calculateLaunchDate() {
    // A window is waited for between two planets of the origin's system, or two moons of one
    // planet; everything else leaves at once.
    const SpaceObject* from = nullptr;
    // Both stay null when no window applies, which leaves the wait at zero and any picked transit
    // unused.
    const SpaceObject* to = nullptr;
    if (destinationSolarSystemIndex == originSolarSystemIndex) {
        if (destinationPlanetIndex >= 0 && destinationPlanetIndex != originPlanetIndex) {
            from = bodyAt(originSolarSystemIndex, originPlanetIndex, -1);
            to = bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, -1);
        } else if (destinationPlanetIndex == originPlanetIndex && originSatelliteIndex >= 0 &&
                   destinationSatelliteIndex >= 0 &&
                   originSatelliteIndex != destinationSatelliteIndex) {
            from = origin;
            to = destination;
        }
    }
    int64_t waitMs = 0;
    if (from != nullptr && to != nullptr) {
        // The tolerance widens with both eccentricities: 0.2 on each side gives 1.5 times 1.5, or
        // 2.25 times MinEpsilon. Both must stay below 1.
        const double ef = from->eccentricity, et = to->eccentricity;
        const double epsilon =
            static_cast<double>(Constants::MinEpsilon) * (1 + ef) / (1 - ef) * (1 + et) / (1 - et);
        waitMs = Utils::calculateLaunchWaitTime(*from, *to, transitTime, liftOffTime + launchTime,
                                                epsilon, transitSpeedFactor);
    }

    liftOffDate = addSeconds(Globals::date, static_cast<double>(waitMs) / 1000.0);
    // A transit picked on the launch-date chart replaces the window rule's date and the
    // transfer's duration, when it is still ahead.
    bool picked = false;
    if (from != nullptr && to != nullptr && transitChosen() && chosenTransitTime > 0) {
        // Counts back from the picked transit to the lift-off it requires. If that moment has
        // already passed, the window's date and the transfer's duration stay in force.
        const DateTime liftOff = addSeconds(chosenTransitDate, -(launchTime + liftOffTime));
        if (liftOff >= Globals::date) {
            picked = true;
            liftOffDate = liftOff;
            // The difference is added while transitTime still holds the old duration; assigning
            // first would make it zero.
            totalTravelTime += chosenTransitTime - transitTime;
            transitTime = chosenTransitTime;
        }
    }
    launchDate = addSeconds(liftOffDate, liftOffTime);
    transitDate = addSeconds(launchDate, launchTime);
    // Exactly the picked date: the sums above truncate each to whole ticks.
    if (picked) transitDate = chosenTransitDate;
    // Derives the three arrival dates from transitDate and the current durations, so it can run
    // again when captureTime changes. If the whole sum does not fit, all three become the last
    // date and the moon correction is skipped.
    const auto placeArrival = [this] {
        if (fitsBeforeLastDate(transitDate, transitTime + captureTime + landingTime)) {
            captureDate = addSeconds(transitDate, transitTime);
            landingDate = addSeconds(captureDate, captureTime);
            arrivalDate = addSeconds(landingDate, landingTime);
            return true;
        }
        captureDate = landingDate = arrivalDate = DateTime(DateTime::MaxTicks, transitDate.kind());
        return false;
    };
    const bool representable = placeArrival();

    // A moon of another planet: stretch the capture so that the spacecraft reaches the moon's
    // orbit where the moon is, on the far side of its planet from the arrival direction.
    if (representable && destinationSolarSystemIndex == originSolarSystemIndex &&
        destinationSatelliteIndex >= 0 && destinationPlanetIndex != originPlanetIndex) {
        const SpaceObject& P = *bodyAt(destinationSolarSystemIndex, destinationPlanetIndex, -1);
        const SpaceObject& moon = *destination;
        if (moon.translation_w != 0) {
            const double arrival =
                P.calculateTrueAnomaly(captureDate) + P.argPeriapsis + P.longAscendingNode + Pi;
            const double there =
                moon.calculateTrueAnomaly(landingDate) + moon.argPeriapsis + moon.longAscendingNode;
            // The difference is brought into -pi to pi: 350 degrees against 10 gives -20, not 340.
            // translation_w is in radians per millisecond, hence the 1000. For a moon with a
            // 10-day period, -20 degrees is -0.56 days; if the capture is shorter than that, one
            // period is added, making +9.44 days.
            const double delta = std::remainder(arrival - there, TwoPi);
            double correction = delta / moon.translation_w / 1000;
            // Meeting the moon one revolution later rather than before the capture starts.
            const double period = TwoPi / std::fabs(moon.translation_w) / 1000;
            while (captureTime + correction < 0) correction += period;
            // Total and capture time grow by the same amount, and the dates are then placed again
            // because landing and arrival depend on it.
            captureTime += correction;
            totalTravelTime += correction;
            placeArrival();
        }
    }

    // The dates and speed factors reach the screen here; publish() does not copy them.
    Screen::liftOffDate = liftOffDate;
    Screen::launchDate = launchDate;
    Screen::transitDate = transitDate;
    Screen::captureDate = captureDate;
    Screen::landingDate = landingDate;
    Screen::arrivalDate = arrivalDate;
    Screen::transitSpeedFactor = transitSpeedFactor;
    Screen::captureSpeedFactor = captureSpeedFactor;
}

// Copies the finished plan to the screen's fields, so it belongs after every calculation. Values
// changed later would not show until the next call.
void SpaceshipDesign::publish() {
    Screen::originSolarSystemIndex = originSolarSystemIndex;
    Screen::originPlanetIndex = originPlanetIndex;
    Screen::originSatelliteIndex = originSatelliteIndex;
    Screen::destinationSolarSystemIndex = destinationSolarSystemIndex;
    Screen::destinationPlanetIndex = destinationPlanetIndex;
    Screen::destinationSatelliteIndex = destinationSatelliteIndex;
    Screen::originName = originName;
    Screen::destinationSolarSystemName = destinationSolarSystemName;
    Screen::destinationPlanetName = destinationPlanetName;
    Screen::destinationSatelliteName = destinationSatelliteName;

    Screen::deltaV = deltaV;
    Screen::orbitInclination = orbitInclination;

    Screen::minLiftOffDeltaV = minLiftOffDeltaV;
    Screen::minLaunchDeltaV = minLaunchDeltaV;
    Screen::launchOrbitalSpeed = launchOrbitalSpeed;
    Screen::minTransitDeltaV = minTransitDeltaV;
    Screen::finalTransitDeltaV = finalTransitDeltaV;
    Screen::minCaptureDeltaV = minCaptureDeltaV;
    Screen::finalCaptureDeltaV = finalCaptureDeltaV;
    Screen::minLandingDeltaV = minLandingDeltaV;
    Screen::minLaunchDeltaV1 = minLaunchDeltaV1;
    Screen::minLaunchDeltaV2 = minLaunchDeltaV2;
    Screen::minLandingDeltaV1 = minLandingDeltaV1;
    Screen::minLandingDeltaV2 = minLandingDeltaV2;
    Screen::finalTransitDeltaV1 = finalTransitDeltaV1;
    Screen::finalTransitDeltaV2 = finalTransitDeltaV2;
    Screen::finalCaptureDeltaV1 = finalCaptureDeltaV1;
    Screen::finalCaptureDeltaV2 = finalCaptureDeltaV2;

    Screen::liftOffFuelMass = liftOffFuelMass;
    Screen::launchFuelMass = launchFuelMass;
    Screen::transitFuelMass = transitFuelMass;
    Screen::captureFuelMass = captureFuelMass;
    Screen::landingFuelMass = landingFuelMass;
    Screen::totalMass = totalMass;
    // Derived on the way out: the propellant of lift-off and launch together.
    Screen::launcherFuelMass = liftOffFuelMass + launchFuelMass;

    Screen::travelTime = totalTravelTime;
    Screen::liftOffTime = liftOffTime;
    Screen::launchTime = launchTime;
    Screen::transitTime = transitTime;
    Screen::captureTime = captureTime;
    Screen::landingTime = landingTime;
}
