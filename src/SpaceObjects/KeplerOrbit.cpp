#include "SpaceObjects/KeplerOrbit.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2 * Pi;

}  // namespace

KeplerOrbit::KeplerOrbit(const KeplerElements& el, double mu)
    : a_(el.semimajorAxis_m), e_(el.eccentricity), w_(el.argPeriapsis_rad), mu_(mu) {
    if (el.planeTilt_rad != 0) {
        cosTilt_ = std::cos(el.planeTilt_rad);
        sinTilt_ = std::sin(el.planeTilt_rad);
    }
    setBasis(std::cos(el.longAscendingNode_rad), std::sin(el.longAscendingNode_rad),
             std::cos(el.inclination_rad), std::sin(el.inclination_rad));
}

KeplerOrbit KeplerOrbit::fromCachedAngles(double a, double e, double cosNode, double sinNode,
                                          double cosInclination, double sinInclination,
                                          double argPeriapsis, double mu, double planeTilt) {
    KeplerOrbit orbit;
    orbit.a_ = a;
    orbit.e_ = e;
    orbit.w_ = argPeriapsis;
    orbit.mu_ = mu;
    if (planeTilt != 0) {
        orbit.cosTilt_ = std::cos(planeTilt);
        orbit.sinTilt_ = std::sin(planeTilt);
    }
    orbit.setBasis(cosNode, sinNode, cosInclination, sinInclination);
    return orbit;
}

double KeplerOrbit::muFromPeriod(double a, double period) {
    if (period == 0) return 0;
    const double n = TwoPi / period;
    return n * n * a * a * a;
}

void KeplerOrbit::setBasis(double cn, double sn, double ci, double si) {
    node_ = glm::dvec3(cn, 0, sn);
    pastNode_ = glm::dvec3(-sn * ci, si, cn * ci);
}

glm::dvec3 KeplerOrbit::axisP() const {
    return tilt(std::cos(w_) * node_ + std::sin(w_) * pastNode_);
}

glm::dvec3 KeplerOrbit::axisQ() const {
    return tilt(-std::sin(w_) * node_ + std::cos(w_) * pastNode_);
}

glm::dvec3 KeplerOrbit::tilt(const glm::dvec3& v) const {
    if (sinTilt_ == 0) return v;
    // The element plane's pole (its +y) leans from the scene's +y towards −z, as the ecliptic
    // pole leans away from right ascension 90° (y up, z towards RA 90°).
    return glm::dvec3(v.x, v.y * cosTilt_ + v.z * sinTilt_, v.z * cosTilt_ - v.y * sinTilt_);
}

double KeplerOrbit::distanceFromFocus(double nu) const {
    return a_ * (1 - e_ * e_) / (1 + e_ * std::cos(nu));
}

glm::dvec3 KeplerOrbit::radialDirection(double nu) const {
    const double theta = nu + w_;
    return tilt(std::cos(theta) * node_ + std::sin(theta) * pastNode_);
}

glm::dvec3 KeplerOrbit::alongDirection(double nu) const {
    const double theta = nu + w_;
    return tilt(-std::sin(theta) * node_ + std::cos(theta) * pastNode_);
}

glm::dvec3 KeplerOrbit::position(double nu) const {
    const double r = a_ * (1 - e_ * e_) / (1 + e_ * std::cos(nu));
    const double theta = nu + w_;
    return tilt(r * (std::cos(theta) * node_ + std::sin(theta) * pastNode_));
}

glm::dvec3 KeplerOrbit::velocity(double nu) const {
    const double p = semiLatusRectum();
    if (mu_ <= 0 || !(p > 0)) return glm::dvec3(0.0);
    // √(μ/p)·(−sin ν·P + (e + cos ν)·Q), with P and Q turned back onto the node's frame.
    const double k = std::sqrt(mu_ / p);
    const double theta = nu + w_;
    return tilt(k * ((-std::sin(theta) - e_ * std::sin(w_)) * node_ +
                     (std::cos(theta) + e_ * std::cos(w_)) * pastNode_));
}

glm::dvec3 KeplerOrbit::normal() const {
    // Left-handed frame: prograde motion turns counter-clockwise seen from +y, so the
    // right-handed cross product of the components points down; flip it.
    return tilt(-glm::cross(node_, pastNode_));
}

double KeplerOrbit::meanMotion() const {
    const double absA = std::abs(a_);
    if (mu_ <= 0 || absA == 0) return 0;
    return std::sqrt(mu_ / (absA * absA * absA));
}

double KeplerOrbit::period() const {
    const double n = meanMotion();
    return e_ < 1 && n > 0 ? TwoPi / n : 0;
}

