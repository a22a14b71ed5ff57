// What one step of a drag along the design screen's delta-v scale costs: the new budget
// recomputes the plan and moves the scale's bar, then the screen's summary and trajectory
// details are written again from the new plan, as the next frame shows them. An Earth → Mars
// landing of the nuclear ferry, with its launch-window search, in the assembled program.
// The goal is under a millisecond, so a drag follows the finger at every frame.

#include "SimulatorWorld.h"

#include "Buttons/LaunchButton.h"
#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignDetails.h"
#include "SpaceshipDesign/SpaceshipDesignManager.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

struct DesignWorld : SimulatorWorld {
    InterfaceManager* interface = nullptr;
    SpaceshipDesignManager* summary = nullptr;
    SpaceshipDesignDetails* details = nullptr;

    DesignWorld() : SimulatorWorld("design bench") {
        if (!scene) return;
        LaunchButton::click();
        SpaceshipDesign* design = Universe::spaceshipDesign;
        if (!design) return;
        design->changeSpacecraftType();  // Falcon Heavy
        design->changeSpacecraftType();  // Nuclear Ferry
        design->changeDestinationPlanet();  // Mars
        design->changeMission();            // landing
        SpaceshipDesignScreen::deltaV = SpaceshipDesignScreen::defaultDeltaV;
        design->calculateTravelParameters();
        scene->update();
        GameObject* canvas = scene->find("Canvas");
        interface = canvas ? canvas->getComponent<InterfaceManager>() : nullptr;
        if (InterfaceManager::spaceshipDesignScreen)
            summary = InterfaceManager::spaceshipDesignScreen->getComponent<SpaceshipDesignManager>();
        if (InterfaceManager::spaceshipDetailsScreen)
            details =
                InterfaceManager::spaceshipDetailsScreen->getComponentInChildren<SpaceshipDesignDetails>();
    }
};

DesignWorld& world() {
    static DesignWorld w;
    return w;
}

void BM_DesignDeltaVDragStep(benchmark::State& state) {
    DesignWorld& w = world();
    if (!w.interface || !w.summary || !w.details) {
        state.SkipWithError("the design screen could not be opened on the catalogue");
        return;
    }
    if (SpaceshipDesignScreen::destinationPlanetIndex != 3 ||
        SpaceshipDesignScreen::mission != MissionType::Landing || SpaceshipDesign::minSpaceshipDeltaV <= 0) {
        state.SkipWithError("the plan is not the Earth to Mars landing");
        return;
    }
    // Two budgets above the minimum, in turn, so every step changes the plan and its texts.
    const double low = SpaceshipDesign::minSpaceshipDeltaV * 1.5;
    const double high = SpaceshipDesign::minSpaceshipDeltaV * 3.0;
    bool up = false;
    for (auto _ : state) {
        up = !up;
        w.interface->setDeltaV(up ? high : low);
        w.summary->Update();
        w.details->Update();
        benchmark::DoNotOptimize(SpaceshipDesignScreen::arrivalDate);
    }
}
BENCHMARK(BM_DesignDeltaVDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
