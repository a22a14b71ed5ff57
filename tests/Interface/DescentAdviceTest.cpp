// The descent advice over the Moon: what it asks for on each kind of path, and that its
// countdown to the braking burn ends where the burn is asked for.

#include "Interface/DescentAdvice.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double MoonMu = 4.9048695e12;  // m³/s²
constexpr double MoonRadius = 1737.4e3;  // m
using Step = DescentAdvice::Step;

// EXPECT_STREQ compares these texts, so a failure prints the steps by name. Give a new step its
// own case: two steps that both came out as "?" would compare equal.
const char* name(Step s) {
    switch (s) {
        case Step::None: return "None";
        case Step::Descend: return "Descend";
        case Step::Wait: return "Wait";
        case Step::Burn: return "Burn";
        case Step::Braking: return "Braking";
        case Step::Cut: return "Cut";
        case Step::ThrottleUp: return "ThrottleUp";
    }
    return "?";
}

TEST(DescentAdvice, EachKindOfPathGetsItsStep) {
    struct Case {
        const char* what;
        double altitude;    // m
        double down, side;  // m/s towards the centre and across
        double throttle;    // g, 0 off
        Step expected;
    };
    // Speed of a circular orbit, sqrt(mu / r): at 1837.4 km from the centre about 1634 m/s.
    const double circular100 = std::sqrt(MoonMu / (MoonRadius + 100e3));
    // The rows at 100 m pin two separate thresholds. With the engine off, 8 m/s asks for a burn
    // and 5 m/s does not; with it on, 5 m/s keeps braking and 2 m/s cuts. The gap keeps the advice
    // from flipping between burn and cut around one speed.
    const Case cases[] = {
        {"a low circular orbit: brake now", 100e3, 0, circular100, 0, Step::Burn},
        {"a fly-by high above: fall first", 50000e3, 100, 700, 0, Step::Descend},
        {"burning on a fly-by: keep on until the path meets the ground", 50000e3, 100, 700, 1,
         Step::Descend},
        {"a fall from high up: the burn is ahead", 1000e3, 50, 0, 0, Step::Wait},
        {"the same fall, burning: the stop is well short of the ground", 1000e3, 50, 0, 1,
         Step::Cut},
        {"fast and low, burning: keep braking", 10e3, 400, 0, 1, Step::Braking},
        {"fast and low, engine off: brake now", 10e3, 400, 0, 0, Step::Burn},
        {"the last metres, faster than the slow speed: burn", 100, 8, 0, 0, Step::Burn},
        {"the last metres, slow: coast", 100, 5, 0, 0, Step::Wait},
        {"the last metres, burning and still above the cut speed", 100, 5, 0, 1, Step::Braking},
        {"the last metres, burning and slow: cut", 100, 2, 0, 1, Step::Cut},
        {"burning past a standstill: cut", 100, -1, 0, 1, Step::Cut},
    };
    for (const Case& c : cases) {
        const glm::dvec3 r(MoonRadius + c.altitude, 0, 0);
        // The ship sits on the x axis, so -x points at the centre and z runs across. A negative
        // down, as in the standstill row, is a climb.
        const glm::dvec3 v(-c.down, 0, c.side);
        const auto advice = DescentAdvice::advise(r, v, MoonMu, MoonRadius, c.throttle);
        EXPECT_STREQ(name(advice.step), name(c.expected)) << c.what;
    }
}

TEST(DescentAdvice, AnEngineTooWeakForTheBodyAsksForMoreThrottleOnlyOnTheWayDown) {
    // These figures give 9.82 m/s² at the ground, slightly more than the 9.81 of a 1 g engine,
    // though 500 km up gravity is down to about 8.4.
    constexpr double EarthMu = 3.986004e14, EarthRadius = 6371e3;
    const glm::dvec3 r(EarthRadius + 500e3, 0, 0);
    EXPECT_EQ(DescentAdvice::advise(r, {-100, 0, 0}, EarthMu, EarthRadius, 1).step,
              Step::ThrottleUp);
    // Slightly under the circular speed of about 7617 m/s: the path dips to about 440 km and
    // misses the ground.
    EXPECT_EQ(DescentAdvice::advise(r, {0, 0, 7600}, EarthMu, EarthRadius, 0).step,
              Step::Descend)
        << "an orbit that misses the ground is not a landing yet";
    EXPECT_EQ(DescentAdvice::advise(r, {-100, 0, 0}, EarthMu, EarthRadius, 3).step,
              Step::Cut)
        << "3 g outpull Earth: the rule applies again";
}

// Coasts the path with small steps and asks again: the burn is asked for when the countdown
// said, on a fall straight down and on a hop that first climbs to its top.
TEST(DescentAdvice, TheCountdownEndsWhereTheBurnIsAskedFor) {
    struct Case {
        const char* what;
        glm::dvec3 r, v;
    };
    const Case cases[] = {
        {"falling from 2000 km", {MoonRadius + 2000e3, 0, 0}, {-200, 0, 30}},
        {"climbing first, then falling", {MoonRadius + 300e3, 0, 0}, {300, 0, 200}},
    };
    for (const Case& c : cases) {
        const auto first = DescentAdvice::advise(c.r, c.v, MoonMu, MoonRadius, 0);
        ASSERT_EQ(first.step, Step::Wait) << c.what;
        ASSERT_GT(first.seconds, 60) << c.what;
        glm::dvec3 r = c.r, v = c.v;
        const double dt = 0.05;
        double t = 0;
        // Gravity at p: mu / d² towards the centre, written as -p * mu / d³ to save normalizing p.
        auto accel = [](const glm::dvec3& p) {
            const double d = glm::length(p);
            return -p * (MoonMu / (d * d * d));
        };
        Step step = Step::Wait;
        // The time limit ends the loop if the burn is never asked for; step is then still Wait and
        // the check below fails.
        while (t < 2 * first.seconds + 100 && step == Step::Wait) {
            // Half a kick, a full drift, half a kick: this order keeps the energy error small over
            // thousands of steps, so the drift does not eat into the tolerance below.
            v += accel(r) * (dt / 2);
            r += v * dt;
            v += accel(r) * (dt / 2);
            t += dt;
            step = DescentAdvice::advise(r, v, MoonMu, MoonRadius, 0).step;
        }
        EXPECT_EQ(step, Step::Burn) << c.what;
        EXPECT_NEAR(t, first.seconds, 0.01 * first.seconds + 1) << c.what;
    }
}

TEST(DescentAdvice, TheFollowableTimeScaleGivesAStepTenSecondsOrMore) {
    const struct {
        double seconds;
        int64_t scale;
    } cases[] = {{5, 1}, {99, 1}, {100, 10}, {999, 10}, {1000, 100}, {86400, 1000},
                 {1e7, 1000000}};
    // The scale is the largest power of ten that leaves at least ten seconds to watch: 86400 s at
    // 1000 lasts 86.4 s, while 10000 would leave 8.64. Five seconds stays at 1, the lowest scale.
    for (const auto& c : cases) {
        EXPECT_EQ(DescentAdvice::followableScale(c.seconds), c.scale) << c.seconds;
    }
}

}  // namespace
