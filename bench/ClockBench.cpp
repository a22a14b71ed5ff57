// The clock's per-frame step: what every frame pays before anything moves.
#include "Globals.h"
#include "TimeManager.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

static void BM_TimeManagerFrame(benchmark::State& state) {
    Globals::resetForTests();
    // One step is a sixtieth of a second in whole ticks: 10,000,000 / 60 gives 166,666.
    SteppedClock clock(DateTime::fromCivil(2030, 1, 1)->ticks(), DateTime::TicksPerSecond / 60);
    Services services;
    services.clock = &clock;
    Scene scene(services);
    GameObject& object = scene.createObject("TimeManager");
    object.addComponent<TimeManager>();
    // One frame runs before the loop, so work done only on the first update stays out of the
    // timing.
    scene.update();
    Globals::timeScale = 1000;
    for (auto _ : state) {
        // The step comes before the update, so each timed frame meets a later time.
        clock.step();
        scene.update();
    }
    benchmark::DoNotOptimize(Globals::date);
}
BENCHMARK(BM_TimeManagerFrame);
