/*
 * Fills a scene with the time manager, the universe, the extra cameras, the interface, the views
 * and the keyboard shortcuts. assembleSimulator sets the order and gives up at the first failure,
 * before the showcase cameras or the interface are added. Objects created by then stay in the
 * scene, which the caller owns.
 */
#include "SceneAssembler.h"

#include "InterfaceBuilder.h"
#include "KeyboardShortcuts.h"
#include "MainMenuCamera.h"
#include "MainViewBuilder.h"
#include "ObjectInfoCamera.h"
#include "ShowcaseBuilder.h"
#include "SizeComparisonCamera.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"

namespace {

// Reuses an audio source the camera already has, so a second call adds no duplicate. It sets
// looping but neither picks a clip nor starts one.
AudioSource& music(GameObject& camera) {
    AudioSource* source = camera.getComponent<AudioSource>();
    if (!source) source = &camera.addComponent<AudioSource>();
    source->setLoop(true);
    return *source;
}

}  // namespace

void SceneAssembler::addShowcaseCameras(Scene& scene) {
    GameObject& menu = scene.createObject("Main Menu Camera");
    menu.addComponent<MainMenuCamera>();
    music(menu);
    menu.createChild("Target");
    menu.createChild("Star Light").addComponent<Light>();

    GameObject& info = scene.createObject("Object Info Camera");
    info.addComponent<ObjectInfoCamera>();
    music(info);
    info.createChild("Target");
    info.createChild("Star Light").addComponent<Light>();

    GameObject& sizes = scene.createObject("Size Comparison Camera");
    sizes.addComponent<SizeComparisonCamera>();
    music(sizes);
    // Creation order is child order: the star slot first, then the parent, then the child slots
    // numbered from 0 to max_children - 1. Inserting another child between them would shift the
    // positions.
    GameObject& star = sizes.createChild("Star Slot");
    star.createChild("Label");
    star.addComponent<Light>();
    sizes.createChild("Parent Slot").createChild("Label");
    for (int i = 0; i < SizeComparisonCamera::max_children; ++i)
        sizes.createChild("Child Slot " + std::to_string(i)).createChild("Label");
}

bool SceneAssembler::assembleSimulator(Scene& scene, std::string* error) {
    GameObject& clock = scene.createObject("TimeManager");
    clock.addComponent<TimeManager>();

    const Resources* resources = scene.services().resources;
    if (!resources) {
        if (error) *error = "no resources to find content/universe.json in";
        return false;
    }
    UniverseBuilder::Built built;
    // The last step whose failure is checked, so a true result means that the universe was built.
    if (!UniverseBuilder::build(scene, *resources, &built, error)) return false;
    // The ambient track plays on the main camera (chosen on the settings screen).
    if (built.camera) music(*built.camera);
    addShowcaseCameras(scene);
    InterfaceBuilder::build(scene);
    ShowcaseBuilder::build(scene);
    MainViewBuilder::build(scene);
    // Keys stand in for the main view's buttons on the desktop.
    scene.createObject("Keyboard Shortcuts").addComponent<KeyboardShortcuts>();
    return true;
}
