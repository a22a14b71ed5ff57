#pragma once
// The transfer orbit between two positions in a given time about one focus (Lambert's
// problem), prograde, with zero or more whole revolutions before the arrival, and what the
// transfer costs a spacecraft that leaves a circular parking orbit and is captured into a
// circular orbit at the other end.
//
// Positions are metres from the focus, velocities m/s, times seconds, in any Cartesian frame
// whose cross product is the plain component formula (the scene's left-handed frame is fine:
// "prograde" is decided by the sign against a reference axis taken in the same terms). The
// solutions are the conics KeplerOrbit::fromState builds from the departure state.

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

struct LambertSolution {
    glm::dvec3 departureVelocity{0.0};  ///< m/s on the transfer orbit at the first position
    glm::dvec3 arrivalVelocity{0.0};    ///< m/s on the transfer orbit at the second position
    int revolutions = 0;                ///< whole turns about the focus before the arrival
    /// For revolutions > 0, which of the two conics of that count: false for the one of the
    /// smaller Lagrange parameter x (the longer period), true for the other. Always false for
    /// zero revolutions, which have one solution.
    bool rightBranch = false;
};

/// The figures of one transfer between two bodies of one focus (km²/s² and m/s as named).
struct TransferCost {
    double c3_km2s2 = 0;         ///< departure energy, the square of the departure excess speed
    double departureExcess = 0;  ///< m/s, the hyperbolic excess speed leaving the origin
    double arrivalExcess = 0;    ///< m/s, the hyperbolic excess speed reaching the destination
    double departureBurn = 0;    ///< m/s, from the circular parking orbit onto the escape hyperbola
    double captureBurn = 0;      ///< m/s, from the arrival hyperbola into the circular capture orbit
    double totalDeltaV = 0;      ///< m/s, the two burns
};

class LambertSolver {
public:
    /// The transfer from r1 to r2 in timeOfFlight seconds about a focus of parameter mu
    /// (m³/s²), going round the focus in the sense of `prograde` (a vector along the
    /// angular momentum of the motion called prograde, e.g. r × v of the departure body),
    /// after `revolutions` whole turns; rightBranch picks one of the two multi-revolution
    /// conics. None when no such transfer exists: a time too short for that many turns, a
    /// non-positive time or parameter, coincident points, or both points on one ray from
    /// the focus (a conic meets a ray once a turn).
    ///
    /// When r1 and r2 are opposite (a 180° transfer) their plane is undefined; the transfer
    /// is then taken in the plane that holds r1 and `prograde`, as a Hohmann half-orbit is.
    static std::optional<LambertSolution> solve(const glm::dvec3& r1, const glm::dvec3& r2,
                                                double timeOfFlight, double mu,
                                                const glm::dvec3& prograde, int revolutions = 0,
                                                bool rightBranch = false);

    /// Every prograde solution with up to maxRevolutions whole turns: the direct one first,
    /// then per count of turns the two branches (left, right). Empty when none exists.
    static std::vector<LambertSolution> solveAll(const glm::dvec3& r1, const glm::dvec3& r2,
                                                 double timeOfFlight, double mu,
                                                 const glm::dvec3& prograde, int maxRevolutions);

    /// The burn from a circular orbit of radius r (m) about a body of parameter mu onto the
    /// hyperbola of this excess speed (m/s), which is also the burn of a capture from that
    /// hyperbola into the circle: √(v∞² + 2μ/r) − √(μ/r). Only the excess speed without a
    /// body (mu or r not positive).
    static double burnFromCircularOrbit(double excessSpeed, double mu, double radius);

    /// The cost of a solution for a departure body moving at originVelocity and an arrival
    /// body at destinationVelocity (m/s, relative to the same focus), from a circular
    /// parking orbit of parkingRadius (m) about the origin (parameter originMu) to a circular
    /// capture orbit of captureRadius about the destination (destinationMu).
    static TransferCost cost(const LambertSolution& solution, const glm::dvec3& originVelocity,
                             const glm::dvec3& destinationVelocity, double originMu,
                             double parkingRadius, double destinationMu, double captureRadius);
};
