/*
 * Wires the simulation together, switches between its screens and carries out button commands,
 * mostly by changing state shared through Globals and Universe. Start must come first, since it
 * publishes the clock, the random source and the stored settings; the first Update then loads the
 * universe and ends in the main menu. Later updates move the bodies, set the universe's scale and
 * apply the relativistic effects, in that order. Screen changes pair an enter with an exit method,
 * and Globals::mainScreenView, which they set, also decides whether TimeManager lets the simulated
 * date advance. Screenshots and quitting are only recorded as requests, for the frame loop to act
 * on.
 */
#include "UniverseManager.h"

#include "Constants.h"
#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "MainMenuCamera.h"
#include "ObjectInfoCamera.h"
#include "SizeComparisonCamera.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "TimeManager.h"
#include "Utils.h"
#include "platform/runtime/AudioDevice.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A showcase screen replaces the main view whole: its panel and camera come in, and the main
// view's panel, camera and universe go (the clock stands still meanwhile); leaving reverses it.
void showShowcase(GameObject* panel, GameObject* camera, bool shown) {
    // Every line derives from shown, so entering and leaving stay exact opposites; a further
    // object to swap belongs here rather than in the callers.
    Globals::mainScreenView = !shown;
    setActiveIfPresent(InterfaceManager::mainScreen, !shown);
    setActiveIfPresent(panel, shown);
    setActiveIfPresent(Universe::mainCamera, !shown);
    setActiveIfPresent(camera, shown);
    setActiveIfPresent(Universe::observableUniverse, !shown);
}

// Null when there is no space camera or it has no target, so callers that use the body test the
// result first.
SpaceObject* cameraTarget() {
    return Universe::spaceCameraComponent ? Universe::spaceCameraComponent->targetComponent
                                          : nullptr;
}

}  // namespace

void UniverseManager::Start() {
    Universe::universeManager = this;
    // The clock sits on this object or an ancestor in a hand-built scene, and on a root object
    // of its own in the assembled one.
    Universe::timeManager = nullptr;
    // Nearest first: this object, then each ancestor. The search stops at the first clock found.
    for (Transform* t = &transform(); t && !Universe::timeManager; t = t->parent())
        Universe::timeManager = t->gameObject().getComponent<TimeManager>();
    Scene* s = scene();
    // The services used below are reached only with a scene; without one the settings keep their
    // current values.
    if (!s) return;
    // Looks at the root objects themselves, not at their children, and is skipped when the walk
    // above found a clock.
    for (std::size_t i = 0; i < s->rootCount() && !Universe::timeManager; ++i)
        Universe::timeManager = s->root(i)->getComponent<TimeManager>();
    Universe::random = services().random;

    if (const PreferenceStore* p = services().preferences) {
        Globals::config_satellites = p->getInt("config_satellites", 0) != 0;
        Globals::config_stars = p->getInt("config_stars", 1) != 0;
        Globals::config_clouds = p->getInt("config_clouds", 1) != 0;
        Globals::config_galaxies = p->getInt("config_galaxies", 1) != 0;
        Globals::config_constellations = p->getInt("config_constellations", 0) != 0;
        // A hand-edited or damaged store may hold any integer; out-of-range values fall
        // back to the defaults instead of indexing past the detail levels or the tracks.
        const int detail = p->getInt("config_trajectory", 1);
        // A stored 2 is kept, while 7 or -1 becomes Medium; the cast relies on the levels being
        // numbered 0 to 2.
        Globals::config_trajectory =
            detail >= 0 && detail <= 2 ? static_cast<ConfigDetail>(detail) : ConfigDetail::Medium;
        const int music = p->getInt("config_music", 0);
        Globals::config_music = music >= 0 && music < Utils::NUMBER_MUSIC_FILES ? music : 0;
        // Read here and not only by the main view's sound switch: the menu plays its music
        // before that switch has ever started.
        Globals::soundEnabled = p->getInt("SoundEnabled", 1) != 0;
    }
}

