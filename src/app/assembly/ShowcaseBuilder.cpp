#include "app/assembly/ShowcaseBuilder.h"

#include "Buttons/InfoButton.h"
#include "Buttons/MusicButton.h"
#include "Buttons/SizeComparisonButton.h"
#include "Buttons/SizeComparisonToEarthButton.h"
#include "Globals.h"
#include "Interface/ConfigMenu.h"
#include "Interface/InterfaceManager.h"
#include "Interface/ObjectInfoScreenTexts.h"
#include "Interface/OverlayLayout.h"
#include "LabelObjectSizeComparison.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "Utils.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/ui/UiTextLabel.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The showcase copies live on a layer of their own, away from the universe's objects.
constexpr int ShowcaseLayer = 8;
constexpr float ShowcaseFieldOfView = 60.0f;  // degrees, vertical

const glm::vec4 ChosenColour{0.15f, 0.55f, 0.85f, 1.0f};
const glm::vec4 UnchosenColour{0.08f, 0.12f, 0.18f, 0.85f};
const glm::vec4 DimText{0.6f, 0.65f, 0.7f, 1.0f};

constexpr const char* ConfigNoteText =
    "Satellites and orbit line detail take effect at the next start.";


UniverseManager* manager() {
    return dynamic_cast<UniverseManager*>(Universe::universeManager);
}

void withManager(void (UniverseManager::*op)()) {
    if (UniverseManager* m = manager()) (m->*op)();
}

AudioSource& music(GameObject& camera, Scene& scene, int track) {
    AudioSource* source = camera.getComponent<AudioSource>();
    if (!source) source = &camera.addComponent<AudioSource>();
    source->setLoop(true);
    AudioLibrary* clips = scene.services().audioClips;
    if (clips && !source->clip()) {
        const std::string name = Utils::getMusicFile(track);
        // A screen's track is synthesized when the screen first plays it, on a thread of its
        // own, so a track that no screen seen plays is never made or held (17 MB). The page,
        // which has no threads, renders the menus' tracks in steps of the load of their own
        // (SceneAssembler::simulatorLoad) and finds them here made.
        source->setClip([clips, name] { return clips->clipWhenReady(name); });
    }
    return *source;
}

void addCamera(GameObject& object) {
    Camera* c = object.getComponent<Camera>();
    if (!c) c = &object.addComponent<Camera>();
    c->fieldOfView = ShowcaseFieldOfView;
    c->nearClip = 0.01f;
    c->farClip = 1e5f;
    object.layer = ShowcaseLayer;
}

// Where the star light of a body at `slot` (camera-relative) stands: behind the camera, up and
// to the right, the angle between it and the camera seen from the body (the phase) wide enough
// that the terminator shows along the left limb, as on a photograph taken with the Sun over
// the shoulder. The light falls off with no distance, so only its direction counts.
glm::vec3 showcaseLightPosition(glm::vec3 slot) {
    const float Phase = glm::radians(50.0f);
    const float Rise = glm::radians(25.0f);  // above the right-hand direction
    const glm::vec3 toCamera = glm::normalize(-slot);
    const glm::vec3 right = glm::normalize(glm::vec3(1, 0, 0) - toCamera.x * toCamera);
    const glm::vec3 up = glm::normalize(glm::cross(right, toCamera));
    const glm::vec3 aside = std::cos(Rise) * right + std::sin(Rise) * up;
    const glm::vec3 toLight = std::cos(Phase) * toCamera + std::sin(Phase) * aside;
    return slot + toLight * (2.0f * glm::length(slot));
}

// Main menu and information cameras: the body on the right of the screen, leaving the left
// for the menu or the fact sheet.
void completeSingleSlotCamera(GameObject& camera, Scene& scene, glm::vec3 slot, int track) {
    addCamera(camera);
    music(camera, scene, track);
    if (Transform* t = camera.transform().child(0)) t->setLocalPosition(slot);
    if (Transform* t = camera.transform().child(1)) {
        t->setLocalPosition(showcaseLightPosition(slot));
        if (!t->gameObject().getComponentInChildren<Light>()) t->gameObject().addComponent<Light>();
    }
}

