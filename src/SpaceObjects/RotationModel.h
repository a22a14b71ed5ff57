#pragma once
// How a body is turned in space at any date: the direction of its north pole and the angle of
// its prime meridian, from the IAU rotation elements (pole right ascension and declination with
// their rates, prime meridian W₀ and its rate, periodic terms), or a steady spin about a fixed
// axis for bodies without such elements.
//
// Angles are degrees, in the J2000 mean equator and equinox. W is the IAU's: measured eastwards
// along the body's equator from the ascending node of that equator on the J2000 equator to the
// prime meridian. The body frame this gives a surface: local +y the north pole, local +x the
// prime meridian on the equator (longitude 0), local +z longitude 90° east.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class RotationModel {
public:
    /// One periodic correction: an argument a0 + a1·d (degrees, d days since J2000.0) that adds
    /// rightAscension·sin, declination·cos and primeMeridian·sin of itself (degrees).
    struct Term {
        double argument = 0;      ///< degrees at J2000.0
        double argumentRate = 0;  ///< degrees per day
        double rightAscension = 0;
        double declination = 0;
        double primeMeridian = 0;
    };
    /// The orientation at one date.
    struct Angles {
        double rightAscension = 0;  ///< of the north pole, degrees 0..360
        double declination = 90;    ///< of the north pole, degrees
        double primeMeridian = 0;   ///< W, degrees 0..360
    };

    bool known = false;                 ///< false: the body has no rotation elements
    double poleRightAscension = 0;      ///< degrees at J2000.0
    double poleRightAscensionRate = 0;  ///< degrees per Julian century
    double poleDeclination = 90;        ///< degrees at J2000.0
    double poleDeclinationRate = 0;     ///< degrees per Julian century
    double primeMeridian = 0;           ///< W₀, degrees at J2000.0
    double primeMeridianRate = 0;       ///< degrees per day; negative for a retrograde spin
    std::vector<Term> terms;

    /// The IAU's time argument: days from J2000.0 (2000-01-01 12:00) for a clock time in
    /// milliseconds since 0001-01-01 UTC, counted in dynamical time as the elements are.
    static double daysSinceJ2000(int64_t ms);
    /// Pole and prime meridian at a clock time (ms since 0001-01-01).
    Angles at(int64_t ms) const;
    /// A steady spin about a fixed axis (scene frame, the pole it turns counterclockwise
    /// about), the prime meridian on the node at J2000.0; no turn for a period of 0 days.
    static RotationModel steadySpin(const glm::dvec3& axis, double periodDays);

    /// Unit direction of a right ascension and declination (degrees) in the scene frame
    /// (x to the equinox, y to the north celestial pole, z to right ascension 90°).
    static glm::dvec3 sceneDirection(double rightAscension, double declination);
    /// Right ascension (0..360) and declination of a scene-frame direction, degrees.
    static void raDecOf(const glm::dvec3& direction, double& rightAscension, double& declination);
    /// The rotation that takes the body frame (above) to the scene frame.
    static glm::dquat bodyToScene(const Angles& angles);
    /// The same angles back from such a rotation.
    static Angles anglesOf(const glm::dquat& bodyToScene);
    /// A tidally locked body's frame: longitude 0 towards its parent, north along its orbit's
    /// normal. Both directions in the scene frame; the normal need not be perpendicular.
    static glm::dquat facing(const glm::dvec3& towardsParent, const glm::dvec3& orbitNormal);
    /// The pole the body turns counterclockwise about (north unless W decreases).
    glm::dvec3 spinAxis(int64_t ms) const;
};