// Runs once, from the first Update. The flag is set before loading, so a failed load is not tried
// again on the next frame, and the main menu opens whether or not the load succeeded.
void UniverseManager::firstFrame() {
    initialized = true;
    loaded = Universe::LoadUniverse(gameObject());
    SpaceCamera* camera = Universe::spaceCameraComponent;
    if (loaded && camera) {
        // 45° above the plane: negative altitudes lift the camera.
        camera->setOrientation(-0.7853982f, 0.0f);
        SpaceObject* body = nullptr;
        // Only the system index is checked here; the star, planet and satellite indices go to
        // getObject, whose result may be null and is tested below.
        if (initialSolarSystemIndex >= 0 &&
            initialSolarSystemIndex < static_cast<short>(Universe::solarSystems.size()))
            body = Universe::solarSystems[initialSolarSystemIndex].getObject(
                initialStarIndex, initialPlanetIndex, initialSatelliteIndex);
        if (body) {
            // The first view shows the start body from its lit side, so the body and its star
            // are placed for today's date first.
            for (SpaceObject* b : {body->parentStar, body->parentSpaceObject, body})
                if (b) b->updatePosition(Universe::view());
            // Replaces the 45° set above; that angle stays when no day side can be worked out.
            if (const auto day = SpaceCamera::daySideAngles(*body))
                camera->setOrientation(day->x, day->y);
            camera->init(&body->gameObject(),
                         body->radius * Globals::Scale * SpaceCamera::MIN_DISTANCE_RADIUS);
        }
    }
    Globals::mainScreenView = true;
    if (loaded && Universe::mainMenuCameraComponent)
        Universe::mainMenuCameraComponent->LoadRandomObject();
    // Has to come last: it clears mainScreenView, which was set to true above, and deactivates
    // this object.
    EnterMainMenuScreen();
}

// The late link failure is collected ahead of the loaded test, so it is reported even when no
// universe could be loaded.
void UniverseManager::Update() {
    if (!initialized) firstFrame();
    // A link's opener may fail a moment after it started (no browser on this machine).
    if (scene() && services().urlOpener)
        if (auto failure = services().urlOpener->takeLateFailure()) Globals::postMessage(*failure);
    if (!loaded) return;

    // Positions are updated before the relativistic step, which also turns the universe and reads
    // the camera's placement.
    Universe::UpdatePositions();
    if (Universe::observableUniverse)
        Universe::observableUniverse->transform().setLocalScale(glm::vec3(Globals::Scale));
    updateRelativisticSpace();
}

// Both directions must have unit length for the dot product to be a cosine. Example outside the
// cockpit: a camera at (0, 0, 10) looks along (0, 0, -1), so a flight along (0, 0, -1) gives 1 and
// the opposite flight gives -1.
float UniverseManager::viewCosine(bool cockpit, glm::vec3 cameraForward,
                                  glm::vec3 cameraLocalPosition, glm::vec3 flightDirection) {
    if (cockpit) return glm::dot(cameraForward, flightDirection);
    // The orbiting camera looks towards the origin of its parent frame.
    const float distance = glm::length(cameraLocalPosition);
    // Dividing by a distance near zero would give a meaningless direction; the zero vector makes
    // the result 0 instead.
    const glm::vec3 unit = distance > 1e-5f ? cameraLocalPosition / distance : glm::vec3(0.0f);
    return glm::dot(flightDirection, -unit);
}

void UniverseManager::updateRelativisticSpace() {
    GameObject* space = Universe::relativisticSpace;
    // Uses the same threshold as the time stretch in TimeManager::Update, so both effects start
    // together. The negated test also sends a NaN factor this way, where scale and tint return to
    // neutral.
    if (!(Globals::lorentzFactor > Constants::lorentzFactorThreshold)) {
        if (space) space->transform().setLocalScale(glm::vec3(1.0f));
        Globals::backgroundDopplerColor = glm::vec4(1.0f);
        return;
    }
    const glm::vec3 direction = Globals::spaceshipDirection;
    // A zero direction keeps the previous rotation, because normalising it would yield NaN.
    if (space) {
        // Space is compressed along the direction of travel: local Y points along it.
        if (glm::length(direction) > 0.0f)
            space->transform().setLocalRotation(
                glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(direction)));
        // lengthContraction is the share of length removed, not the share left: 0.4 scales local Y
        // to 0.6.
        space->transform().setLocalScale(glm::vec3(1.0f, 1.0f - Globals::lengthContraction, 1.0f));
    }
    // The identity rotation; glm takes w first.
    if (Universe::observableUniverse)
        Universe::observableUniverse->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Without a main camera the cosine stays 0, as if looking at right angles to the flight.
    float cosAngle = 0.0f;
    if (GameObject* camera = Universe::mainCamera)
        cosAngle = viewCosine(Globals::cockpitMode, camera->transform().forward(),
                              camera->transform().localPosition(), direction);
    const float d = static_cast<float>(
        Utils::dopplerFactor(Globals::lorentzFactor, Globals::spaceshipSpeed, cosAngle));
    Globals::backgroundDopplerColor = Utils::getStarColor(6000.0f, d);
}

