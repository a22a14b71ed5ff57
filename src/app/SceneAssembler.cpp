#include "SceneAssembler.h"

#include "KeyboardShortcuts.h"
#include "TimeManager.h"
#include "UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/Scene.h"

bool SceneAssembler::assembleSimulator(Scene& scene, std::string* error) {
    GameObject& clock = scene.createObject("TimeManager");
    clock.addComponent<TimeManager>();

    const Resources* resources = scene.services().resources;
    if (!resources) {
        if (error) *error = "no resources to find content/universe.json in";
        return false;
    }
    if (!UniverseBuilder::build(scene, *resources, nullptr, error)) return false;
    // Keys stand in for the main view's buttons until the interface has them.
    scene.createObject("Keyboard Shortcuts").addComponent<KeyboardShortcuts>();
    return true;
}
