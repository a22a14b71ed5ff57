// The launch-window search: one synodic period sampled 2000 times, each sample refining the
// transfer time five times from the two bodies' positions. Earth and Mars on circular orbits.
#include "Constants.h"
#include "Globals.h"
#include "SpaceObjects/SpaceObject.h"
#include "Utils.h"
#include "platform/runtime/DateTime.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Puts a body on its orbit so that its mean anomaly at `now`, in milliseconds, equals phase, in
// radians. The eccentricity is not set here and keeps its default.
void circular(SpaceObject& o, SpaceObject& parent, double a, double periodDays, double phase,
              int64_t now) {
    o.objectType = spaceObjectType::PLANET;
    o.parentSpaceObject = &parent;
    o.semimajorAxis = a;
    o.translationPeriod = periodDays;
    // A day has 8.64e7 ms, so Earth's 365.25636 days become 31,558,149,504 ms, too many for 32
    // bits.
    o.translationPeriodMilliseconds = static_cast<int64_t>(periodDays * 8.64e7);
    o.translation_w = Constants::PIx2 / static_cast<double>(o.translationPeriodMilliseconds);
    // Works back from the wanted phase: adding translation_w times the same remainder gives phase
    // again. Taking the remainder first keeps the product below one turn, where a double loses
    // little precision.
    o.meanAnomaly0 =
        phase - o.translation_w * static_cast<double>(now % o.translationPeriodMilliseconds);
}

void BM_LaunchWindowSearch(benchmark::State& state) {
    Globals::resetForTests();
    Globals::date = *DateTime::fromCivil(2031, 3, 5, 0, 0, 0, 0, DateTime::Kind::Utc);
    const int64_t now = Globals::date.ticks() / DateTime::TicksPerMillisecond;

    GameObject sunObject("Sun"), earthObject("Earth"), marsObject("Mars");
    SpaceObject& sun = sunObject.addComponent<SpaceObject>();
    sun.objectType = spaceObjectType::STAR;
    sun.mass = Constants::Msun;
    SpaceObject& earth = earthObject.addComponent<SpaceObject>();
    SpaceObject& mars = marsObject.addComponent<SpaceObject>();
    // Mars starts 1.4 radians, about 80°, behind Earth. With these two periods the same
    // arrangement returns after about 780 days, the synodic period.
    circular(earth, sun, 1.496e11, 365.25636, 0.4, now);
    circular(mars, sun, 2.279e11, 686.98, -1.0, now);
    earth.realHillSphereRadius = 1.4715e9;

    for (auto _ : state) benchmark::DoNotOptimize(Utils::calculateLaunchWaitTime(earth, mars));
}
BENCHMARK(BM_LaunchWindowSearch)->Unit(benchmark::kMillisecond);

}  // namespace