// --- Screens ---

void UniverseManager::MainScreenView(bool isMainScreenActive) {
    // Sets the flag alone and leaves panels and cameras as they are; while it is false,
    // TimeManager::Update holds the date still.
    Globals::mainScreenView = isMainScreenActive;
}

// Deactivates the manager's own object, which ExitMainMenuScreen activates again.
void UniverseManager::EnterMainMenuScreen() {
    setActiveIfPresent(Universe::mainCamera, false);
    setActiveIfPresent(Universe::mainMenuCamera, true);
    gameObject().setActive(false);
    Globals::mainScreenView = false;
}

void UniverseManager::ExitMainMenuScreen() {
    Globals::mainScreenView = true;
    setActiveIfPresent(Universe::mainMenuCamera, false);
    setActiveIfPresent(Universe::mainCamera, true);
    gameObject().setActive(true);
    // The configured track becomes the main camera's clip on each return from the menu.
    applySelectedAmbientMusic(Globals::config_music);
}

// The body is loaded before the screens are swapped. With no target the screen still opens, but
// nothing new is loaded.
void UniverseManager::EnterObjectInfoScreen() {
    if (ObjectInfoCamera* info = Universe::objectInfoCameraComponent)
        if (SpaceObject* target = cameraTarget()) info->LoadObject(target->getSurfaceInstance());
    showShowcase(InterfaceManager::objectInfoScreen, Universe::objectInfoCamera, true);
}

void UniverseManager::ExitObjectInfoScreen() {
    if (ObjectInfoCamera* info = Universe::objectInfoCameraComponent) info->ClearObject();
    showShowcase(InterfaceManager::objectInfoScreen, Universe::objectInfoCamera, false);
}

// Differs from the Earth variant below only in the load call; both share one panel and camera, and
// so one exit method.
void UniverseManager::EnterSizeComparisonScreen() {
    if (SizeComparisonCamera* c = Universe::sizeComparisonCameraComponent)
        c->LoadSystem(cameraTarget());
    showShowcase(InterfaceManager::sizeComparisonScreen, Universe::sizeComparisonCamera, true);
}

void UniverseManager::EnterSizeComparisonToEarthScreen() {
    if (SizeComparisonCamera* c = Universe::sizeComparisonCameraComponent)
        c->LoadSystemEarth(cameraTarget());
    showShowcase(InterfaceManager::sizeComparisonScreen, Universe::sizeComparisonCamera, true);
}

void UniverseManager::ExitSizeComparisonScreen() {
    if (SizeComparisonCamera* c = Universe::sizeComparisonCameraComponent) c->ClearObjects();
    showShowcase(InterfaceManager::sizeComparisonScreen, Universe::sizeComparisonCamera, false);
}

// Unlike the showcase screens, this one swaps panels only: the main camera and the universe stay
// active, while the cleared flag stops the date.
void UniverseManager::EnterSpaceshipDesignScreen() {
    setActiveIfPresent(InterfaceManager::spaceshipDesignScreen, true);
    setActiveIfPresent(InterfaceManager::mainScreen, false);
    Globals::mainScreenView = false;
    if (SpaceshipDesign* design = Universe::spaceshipDesign) design->init();
}

// Closes the details page as well, since the user may leave from either page.
void UniverseManager::ExitSpaceshipDesignScreen() {
    setActiveIfPresent(InterfaceManager::spaceshipDetailsScreen, false);
    setActiveIfPresent(InterfaceManager::spaceshipDesignScreen, false);
    setActiveIfPresent(InterfaceManager::mainScreen, true);
    MainScreenView(true);
}

// --- Time, modes and input flags ---

