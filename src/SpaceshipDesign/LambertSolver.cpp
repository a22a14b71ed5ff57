// Izzo's formulation (2015): the geometry reduces to one parameter λ in [−1, 1] and a
// non-dimensional time T, and the unknown is the Lagrange variable x (|x| < 1 for ellipses,
// x > 1 for hyperbolas), found by Householder's third-order iteration from starting values
// that lie close to the root. The velocities follow from x without further iteration.

#include "SpaceshipDesign/LambertSolver.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
// The transfer angle's sine below which the two positions are taken as collinear with the
// focus: the plane through them is then set by the reference axis instead.
constexpr double CollinearSine = 1e-10;

// The non-dimensional problem of one pair of positions and time.
struct Geometry {
    double lambda = 0, T = 0;
    double r1 = 0, r2 = 0, chord = 0, semiperimeter = 0;
    glm::dvec3 radial1{0.0}, radial2{0.0}, along1{0.0}, along2{0.0};
};

std::optional<Geometry> geometryOf(const glm::dvec3& p1, const glm::dvec3& p2, double tof,
                                   double mu, const glm::dvec3& prograde) {
    Geometry g;
    g.r1 = glm::length(p1);
    g.r2 = glm::length(p2);
    g.chord = glm::length(p2 - p1);
    if (!(tof > 0) || !(mu > 0) || !(g.r1 > 0) || !(g.r2 > 0) || !(g.chord > 0))
        return std::nullopt;
    if (!std::isfinite(g.r1 + g.r2 + tof + mu)) return std::nullopt;
    g.semiperimeter = (g.r1 + g.r2 + g.chord) / 2;
    g.radial1 = p1 / g.r1;
    g.radial2 = p2 / g.r2;
    glm::dvec3 normal = glm::cross(g.radial1, g.radial2);
    const double sine = glm::length(normal);
    bool longWay = false;
    if (sine < CollinearSine) {
        // Both on one ray: no conic joins them. Opposite: the half-orbit in the plane of the
        // reference axis.
        if (glm::dot(g.radial1, g.radial2) > 0) return std::nullopt;
        normal = prograde - glm::dot(prograde, g.radial1) * g.radial1;
        const double length = glm::length(normal);
        if (!(length > 0)) return std::nullopt;
        normal /= length;
    } else {
        normal /= sine;
        if (glm::dot(normal, prograde) < 0) {
            // Going the prograde way round takes more than half a turn.
            normal = -normal;
            longWay = true;
        }
    }
    const double lambda2 = std::max(0.0, 1 - g.chord / g.semiperimeter);
    g.lambda = longWay ? -std::sqrt(lambda2) : std::sqrt(lambda2);
    g.along1 = glm::cross(normal, g.radial1);
    g.along2 = glm::cross(normal, g.radial2);
    g.T = std::sqrt(2 * mu / (g.semiperimeter * g.semiperimeter * g.semiperimeter)) * tof;
    return g;
}

// The hypergeometric series 2F1(3, 1; 5/2; z) of Battin's time equation near x = 1.
double hypergeometric(double z) {
    double sum = 1, term = 1;
    for (int j = 0; j < 60; ++j) {
        term *= (3 + j) * (1 + j) / (2.5 + j) * z / (j + 1);
        sum += term;
        if (std::abs(term) < 1e-11) break;
    }
    return sum;
}

