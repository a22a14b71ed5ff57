#include "Interface/KeyboardShortcuts.h"

#include "Buttons/FreeFlightButton.h"
#include "Buttons/LaunchButton.h"
#include "Interface/FlightShortcuts.h"
#include "Globals.h"
#include "Interface/DateEntry.h"
#include "Interface/KeyboardFocus.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void KeyboardShortcuts::Update() {
    const Scene* s = scene();
    if (!s || !s->services().input || !Globals::mainScreenView) return;
    apply(*s->services().input);
}

void KeyboardShortcuts::apply(const InputSnapshot& input) {
    // Letters typed into a search or a date are text, not commands.
    if (KeyboardFocus::held()) return;
    // Each press is a step, even when a slow frame took several of them.
    for (int i = input.getKeyPresses("period"); i > 0; --i) {
        Universe::increaseTimeScale();
        realTime_ = false;
    }
    for (int i = input.getKeyPresses("comma"); i > 0; --i) {
        Universe::reduceTimeScale();
        realTime_ = false;
    }
    if (input.getKeyPresses("r") % 2 == 1) Globals::timeDirection = Globals::timeDirection < 0 ? 1 : -1;
    if (input.getKeyDown("space")) {
        // The clock cannot stand still by itself (the scale is at least 1), so the pause is
        // real time; a scale changed during it by a slider means a new pause, not a resume.
        if (realTime_ && Globals::timeScale == 1) {
            Globals::timeScale = savedTimeScale_;
            realTime_ = false;
        } else {
            savedTimeScale_ = Globals::timeScale;
            Globals::timeScale = 1;
            realTime_ = true;
        }
    }

    if (input.getKeyDown("t"))
        DateEntry::jumpTo(DateEntry::realNow(*this), DateEntry::clockMinDate());

    auto* manager = dynamic_cast<UniverseManager*>(Universe::universeManager);
    for (int i = input.getKeyPresses("c"); i > 0; --i) {
        if (manager) {
            manager->switchCinematicModeStatus();
        } else {
            const int next = (static_cast<int>(Globals::cinematicModeStatus) + 1) % 3;
            Globals::cinematicModeStatus = static_cast<CinematicModeStatus>(next);
        }
    }
    if ((input.getKeyDown("p") || input.getKeyDown("f12")) && manager) manager->takeScreenshot();
    if (input.getKeyDown("l")) {
        Globals::config_constellations = !Globals::config_constellations;
        if (PreferenceStore* store = services().preferences)
            if (auto problem = store->setInt("config_constellations",
                                             Globals::config_constellations ? 1 : 0))
                Globals::postMessage("Settings not saved: " +
                                     PreferenceStore::shortReason(*problem));
    }

    // The flight controls' keys; the launcher's model row is its own state.
    // The launcher's model row is its own state; it is looked up only when a key for it is
    // down, not every frame.
    FreeFlightButton* launcher = nullptr;
    bool launcherKey = input.getKeyDown("f");
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        launcherKey = launcherKey || input.getKeyDown(digit);
    if (const Scene* s = scene(); s && launcherKey)
        if (GameObject* canvas = s->find("Canvas"))
            launcher = canvas->getComponentInChildren<FreeFlightButton>();
    FlightShortcuts::apply(input, launcher);

    SpaceCamera* camera = Universe::spaceCameraComponent;
    if (!camera) return;
    if (input.getKeyDown("n") && camera->targetComponent) {
        if (SpaceObject* next = nextPlanet(*camera->targetComponent))
            camera->flyTo(&next->gameObject());
    }
    if (input.getKeyDown("home") && Universe::earth)
        camera->flyTo(&Universe::earth->gameObject());
    // The same rule as the main view's button: a mission starts from a planet or a moon.
    if (input.getKeyDown("m") && LaunchButton::offeredFor(camera->targetComponent))
        LaunchButton::click();
}

SpaceObject* KeyboardShortcuts::nextPlanet(const SpaceObject& target) {
    const short ss = target.solarSystemIndex();
    if (ss < 0 || ss >= static_cast<short>(Universe::solarSystems.size())) return nullptr;
    SolarSystem& system = Universe::solarSystems[ss];
    const int total = system.getTotalPlanets();
    if (total <= 0) return nullptr;
    const short p = target.planetIndex();
    // A moon carries its planet's index, so it moves on to the planet after its own.
    const int next = p < 0 ? 0 : (p + 1) % total;
    Planet* planet = system.getPlanet(next);
    return planet ? planet->planetObjectComponent : nullptr;
}