void UniverseManager::ChangeTimeDirection() {
    // TimeManager::Update multiplies each tick increment by this value, so flipping its sign runs
    // the date backwards at the same pace.
    Globals::timeDirection = -Globals::timeDirection;
}

// Starting leaves the time scale as it is; only stopping changes it.
void UniverseManager::SetTimeFastForward(bool status) {
    Globals::fastforward = status;
    if (!status) Globals::timeScale = 1;
}

void UniverseManager::switchCinematicModeStatus() {
    // Steps 0, 1, 2 and back to 0, so a fourth mode would need a new modulus.
    const int next = (static_cast<int>(Globals::cinematicModeStatus) + 1) % 3;
    Globals::cinematicModeStatus = static_cast<CinematicModeStatus>(next);
}

void UniverseManager::buttonPressed() {
    Globals::pressingButton = true;
}
void UniverseManager::buttonReleased() {
    Globals::pressingButton = false;
}
void UniverseManager::launchWindowSelect() {
    Globals::selectLaunchWindow = true;
}
void UniverseManager::launchWindowExit() {
    Globals::selectLaunchWindow = false;
}

// --- Sound, screenshots, links, quitting ---

void UniverseManager::applySelectedAmbientMusic(int musicIndex) {
    // Being static, it has no scene of its own and reaches the clip library through the main
    // camera's scene.
    GameObject* camera = Universe::mainCamera;
    if (!camera || !camera->scene()) return;
    AudioLibrary* clips = camera->scene()->services().audioClips;
    if (!clips) return;
    AudioSource* source = camera->getComponent<AudioSource>();
    if (!source) return;
    source->setClip(*clips, Utils::getMusicFile(musicIndex));
}

void UniverseManager::enableSound() {
    // Tested before anything changes, so a machine without sound output keeps its stored
    // preference.
    if (scene() && services().audio && services().audio->silent()) {
        Globals::postMessage(NoSoundDeviceMessage);
        return;
    }
    // Set before saving: if the store refuses, sound is still on for this run and the user is told
    // why it will not be remembered.
    Globals::soundEnabled = true;
    if (scene() && services().preferences)
        if (auto problem = services().preferences->setInt("SoundEnabled", 1))
            Globals::postMessage("Settings not saved: " + PreferenceStore::shortReason(*problem));
}

void UniverseManager::disableSound() {
    Globals::soundEnabled = false;
    if (scene() && services().preferences)
        if (auto problem = services().preferences->setInt("SoundEnabled", 0))
            Globals::postMessage("Settings not saved: " + PreferenceStore::shortReason(*problem));
}

// A tick is 100 ns, so the division leaves tenths of a second: 638000000012345678 becomes
// 638000000012.
std::string UniverseManager::screenshotFileName(int64_t localTicks) {
    return "Screenshot_" + std::to_string(localTicks / 1'000'000) + ".png";
}

void UniverseManager::takeScreenshot() {
    if (!scene()) return;
    const Services& s = services();
    const int64_t now = s.clock ? s.clock->nowTicks() : 0;
    const DateTime local = DateTime(now, DateTime::Kind::Utc).toLocalTime();
    const std::string folder = s.folders ? s.folders->persistentFolder.string() : std::string();
    // Without data folders the path is the bare file name. A second request before the capture
    // replaces the first.
    pendingScreenshot =
        (s.folders ? (s.folders->persistentFolder / screenshotFileName(local.ticks())).string()
                   : screenshotFileName(local.ticks()));
    Globals::postMessage("Screenshot stored: " + folder);
}

void UniverseManager::OpenURL(const std::string& url) {
    if (!scene() || !services().urlOpener) return;
    UrlOpener& opener = *services().urlOpener;
    // Covers failures known at once; those that show up later are picked up by Update.
    if (!opener.open(url)) Globals::postMessage(opener.lastError());
}

void UniverseManager::OpenWikipedia() {
    if (SpaceObject* target = cameraTarget(); target && !target->infoUrl.empty())
        OpenURL(target->infoUrl);
}

void UniverseManager::OpenNasaInfo() {
    if (SpaceObject* target = cameraTarget(); target && !target->infoUrlNasa.empty())
        OpenURL(target->infoUrlNasa);
}

void UniverseManager::ExitProgram() {
    // Nothing stops here: the current frame still runs to its end.
    exitRequested = true;
}