// Non-dimensional time of flight for x after N turns.
double timeOf(double x, int N, double lambda) {
    const double distance = std::abs(x - 1);
    if (distance < 0.2 && distance > 0.01) {
        // Lagrange's form, well conditioned in this band.
        const double a = 1 / (1 - x * x);
        if (a > 0) {
            const double alpha = 2 * std::acos(x);
            double beta = 2 * std::asin(std::sqrt(lambda * lambda / a));
            if (lambda < 0) beta = -beta;
            return a * std::sqrt(a) *
                   ((alpha - std::sin(alpha)) - (beta - std::sin(beta)) + 2 * Pi * N) / 2;
        }
        const double alpha = 2 * std::acosh(x);
        double beta = 2 * std::asinh(std::sqrt(-lambda * lambda / a));
        if (lambda < 0) beta = -beta;
        return -a * std::sqrt(-a) * ((beta - std::sinh(beta)) - (alpha - std::sinh(alpha))) / 2;
    }
    const double E = x * x - 1;
    const double rho = std::abs(E);
    const double z = std::sqrt(1 + lambda * lambda * E);
    if (distance <= 0.01) {
        // Battin's series: Lancaster's form loses every digit as x reaches 1 (a parabola).
        const double eta = z - lambda * x;
        const double s1 = (1 - lambda - x * eta) / 2;
        const double q = 4.0 / 3.0 * hypergeometric(s1);
        return (eta * eta * eta * q + 4 * lambda * eta) / 2 + N * Pi / std::pow(rho, 1.5);
    }
    // Lancaster's form.
    const double y = std::sqrt(rho);
    const double g = x * z - lambda * E;
    const double d = E < 0 ? N * Pi + std::acos(std::clamp(g, -1.0, 1.0))
                           : std::log(y * (z - lambda * x) + g);
    return (x - lambda * z - d / y) / E;
}

// First, second and third derivatives of T(x) at (x, T).
void derivatives(double x, double T, double lambda, double& d1, double& d2, double& d3) {
    const double l2 = lambda * lambda, l3 = l2 * lambda;
    const double u = 1 - x * x;
    const double y = std::sqrt(1 - l2 * u);
    const double y3 = y * y * y;
    d1 = (3 * T * x - 2 + 2 * l3 * x / y) / u;
    d2 = (3 * T + 5 * x * d1 + 2 * (1 - l2) * l3 / y3) / u;
    d3 = (7 * x * d2 + 8 * d1 - 6 * (1 - l2) * l2 * l3 * x / (y3 * y * y)) / u;
}

// Householder's iteration for T(x) = target from x0; none when it does not settle.
std::optional<double> householder(double x0, double target, int N, double lambda,
                                  double tolerance) {
    double x = x0;
    for (int i = 0; i < 20; ++i) {
        const double t = timeOf(x, N, lambda);
        double d1, d2, d3;
        derivatives(x, t, lambda, d1, d2, d3);
        const double delta = t - target;
        const double d1s = d1 * d1;
        const double next =
            x - delta * (d1s - delta * d2 / 2) / (d1 * (d1s - delta * d2) + d3 * delta * delta / 6);
        if (!std::isfinite(next)) return std::nullopt;
        const double step = std::abs(next - x);
        x = next;
        if (step < tolerance) return x;
    }
    return std::nullopt;
}

// The shortest non-dimensional time of N turns (N > 0), by Halley's iteration on dT/dx = 0.
double minimumTime(int N, double lambda) {
    double x = 0;
    double t = timeOf(x, N, lambda);
    for (int i = 0; i < 12; ++i) {
        double d1, d2, d3;
        derivatives(x, t, lambda, d1, d2, d3);
        if (d1 == 0) break;
        const double next = x - d1 * d2 / (d2 * d2 - d1 * d3 / 2);
        if (!std::isfinite(next) || next <= -1 || next >= 1) break;
        const double step = std::abs(next - x);
        x = next;
        t = timeOf(x, N, lambda);
        if (step < 1e-13) break;
    }
    return t;
}

std::optional<double> solveX(const Geometry& g, int N, bool right) {
    const double lambda = g.lambda, T = g.T;
    if (N == 0) {
        const double l2 = lambda * lambda;
        const double t00 = std::acos(lambda) + lambda * std::sqrt(1 - l2);
        const double t1 = 2.0 / 3.0 * (1 - l2 * lambda);
        double x0;
        if (T >= t00)
            x0 = -(T - t00) / (T - t00 + 4);
        else if (T <= t1)
            x0 = t1 * (t1 - T) / (0.4 * (1 - l2 * l2 * lambda) * T) + 1;
        else
            x0 = std::pow(T / t00, std::log(2.0) / std::log(t1 / t00)) - 1;
        return householder(x0, T, 0, lambda, 1e-5);
    }
    // Below the shortest time of N turns there is no conic of that count.
    if (minimumTime(N, lambda) > T) return std::nullopt;
    double x0;
    if (!right) {
        const double q = std::pow((N * Pi + Pi) / (8 * T), 2.0 / 3.0);
        x0 = (q - 1) / (q + 1);
    } else {
        const double q = std::pow(8 * T / (N * Pi), 2.0 / 3.0);
        x0 = (q - 1) / (q + 1);
    }
    const auto x = householder(x0, T, N, lambda, 1e-8);
    if (!x || *x <= -1 || *x >= 1) return std::nullopt;
    return x;
}

