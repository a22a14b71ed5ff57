// When to burn for a body farther out round the same parent (the Moon from an Earth orbit): a
// prograde burn sends the craft out along half an ellipse to the far side of the parent, and
// the target must be there when it arrives, near the craft's own orbital plane.

#include "Spaceship.h"

#include "Constants.h"
#include "Globals.h"
#include "SpaceObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
constexpr float NoTarget = Constants::Runiverse;
/// Trial burn points per orbit of the craft, then a finer look round the best of them.
constexpr int PointsPerOrbit = 72;
constexpr int MostPoints = 20000;

DateTime after(DateTime date, double seconds) {
    const double ticks = seconds * static_cast<double>(DateTime::TicksPerSecond);
    if (!(ticks < 9.2e18)) return DateTime::maxValue();
    const auto moved = date.tryAddTicks(static_cast<int64_t>(ticks));
    return moved ? *moved : DateTime::maxValue();
}

}  // namespace

void Spaceship::calculateTransferWindow() {
    const SpaceObject* B = spaceshipObject;
    const SpaceObject* D = destinationObject;
    const SpaceObject* parent = getParent();
    const DateTime now = Globals::date;
    const bool sameTarget = transferTarget == D;
    const bool passed = transferBurnDate < DateTime::maxValue() &&
                        now > after(transferBurnDate, TransferBurnLag);
    if (transferKnown && sameTarget && !passed) return;
    if (Globals::timeDirection < 0 && transferKnown && sameTarget) return;
    transferKnown = true;
    transferTarget = D;
    transferBurnDate = DateTime::maxValue();
    transferMiss = NoTarget;
    if (!B || !D || !parent || D == parent || D->parentSpaceObject != parent) return;
    const double e = std::abs(B->eccentricity);
    const double a = B->semimajorAxis;
    if (!(e < Constants::MaxEccentricity) || !(a > 0) || !(mu > 0) || B->translation_w == 0) return;
    // Only outwards, and only while the burn is still to come: the craft's whole orbit lies
    // well inside the target's nearest approach. A craft whose apoapsis already reaches half
    // way out has made its burn (or most of it), and the distance at apoapsis guides it on.
    const double targetInner = D->semimajorAxis * (1.0 - std::abs(D->eccentricity));
    if (!(a * (1.0 + e) < 0.5 * targetInner)) return;

    const double craftPeriod = TwoPi / (std::abs(B->translation_w) * 1000.0);  // s
    const double targetPeriod = static_cast<double>(D->translationPeriodMilliseconds) * 1e-3;
    if (!(craftPeriod > 0) || !(targetPeriod > craftPeriod)) return;
    // Every relative place of the two comes round within a synodic period, and every place of
    // the target on its tilted orbit within its own period.
    const double synodic = 1.0 / (1.0 / craftPeriod - 1.0 / targetPeriod);
    const double horizon = std::max(synodic, targetPeriod);
    const double step = std::max(craftPeriod / PointsPerOrbit, horizon / MostPoints);

    // How far from the target the half-ellipse after a burn at `seconds` from now ends.
    auto missAfterBurnAt = [&](double seconds) {
        const DateTime burn = after(now, seconds);
        const glm::dvec3 from = B->calculatePosition(burn);
        const double r1 = glm::length(from);
        if (!(r1 > 0)) return std::numeric_limits<double>::infinity();
        double r2 = D->semimajorAxis;
        glm::dvec3 there(0.0);
        // The arrival distance sets the flight time and the flight time the arrival: twice
        // round settles both to well within the target's reach.
        for (int i = 0; i < 3; ++i) {
            const double semiAxis = 0.5 * (r1 + r2);
            const double flight = Pi * std::sqrt(semiAxis * semiAxis * semiAxis / mu);
            there = D->calculatePosition(after(burn, flight));
            r2 = glm::length(there);
        }
        const glm::dvec3 apoapsis = -from / r1 * r2;
        return glm::length(apoapsis - there);
    };

    // A window whose burn can still be made counts; one that has passed does not. The first
    // window that comes well within the target's reach is taken, not a slightly better one
    // weeks later; failing that, the best there is.
    const double good = 0.2 * 0.9 * D->realHillSphereRadius;
    std::vector<std::pair<double, double>> trials;  // (seconds from now, miss)
    for (double t = -TransferBurnLag; t <= horizon; t += step) trials.push_back({t, missAfterBurnAt(t)});
    // A finer look round a trial point (the miss changes smoothly between the trials).
    auto refine = [&](double at, double miss) {
        for (double span = step; span > 1.0; span *= 0.5) {
            for (double t : {at - 0.5 * span, at + 0.5 * span}) {
                if (t < -TransferBurnLag) continue;
                const double m = missAfterBurnAt(t);
                if (m < miss) {
                    miss = m;
                    at = t;
                }
            }
        }
        return std::pair<double, double>{at, miss};
    };
    double best = std::numeric_limits<double>::infinity();
    double bestAt = 0;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        const double m = trials[i].second;
        const bool lowest = (i == 0 || m <= trials[i - 1].second) &&
                            (i + 1 == trials.size() || m <= trials[i + 1].second);
        if (!lowest || !(m < 3.0 * good || m < best)) continue;
        const auto [at, miss] = refine(trials[i].first, m);
        if (miss < best) {
            best = miss;
            bestAt = at;
        }
        if (best < good) break;
    }
    if (!std::isfinite(best)) return;
    transferBurnDate = after(now, bestAt);
    transferMiss = static_cast<float>(best);
}