void completeSizeComparison(GameObject& camera, Scene& scene) {
    addCamera(camera);
    music(camera, scene, 1);
    Transform& t = camera.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& slot = t.child(i)->gameObject();
        slot.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, 500.0f));
        if (slot.transform().childCount() == 0) slot.createChild("Label");
        GameObject& l = slot.transform().child(0)->gameObject();
        if (!l.getComponent<TextLabel>()) l.addComponent<TextLabel>();
        if (!l.getComponent<LabelObjectSizeComparison>())
            l.addComponent<LabelObjectSizeComparison>();
        if (i > 0) slot.setActive(false);
    }
    if (Transform* star = t.child(0))
        if (!star->gameObject().getComponentInChildren<Light>())
            star->gameObject().addComponent<Light>();
}

// One of the main view's showcase buttons: the button (child 0), then a caption per kind.
void showcaseButton(GameObject& mainScreen, const std::string& name, const std::string& text,
                    float y0, float y1, void (UniverseManager::*op)(),
                    std::initializer_list<const char*> captions) {
    GameObject& holder = mainScreen.createChild(name);
    // Wider than the link buttons above: "Compare with Earth" and "with star and moons" ran
    // off the screen's right edge in a column that narrow.
    OverlayLayout::box(holder, 0.79f, y0, 0.985f, y1);
    OverlayLayout::button(holder, text, text, 0.0f, 0.35f, 1.0f, 1.0f, [op] { withManager(op); });
    int i = 0;
    for (const char* caption : captions) {
        UiTextLabel& c =
            OverlayLayout::richLabel(holder, "Caption " + std::to_string(++i), caption, 0.0f, 0.0f,
                                     1.0f, 0.35f, TextAlignment::MiddleCenter);
        c.color = DimText;
    }
}

void buildMainViewButtons(GameObject& mainScreen) {
    showcaseButton(mainScreen, "InfoButton", "Information", 0.40f, 0.49f,
                   &UniverseManager::EnterObjectInfoScreen, {"moon", "planet", "star"});
    mainScreen.transform()
        .child(mainScreen.transform().childCount() - 1)
        ->gameObject()
        .addComponent<InfoButton>();
    showcaseButton(mainScreen, "SizeComparisonButton", "Compare sizes", 0.30f, 0.39f,
                   &UniverseManager::EnterSizeComparisonScreen,
                   {"with its planet", "with star and moons", "with its planets", "of its stars",
                    "of its planets"});
    mainScreen.transform()
        .child(mainScreen.transform().childCount() - 1)
        ->gameObject()
        .addComponent<SizeComparisonButton>();
    showcaseButton(mainScreen, "SizeComparisonToEarthButton", "Compare with Earth", 0.20f, 0.29f,
                   &UniverseManager::EnterSizeComparisonToEarthScreen,
                   {"beside the Moon", "beside Earth", "beside the Sun"});
    mainScreen.transform()
        .child(mainScreen.transform().childCount() - 1)
        ->gameObject()
        .addComponent<SizeComparisonToEarthButton>();
}

void soundSwitch(GameObject& parent, float x0, float y0, float x1, float y1) {
    GameObject& holder = parent.createChild("MusicButton");
    OverlayLayout::box(holder, x0, y0, x1, y1);
    OverlayLayout::button(holder, "MusicOn", "Sound: on", 0.0f, 0.0f, 1.0f, 1.0f,
                          [] { withManager(&UniverseManager::disableSound); });
    OverlayLayout::button(
        holder, "MusicOff", "Sound: off", 0.0f, 0.0f, 1.0f, 1.0f,
        [] { withManager(&UniverseManager::enableSound); }, UnchosenColour);
    holder.addComponent<MusicButton>();
}

// A pair of pictures for one answer: inactive (dim, pressable), then active (lit).
void answer(GameObject& group, const std::string& name, const std::string& text, float x0, float x1,
            std::function<void()> choose) {
    OverlayLayout::button(group, name + "_inactive", text, x0, 0.1f, x1, 0.9f, choose,
                          UnchosenColour);
    OverlayLayout::button(group, name + "_active", text, x0, 0.1f, x1, 0.9f, choose, ChosenColour);
}

