#pragma once
// What the spacecraft panel tells a pilot who means to land on the body the craft orbits:
// when to burn retrograde and when to cut the engine, so that short burns at the throttle
// the engine switch gives keep the fall slow enough to stop before the ground, and the last
// metres slower than the safe landing speed.
//
// The rule is a stopping distance: a retrograde burn of net deceleration b (the engine's
// push less the body's pull) stops a craft of speed v within v² / 2b. The burn starts when
// that distance has grown to BurnShare of the altitude and stops when it has shrunk to
// CutShare of it, so each burn leaves room and the engine rests in between; near the
// ground (the last LastMetres) the speed alone decides: above SlowSpeed burn, below
// CutSpeed cut.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

class Spaceship;

class DescentAdvice {
public:
    enum class Step {
        None,        ///< nothing to advise (no surface, landed, warping)
        Descend,     ///< the path misses the surface: burn retrograde to fall onto it
        Wait,        ///< on a path onto the surface, engine off: the braking burn is ahead
        Burn,        ///< burn retrograde now
        Braking,     ///< the engine is braking: keep it on
        Cut,         ///< cut the engine now
        ThrottleUp,  ///< the engine at this throttle cannot outpull the body
    };
    struct Advice {
        Step step = Step::None;
        double seconds = 0;  ///< Wait: seconds of coasting until the braking burn
    };

    static constexpr double BurnShare = 0.7;
    static constexpr double CutShare = 0.3;
    static constexpr double SlowSpeed = 6.0;  ///< m/s
    static constexpr double CutSpeed = 3.0;   ///< m/s
    static constexpr double LastMetres = 200.0;  ///< m: below, the speed alone decides

    /// The advice for a craft at r (m from the body's centre) moving at v (m/s, in the body's
    /// frame) round a body of parameter mu (m³/s²) and radius (m), with the engine at
    /// throttleG (0: off; a burn then starts at 1 g, as the engine switch starts it).
    static Advice advise(const glm::dvec3& r, const glm::dvec3& v, double mu, double radius,
                         double throttleG);
    /// The largest power of ten the time scale may reach for a step this many simulated
    /// seconds away to take a person ten seconds or more: what a person can follow.
    static int64_t followableScale(double seconds);
    /// The line that says so when the clock runs faster ("Time speed x 10 or less"); empty
    /// when it does not.
    static std::string slowDownLine(int64_t scale);

    /// The panel's lines for the craft flown (empty when there is nothing to advise),
    /// including how fast the clock may run for a person to follow them.
    static std::string text(const Spaceship& s);
};
