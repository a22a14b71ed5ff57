#pragma once
// A Keplerian orbit about a focus, as a small value: the conic's shape and orientation and the
// focus's gravitational parameter, with positions, velocities and the anomaly conversions.
// Every body's orbit, every drawn orbit line and every spacecraft trajectory is placed through
// this one type, so the formulas live in one place.
//
// Lengths are metres, angles radians, times seconds. Positions and velocities are relative to
// the focus in the scene frame (left-handed, y up): the reference plane is x–z and the
// ascending node is measured from +x towards +z. The reference plane may itself lean about +x
// (planeTilt) — the Moon's elements are referred to the ecliptic, the scene's plane is the
// equator.
//
// Ellipses have 0 <= e < 1 and a > 0; hyperbolas e > 1 and a < 0, so that a(1 − e²) is the
// semi-latus rectum in both.

#include <glm/vec3.hpp>

struct KeplerElements {
    double semimajorAxis_m = 0;
    double eccentricity = 0;
    double inclination_rad = 0;
    double longAscendingNode_rad = 0;
    double argPeriapsis_rad = 0;
    /// Lean of the elements' reference plane about +x into the scene frame.
    double planeTilt_rad = 0;
};

class KeplerOrbit {
public:
    KeplerOrbit() = default;
    /// The orbit of these elements about a focus of gravitational parameter mu (m³/s², G·M;
    /// 0 when only the geometry is wanted).
    explicit KeplerOrbit(const KeplerElements& elements, double mu_m3s2 = 0);
    /// The same from cached cos/sin of the node and inclination, so that a body placed every
    /// frame pays no trigonometry for them.
    static KeplerOrbit fromCachedAngles(double semimajorAxis_m, double eccentricity,
                                        double cosNode, double sinNode, double cosInclination,
                                        double sinInclination, double argPeriapsis_rad,
                                        double mu_m3s2 = 0, double planeTilt_rad = 0);
    /// G·M of a focus that a body of semi-major axis a (m) circles in period seconds.
    static double muFromPeriod(double semimajorAxis_m, double period_s);

    double semimajorAxis() const { return a_; }
    double eccentricity() const { return e_; }
    double argPeriapsis() const { return w_; }
    double mu() const { return mu_; }
    /// a(1 − e²), metres.
    double semiLatusRectum() const { return a_ * (1 - e_ * e_); }

    /// r = a(1 − e²) / (1 + e·cos ν), metres.
    double distanceFromFocus(double trueAnomaly) const;
    /// Position at true anomaly ν, metres from the focus.
    glm::dvec3 position(double trueAnomaly) const;
    /// Unit vector from the focus towards ν.
    glm::dvec3 radialDirection(double trueAnomaly) const;
    /// Unit vector in the orbit plane, 90° ahead of the radial one (the direction of motion
    /// of a circular orbit).
    glm::dvec3 alongDirection(double trueAnomaly) const;
    /// Velocity at ν, m/s: √(μ/p)·(−sin ν·P + (e + cos ν)·Q). Zero when μ is 0.
    glm::dvec3 velocity(double trueAnomaly) const;
    /// Unit vector from the focus to the periapsis (P).
    glm::dvec3 axisP() const;
    /// Unit vector in the orbit plane 90° past the periapsis (Q): a point is r(cos ν·P + sin ν·Q).
    glm::dvec3 axisQ() const;
    /// Unit normal of the orbit plane (the direction of the angular momentum).
    glm::dvec3 normal() const;

    /// Mean motion √(μ/|a|³), rad/s; 0 when μ or a is 0.
    double meanMotion() const;
    /// Period of an ellipse, seconds; 0 when it has none.
    double period() const;

    /// Eccentric anomaly of an ellipse for a mean anomaly: six Newton steps from M + e·sin M
    /// (none for e = 0), every call the same cost.
    static double eccentricAnomaly(double meanAnomaly, double e);
    /// True anomaly for a mean anomaly (exact; hyperbolic for e > 1).
    static double trueFromMean(double meanAnomaly, double e);
    /// Mean anomaly for a true anomaly (hyperbolic for e > 1), radians; an ellipse's in (−π, π].
    static double meanFromTrue(double trueAnomaly, double e);
    /// True anomaly from the eccentric anomaly of an ellipse.
    static double trueFromEccentric(double eccentricAnomaly, double e);

    /// Seconds from periapsis to ν (negative before it); needs μ.
    double timeSincePeriapsis(double trueAnomaly) const;
    /// True anomaly a given number of seconds after periapsis; needs μ.
    double trueAnomalyAfter(double secondsSincePeriapsis) const;

    /// The orbit through a position (m) and velocity (m/s) about a focus of parameter μ, and
    /// the true anomaly of that point. Degenerate cases (radial or zero velocity) give an
    /// orbit in the equatorial plane with the node and periapsis at 0.
    static KeplerOrbit fromState(const glm::dvec3& position, const glm::dvec3& velocity,
                                 double mu_m3s2, double* trueAnomaly = nullptr,
                                 KeplerElements* elements = nullptr);

private:
    /// From the element plane to the scene frame.
    glm::dvec3 tilt(const glm::dvec3& v) const;
    void setBasis(double cosNode, double sinNode, double cosInclination, double sinInclination);

    double a_ = 0, e_ = 0, w_ = 0, mu_ = 0;
    double cosTilt_ = 1, sinTilt_ = 0;
    /// The node's direction and the in-plane direction 90° past it, in the element plane
    /// (before the tilt). A point at ν lies at the argument of latitude θ = ω + ν from the
    /// node, so placing it costs the trigonometry of ν and θ only, as many times a frame as
    /// there are bodies.
    glm::dvec3 node_{1, 0, 0}, pastNode_{0, 0, 1};
};
