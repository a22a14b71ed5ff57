#include "app/assembly/SceneAssembler.h"

#include "app/assembly/FlightControlsBuilder.h"
#include "app/assembly/PhoneLayout.h"
#include "app/assembly/InterfaceBuilder.h"
#include "Interface/DateEntry.h"
#include "Interface/HelpOverlay.h"
#include "Interface/SearchBox.h"
#include "Interface/KeyboardShortcuts.h"
#include "Interface/ScreenBackKey.h"
#include "SpaceObjects/LabelLayout.h"
#include "MainMenuCamera.h"
#include "app/assembly/MainViewBuilder.h"
#include "ObjectInfoCamera.h"
#include "app/assembly/ShowcaseBuilder.h"
#include "app/assembly/SpaceshipDesignBuilder.h"
#include "SizeComparisonCamera.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "app/assembly/SpacecraftBuilder.h"
#include "app/assembly/UniverseBuilder.h"
#include "Utils.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"

namespace {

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
    if (!UniverseBuilder::build(scene, *resources, &built, error)) return false;
    // The fleet's pads, spacecraft template and model pieces, before the fleet first starts.
    if (Transform* fleet = built.root ? built.root->transform().find("Spaceships") : nullptr)
        if (!SpacecraftBuilder::build(fleet->gameObject(), *resources, error)) return false;
    // The ambient track plays on the main camera (chosen on the settings screen).
    if (built.camera) music(*built.camera);
    addShowcaseCameras(scene);
    GameObject& canvas = InterfaceBuilder::build(scene);
    ShowcaseBuilder::build(scene);
    MainViewBuilder::build(scene);
    SpaceshipDesignBuilder::build(scene);
    FlightControlsBuilder::build(scene);
    // The search, date entry and help belong to the main view and hide with it; added last,
    // so the main view's own children keep their indices and these are drawn on top.
    if (Transform* mainScreen = canvas.transform().child(0)) {
        SearchBox::build(mainScreen->gameObject());
        DateEntry::build(mainScreen->gameObject());
        HelpOverlay::build(mainScreen->gameObject());
    }
    PhoneLayout::apply(canvas);
    // Keys stand in for the main view's buttons on the desktop.
    scene.createObject("Keyboard Shortcuts").addComponent<KeyboardShortcuts>();
    scene.createObject("Label Layout").addComponent<LabelLayout>();
    scene.createObject("Screen Back Key").addComponent<ScreenBackKey>();
    return true;
}

std::unique_ptr<AsyncSceneLoad> SceneAssembler::simulatorLoad(
    const Services& services, std::vector<AsyncSceneLoad::Step> extraSteps) {
    std::vector<AsyncSceneLoad::Step> steps;
    // The weights are each step's share of the load's time as measured in a page (where it
    // is longest): the universe and its interface about half a second, each music track two
    // seconds, the looks a few hundredths.
    steps.push_back({[](Scene& scene, std::string* error) {
                         std::string why;
                         if (assembleSimulator(scene, &why)) return true;
                         if (error) *error = why;
                         return false;
                     },
                     0.5f, "Building the universe\u2026"});
    for (auto& step : extraSteps) steps.push_back(std::move(step));
    if (!AudioLibrary::SynthesizesAhead) {
        // The page has no threads: the menus' tracks are rendered here, a step each under the
        // progress figure, rather than in the middle of the first screen that plays one.
        for (int track : {0, 1})
            steps.push_back({[track](Scene& scene, std::string*) {
                                 if (AudioLibrary* clips = scene.services().audioClips)
                                     clips->clip(Utils::getMusicFile(track));
                                 return true;
                             },
                             2.0f, "Composing the music\u2026"});
    }
    steps.push_back({[](Scene& scene, std::string*) {
                         // The chosen track is synthesized on a thread of its own if it is
                         // not on its way yet, and its music starts when it is done: nothing
                         // waits for it. Without threads it is rendered here.
                         const Services& s = scene.services();
                         if (s.audioClips) {
                             const int track =
                                 s.preferences ? s.preferences->getInt("config_music", 0) : 0;
                             if (AudioLibrary::SynthesizesAhead)
                                 s.audioClips->prepare(Utils::getMusicFile(track));
                             else
                                 s.audioClips->clip(Utils::getMusicFile(track));
                         }
                         return true;
                     },
                     AudioLibrary::SynthesizesAhead ? 0.01f : 0.1f});
    return std::make_unique<AsyncSceneLoad>(std::make_unique<Scene>(services), std::move(steps));
}