void buildObjectInfoPanel(GameObject& panel) {
    if (!panel.getComponentInChildren<ObjectInfoScreenTexts>()) {
        GameObject& texts = panel.createChild("ObjectInfoTexts");
        OverlayLayout::box(texts, 0.04f, 0.1f, 0.5f, 0.9f);
        texts.addComponent<Image>(OverlayLayout::ScreenShade);
        OverlayLayout::richLabel(texts, "Name", "", 0.05f, 0.86f, 0.95f, 0.98f,
                                 TextAlignment::MiddleLeft)
            .bold = true;
        OverlayLayout::richLabel(texts, "Facts", "", 0.05f, 0.02f, 0.95f, 0.85f,
                                 TextAlignment::UpperLeft);
        texts.addComponent<ObjectInfoScreenTexts>();
    }
    OverlayLayout::button(panel, "ObjectInfoBack", "Back", 0.86f, 0.04f, 0.98f, 0.12f,
                          [] { withManager(&UniverseManager::ExitObjectInfoScreen); });
}

void buildSizeComparisonPanel(GameObject& panel) {
    OverlayLayout::richLabel(panel, "SizeComparisonTitle", "Sizes to scale", 0.03f, 0.9f, 0.6f,
                             0.98f)
        .bold = true;
    OverlayLayout::button(panel, "SizeComparisonBack", "Back", 0.86f, 0.04f, 0.98f, 0.12f,
                          [] { withManager(&UniverseManager::ExitSizeComparisonScreen); });
}

}  // namespace

void ShowcaseBuilder::buildConfigPanel(GameObject& config) {
    ConfigMenu* menu = config.getComponent<ConfigMenu>();
    if (!menu) menu = &config.addComponent<ConfigMenu>();
    while (config.transform().childCount() < 3) config.createChild("Spacer");
    GameObject* options = config.child(3);
    if (!options) {
        options = &config.createChild("ConfigOptions");
        OverlayLayout::box(*options, 0.14f, 0.15f, 0.86f, 0.78f);
    }

    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {{"Satellites", "Real satellites around Earth"},
                        {"Trajectories", "Orbit line detail"},
                        {"Stars", "Background stars"},
                        {"Clouds", "Clouds of the Milky Way"},
                        {"Galaxies", "Distant galaxies"},
                        {"Music", "Music"},
                        {"Constellations", "Constellations and star names"}};
    const float rowHeight = 1.0f / 8.0f;
    for (int i = 0; i < 7; ++i) {
        GameObject& group = options->createChild(rows[i].name);
        // The constellations sit with the other sky options, above the music, though the
        // settings menu finds them after it.
        const int place = i == 6 ? 5 : i == 5 ? 6 : i;
        const float top = 1.0f - place * rowHeight;
        OverlayLayout::box(group, 0.0f, top - rowHeight, 1.0f, top);
        // Pictures first: the settings menu finds them by child index.
        switch (i) {
            case 0:
                answer(group, "Yes", "Yes", 0.5f, 0.7f,
                       [menu] { menu->configArtificialSatellites(true); });
                answer(group, "No", "No", 0.75f, 0.95f,
                       [menu] { menu->configArtificialSatellites(false); });
                break;
            case 1:
                answer(group, "High", "High", 0.5f, 0.64f,
                       [menu] { menu->configTrajectoryDetail(2); });
                answer(group, "Medium", "Medium", 0.66f, 0.8f,
                       [menu] { menu->configTrajectoryDetail(1); });
                answer(group, "Low", "Low", 0.82f, 0.95f,
                       [menu] { menu->configTrajectoryDetail(0); });
                break;
            case 2:
                answer(group, "Yes", "Yes", 0.5f, 0.7f,
                       [menu] { menu->configProceduralStars(true); });
                answer(group, "No", "No", 0.75f, 0.95f,
                       [menu] { menu->configProceduralStars(false); });
                break;
            case 3:
                answer(group, "Yes", "Yes", 0.5f, 0.7f,
                       [menu] { menu->configMilkyWayClouds(true); });
                answer(group, "No", "No", 0.75f, 0.95f,
                       [menu] { menu->configMilkyWayClouds(false); });
                break;
            case 4:
                answer(group, "Yes", "Yes", 0.5f, 0.7f,
                       [menu] { menu->configProceduralGalaxies(true); });
                answer(group, "No", "No", 0.75f, 0.95f,
                       [menu] { menu->configProceduralGalaxies(false); });
                break;
            case 6:
                answer(group, "Yes", "Yes", 0.5f, 0.7f,
                       [menu] { menu->configConstellations(true); });
                answer(group, "No", "No", 0.75f, 0.95f,
                       [menu] { menu->configConstellations(false); });
                break;
            default:
                OverlayLayout::button(group, "AmbientMusicSelection", Utils::getMusicFile(0), 0.5f,
                                      0.1f, 0.95f, 0.9f, [menu] { menu->configAmbientMusic(); });
                break;
        }
        OverlayLayout::richLabel(group, "Caption", rows[i].text, 0.0f, 0.0f, 0.48f, 1.0f);
    }
    UiTextLabel& note = OverlayLayout::richLabel(*options, "ConfigNote", ConfigNoteText, 0.0f,
                                                 0.0f, 1.0f, rowHeight);
    note.color = DimText;

    auto leave = [&config] {
        config.setActive(false);
        if (GameObject* menuPanel = InterfaceManager::mainMenuScreen) menuPanel->setActive(true);
    };
    auto restoreNote = [&note] {
        note.text = ConfigNoteText;
        note.color = DimText;
    };
    // A save that failed keeps the screen open with the reason where the note was: back in
    // the menu nothing would show it, and the choices last only until the program ends.
    OverlayLayout::button(config, "ConfigApply", "Apply", 0.14f, 0.088f, 0.36f, 0.145f,
                          [menu, leave, restoreNote, &note] {
                              menu->applyConfiguration();
                              if (menu->saveProblem.empty()) {
                                  restoreNote();
                                  leave();
                                  return;
                              }
                              note.text = "Not saved, kept until you quit: " +
                                          PreferenceStore::shortReason(menu->saveProblem);
                              note.color = OverlayLayout::ErrorColour;
                          });
    OverlayLayout::button(config, "ConfigCancel", "Cancel", 0.40f, 0.088f, 0.62f, 0.145f,
                          [menu, leave, restoreNote] {
                              menu->cancelConfiguration();
                              restoreNote();
                              leave();
                          });
    soundSwitch(config, 0.66f, 0.088f, 0.86f, 0.145f);
    // The panel's own way back is a cancel too: nothing chosen is kept unless applied.
    if (Transform* back = config.transform().find("ConfigBack"))
        if (Button* b = back->gameObject().getComponent<Button>())
            b->onClick.addListener([menu, restoreNote] {
                menu->cancelConfiguration();
                restoreNote();
            });
}