double KeplerOrbit::eccentricAnomaly(double M, double e) {
    double E = M + e * std::sin(M);
    if (e == 0.0) return E;
    // A fixed count of steps and no tolerance test: from this start six reach rounding for the
    // eccentricities of the catalogue (checked up to 0.9), and every call costs the same.
    for (int i = 0; i < 6; ++i) E -= (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    return E;
}

double KeplerOrbit::trueFromEccentric(double E, double e) {
    return std::atan2(std::sqrt(1 - e * e) * std::sin(E), std::cos(E) - e);
}

double KeplerOrbit::trueFromMean(double M, double e) {
    if (e < 1) return trueFromEccentric(eccentricAnomaly(M, e), e);
    // Hyperbola: e·sinh H − H = M, by Newton from asinh(M / e), which is within a few
    // steps of the root for every M; stop at rounding.
    double H = std::asinh(M / e);
    for (int i = 0; i < 50; ++i) {
        const double step = (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1);
        H -= step;
        if (std::abs(step) < 1e-15 * std::max(1.0, std::abs(H))) break;
    }
    return 2 * std::atan(std::sqrt((e + 1) / (e - 1)) * std::tanh(H / 2));
}

double KeplerOrbit::meanFromTrue(double nu, double e) {
    if (e < 1) {
        const double E = std::atan2(std::sqrt(1 - e * e) * std::sin(nu), e + std::cos(nu));
        return E - e * std::sin(E);
    }
    const double H = 2 * std::atanh(std::sqrt((e - 1) / (e + 1)) * std::tan(nu / 2));
    return e * std::sinh(H) - H;
}

double KeplerOrbit::timeSincePeriapsis(double nu) const {
    const double n = meanMotion();
    return n > 0 ? meanFromTrue(nu, e_) / n : 0;
}

double KeplerOrbit::trueAnomalyAfter(double seconds) const {
    return trueFromMean(meanMotion() * seconds, e_);
}

KeplerOrbit KeplerOrbit::fromState(const glm::dvec3& r, const glm::dvec3& v, double mu,
                                   double* trueAnomaly, KeplerElements* elements) {
    // Worked in a right-handed copy of the scene frame (z and y swapped), where the textbook
    // formulas hold, then the angles read back in the scene's terms.
    const glm::dvec3 R(r.x, r.z, r.y), V(v.x, v.z, v.y);
    const double rLen = glm::length(R);
    const glm::dvec3 h = glm::cross(R, V);
    const double hLen = glm::length(h);
    KeplerElements el;
    double nu = 0;
    if (rLen == 0 || mu <= 0 || hLen == 0) {
        el.semimajorAxis_m = rLen;
        if (elements) *elements = el;
        if (trueAnomaly) *trueAnomaly = 0;
        return KeplerOrbit(el, mu);
    }
    const glm::dvec3 eVec = glm::cross(V, h) / mu - R / rLen;
    const double e = glm::length(eVec);
    const double energy = glm::dot(V, V) / 2 - mu / rLen;
    el.eccentricity = e;
    el.semimajorAxis_m = energy != 0 ? -mu / (2 * energy) : hLen * hLen / mu;
    el.inclination_rad = std::acos(std::clamp(h.z / hLen, -1.0, 1.0));
    const glm::dvec3 nodeVec(-h.y, h.x, 0);
    const double nLen = glm::length(nodeVec);
    // In the right-handed copy, x → y is the scene's x → z, the direction the node is
    // measured in.
    const double node = nLen > 1e-12 * hLen ? std::atan2(nodeVec.y, nodeVec.x) : 0.0;
    const glm::dvec3 nodeDir = nLen > 1e-12 * hLen ? nodeVec / nLen : glm::dvec3(1, 0, 0);
    const glm::dvec3 inPlane = glm::cross(h / hLen, nodeDir);
    double w = 0;
    if (e > 1e-12) {
        w = std::atan2(glm::dot(eVec, inPlane), glm::dot(eVec, nodeDir));
        nu = std::atan2(glm::dot(glm::cross(eVec / e, R / rLen), h / hLen),
                        glm::dot(eVec / e, R / rLen));
    } else {
        nu = std::atan2(glm::dot(R, inPlane), glm::dot(R, nodeDir));
    }
    el.longAscendingNode_rad = node < 0 ? node + TwoPi : node;
    el.argPeriapsis_rad = w < 0 ? w + TwoPi : w;
    if (elements) *elements = el;
    if (trueAnomaly) *trueAnomaly = nu;
    return KeplerOrbit(el, mu);
}