LambertSolution velocitiesOf(const Geometry& g, double x, double mu, int N, bool right) {
    const double lambda = g.lambda, l2 = lambda * lambda;
    const double gamma = std::sqrt(mu * g.semiperimeter / 2);
    const double rho = (g.r1 - g.r2) / g.chord;
    const double sigma = std::sqrt(std::max(0.0, 1 - rho * rho));
    const double y = std::sqrt(1 - l2 + l2 * x * x);
    const double radial1 = gamma * ((lambda * y - x) - rho * (lambda * y + x)) / g.r1;
    const double radial2 = -gamma * ((lambda * y - x) + rho * (lambda * y + x)) / g.r2;
    const double along = gamma * sigma * (y + lambda * x);
    LambertSolution s;
    s.departureVelocity = radial1 * g.radial1 + (along / g.r1) * g.along1;
    s.arrivalVelocity = radial2 * g.radial2 + (along / g.r2) * g.along2;
    s.revolutions = N;
    s.rightBranch = right;
    return s;
}

}  // namespace

std::optional<LambertSolution> LambertSolver::solve(const glm::dvec3& r1, const glm::dvec3& r2,
                                                    double tof, double mu,
                                                    const glm::dvec3& prograde, int revolutions,
                                                    bool rightBranch) {
    if (revolutions < 0) return std::nullopt;
    const auto g = geometryOf(r1, r2, tof, mu, prograde);
    if (!g) return std::nullopt;
    const auto x = solveX(*g, revolutions, revolutions > 0 && rightBranch);
    if (!x) return std::nullopt;
    LambertSolution s = velocitiesOf(*g, *x, mu, revolutions, revolutions > 0 && rightBranch);
    if (!std::isfinite(s.departureVelocity.x + s.departureVelocity.y + s.departureVelocity.z +
                       s.arrivalVelocity.x + s.arrivalVelocity.y + s.arrivalVelocity.z))
        return std::nullopt;
    return s;
}

std::vector<LambertSolution> LambertSolver::solveAll(const glm::dvec3& r1, const glm::dvec3& r2,
                                                     double tof, double mu,
                                                     const glm::dvec3& prograde,
                                                     int maxRevolutions) {
    std::vector<LambertSolution> all;
    if (auto s = solve(r1, r2, tof, mu, prograde, 0)) all.push_back(*s);
    for (int n = 1; n <= maxRevolutions; ++n) {
        auto left = solve(r1, r2, tof, mu, prograde, n, false);
        auto right = solve(r1, r2, tof, mu, prograde, n, true);
        if (!left && !right) break;  // more turns need still more time
        if (left) all.push_back(*left);
        if (right) all.push_back(*right);
    }
    return all;
}

double LambertSolver::burnFromCircularOrbit(double excessSpeed, double mu, double radius) {
    if (!(mu > 0) || !(radius > 0)) return excessSpeed;
    return std::sqrt(excessSpeed * excessSpeed + 2 * mu / radius) - std::sqrt(mu / radius);
}

TransferCost LambertSolver::cost(const LambertSolution& s, const glm::dvec3& originVelocity,
                                 const glm::dvec3& destinationVelocity, double originMu,
                                 double parkingRadius, double destinationMu,
                                 double captureRadius) {
    TransferCost c;
    c.departureExcess = glm::length(s.departureVelocity - originVelocity);
    c.arrivalExcess = glm::length(s.arrivalVelocity - destinationVelocity);
    c.c3_km2s2 = c.departureExcess * c.departureExcess * 1e-6;
    c.departureBurn = burnFromCircularOrbit(c.departureExcess, originMu, parkingRadius);
    c.captureBurn = burnFromCircularOrbit(c.arrivalExcess, destinationMu, captureRadius);
    c.totalDeltaV = c.departureBurn + c.captureBurn;
    return c;
}