void ShowcaseBuilder::build(Scene& scene) {
    if (GameObject* menu = scene.find("Main Menu Camera"))
        completeSingleSlotCamera(*menu, scene, glm::vec3(4.2f, -0.3f, 11.0f), 0);
    if (GameObject* info = scene.find("Object Info Camera"))
        completeSingleSlotCamera(*info, scene, glm::vec3(4.5f, 0.0f, 16.0f), 1);
    if (GameObject* sizes = scene.find("Size Comparison Camera"))
        completeSizeComparison(*sizes, scene);

    GameObject* canvas = scene.find("Canvas");
    if (!canvas || canvas->transform().childCount() < 11) return;
    GameObject& mainScreen = *canvas->child(0);
    buildMainViewButtons(mainScreen);
    soundSwitch(mainScreen, 0.80f, 0.12f, 0.985f, 0.18f);
    buildObjectInfoPanel(*canvas->child(3));
    buildSizeComparisonPanel(*canvas->child(4));
    GameObject& config = *canvas->child(8);
    buildConfigPanel(config);
    // The menu's settings entry opens the screen with the applied choices.
    if (GameObject* menuPanel = canvas->child(5))
        if (Transform* entry = menuPanel->transform().find("MenuSettings"))
            if (Button* b = entry->gameObject().getComponent<Button>()) {
                ConfigMenu* cm = config.getComponent<ConfigMenu>();
                b->onClick.addListener([cm] { cm->enterConfigScreen(); });
            }
}

Camera* ShowcaseBuilder::viewCamera() {
    for (GameObject* o : {Universe::mainMenuCamera, Universe::objectInfoCamera,
                          Universe::sizeComparisonCamera, Universe::mainCamera})
        if (o && o->activeInHierarchy())
            if (Camera* c = o->getComponent<Camera>()) return c;
    return nullptr;
}
