#include "app/runners/HeadlessRunner.h"

#include "Constants.h"
#include "Globals.h"
#include "SharedRecords.h"
#include "Interface/InterfaceManager.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/ScriptedInput.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

std::optional<HeadlessRunner::Report> HeadlessRunner::run(const Options& options,
                                                          std::string* error, bool* badArguments) {
    if (badArguments) *badArguments = false;
    std::optional<ScriptedInput> script;
    if (options.inputScript) {
        std::string message;
        script = ScriptedInput::load(*options.inputScript, &message);
        if (!script) {
            if (error) *error = message;
            if (badArguments) *badArguments = true;
            return std::nullopt;
        }
    }

    // A run is a function of its options and its script: whatever ran before it in this
    // process (another run, a test) leaves nothing behind in the shared records.
    SharedRecords::resetAll();

    const auto stepTicks =
        static_cast<int64_t>(std::llround(options.dtSeconds * DateTime::TicksPerSecond));
    SteppedClock clock(options.start.ticks(), stepTicks);
    InputSnapshot input;
    input.screenWidth = options.screenWidth;
    input.screenHeight = options.screenHeight;
    // Headless runs keep their settings in memory: a test run must not change the user's.
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    Random random;
    DataFolders folders = DataFolders::fromProcessEnvironment();
    // Silent, but timed on the stepped clock, so sounds start and end as they would.
    NullAudioDevice audio(&clock);
    // Nobody listens: short loops at a low rate keep entering the simulation quick.
    AudioLibrary audioClips(8000, 2.0);
    Report report;
    // Links are recorded, never opened: a scripted run must not start a browser.
    UrlOpener urlOpener([&report](const std::vector<std::string>& argv) {
        if (argv.size() > 1) report.openedUrls.push_back(argv[1]);
        return true;
    });

    Services services;
    services.clock = &clock;
    services.input = &input;
    services.preferences = &preferences;
    services.resources = &resources;
    services.random = &random;
    services.folders = &folders;
    services.audio = &audio;
    services.audioClips = &audioClips;
    services.urlOpener = &urlOpener;

    Scene scene(services);
    std::string assembleError;
    if (!SceneAssembler::assembleSimulator(scene, &assembleError)) {
        if (error) *error = assembleError;
        return std::nullopt;
    }

    UniverseManager::exitRequested = false;
    UiInput ui;
    ui.setGestureFlags(InterfaceManager::gestureFlags());
    std::string lastMessageText = Globals::newMessageText;
    const glm::vec2 screen(float(options.screenWidth), float(options.screenHeight));
    for (long frame = 0; frame < options.frames; ++frame) {
        if (frame > 0) clock.step();
        input.beginFrame();
        if (script) script->fill(static_cast<int>(frame), input);
        if (options.beforeEachFrame) options.beforeEachFrame(frame, input);
        // A tap picks the body under it through the camera's projection, which nothing draws
        // here: it is set up at the screen's size as the window sets it up.
        if (GameObject* cameraObject = Universe::mainCamera) {
            Camera* camera = cameraObject->getComponent<Camera>();
            if (!camera) camera = &cameraObject->addComponent<Camera>();
            camera->screenPixels = screen;
            Universe::mainCameraComponent = camera;
        }
        // The interface takes its presses before the components update, so a press on a
        // widget is never also a camera gesture, and an open list takes the back key.
        ui.takeBackKey(scene, input);
        ui.process(scene, input);
        auto pressWidgets = [&] {
            if (!script) return;
            for (const std::string& name : script->widgetPresses(static_cast<int>(frame))) {
                std::string why;
                if (!ui.pressWidget(scene, name, screen, &why))
                    report.widgetErrors.push_back("frame " + std::to_string(frame) + ": " + why);
            }
        };
        // The interface comes up during the first update (the universe loads and opens the
        // main menu), which would undo a press made before it: frame 0's presses come after.
        if (frame > 0) pressWidgets();
        scene.update();
        if (frame == 0 && options.enterSimulation) InterfaceBuilder::enterSimulation();
        if (frame == 0) pressWidgets();
        // Nothing is drawn here, so there is no picture to capture: say so rather than
        // leave the "stored" message standing for a file that never appears.
        if (!UniverseManager::pendingScreenshot.empty()) {
            Globals::postMessage("No screenshot can be taken in a headless run");
            UniverseManager::pendingScreenshot.clear();
        }
        // Read, not taken: the message line on the interface shows and clears it, sometimes
        // within the update that posted it, so a changed text counts as a new message too.
        if (Globals::newMessage || Globals::newMessageText != lastMessageText)
            report.message = Globals::newMessageText;
        lastMessageText = Globals::newMessageText;
        // The scale is set after the first frame, the way a user sets it on a running clock.
        if (frame == 0 && options.timeScale)
            Globals::timeScale =
                std::clamp<int64_t>(*options.timeScale, 1, Constants::MAX_TIME_SCALE);
        if (input.quitRequested || UniverseManager::exitRequested) {
            report.quitByProgram = UniverseManager::exitRequested;
            ++frame;
            report.frames = frame;
            break;
        }
        report.frames = frame + 1;
        if (options.afterEachFrame) {
            readState(report, scene, options.screenWidth, options.screenHeight);
            if (!options.afterEachFrame(report)) break;
        }
    }

    readState(report, scene, options.screenWidth, options.screenHeight);
    // The registry points into this run's scene, which ends here.
    Universe::clear();
    InterfaceManager::clearPanels();
    UniverseManager::exitRequested = false;
    UniverseManager::pendingScreenshot.clear();
    return report;
}

void HeadlessRunner::readState(Report& report, const Scene& scene, int screenWidth,
                               int screenHeight) {
    report.date = Globals::date;
    report.localDate = Globals::localDate;
    report.timeScale = Globals::timeScale;
    report.timeDirection = Globals::timeDirection;
    report.fps = Globals::fps;
    report.target.clear();
    report.targetDistance = 0;
    if (const SpaceCamera* camera = Universe::spaceCameraComponent; camera && camera->target) {
        report.target = camera->target->name;
        report.targetDistance = Universe::cameraDistanceToTarget();
    }
    report.systems = Universe::nSolarSystems;
    report.bodies = 0;
    for (const SolarSystem& system : Universe::solarSystems) {
        for (const Star& star : system.stars) {
            ++report.bodies;
            for (const Planet& planet : star.planets) report.bodies += 1 + planet.nsatellites;
        }
        for (const Planet& planet : system.planets) report.bodies += 1 + planet.nsatellites;
    }
    report.globals = globalsSnapshot();
    report.texts = visibleTexts(scene, screenWidth, screenHeight);
}

HeadlessRunner::Report HeadlessRunner::stateReport(const Scene& scene, int screenWidth,
                                                   int screenHeight) {
    Report report;
    if (Globals::newMessage) report.message = Globals::newMessageText;
    readState(report, scene, screenWidth, screenHeight);
    return report;
}

nlohmann::json HeadlessRunner::toJson(const Report& r) {
    nlohmann::json j;
    j["frames"] = r.frames;
    j["date"] = r.date.toIso8601();
    j["localDate"] =
        r.localDate == DateTime() ? nlohmann::json() : nlohmann::json(r.localDate.toIso8601());
    j["timeScale"] = r.timeScale;
    j["timeDirection"] = r.timeDirection;
    j["fps"] = r.fps;
    j["message"] = r.message;
    j["target"] = r.target.empty() ? nlohmann::json() : nlohmann::json(r.target);
    j["targetDistance"] = r.targetDistance;
    j["systems"] = r.systems;
    j["bodies"] = r.bodies;
    j["globals"] = r.globals;
    j["texts"] = r.texts;
    j["widgetErrors"] = r.widgetErrors;
    j["openedUrls"] = r.openedUrls;
    return j;
}

std::map<std::string, nlohmann::json> HeadlessRunner::globalsSnapshot() {
    std::map<std::string, nlohmann::json> g;
    g["date"] = Globals::date.toIso8601();
    g["timeScale"] = Globals::timeScale;
    g["timeDirection"] = Globals::timeDirection;
    g["timeLock"] = Globals::timeLock;
    g["fastforward"] = Globals::fastforward;
    g["mainScreenView"] = Globals::mainScreenView;
    g["pressingButton"] = Globals::pressingButton;
    g["movingSlider"] = Globals::movingSlider;
    g["movingCamera"] = Globals::movingCamera;
    g["selectLaunchWindow"] = Globals::selectLaunchWindow;
    g["cinematicModeStatus"] = static_cast<int>(Globals::cinematicModeStatus);
    g["cockpitMode"] = Globals::cockpitMode;
    g["soundEnabled"] = Globals::soundEnabled;
    g["Scale"] = Globals::Scale;
    g["FONT_SIZE"] = Globals::FONT_SIZE;
    g["lorentzFactor"] = Globals::lorentzFactor;
    g["lengthContraction"] = Globals::lengthContraction;
    g["spaceshipSpeed"] = Globals::spaceshipSpeed;
    g["engineAcceleration"] = Globals::engineAcceleration;
    g["warpState"] = static_cast<int>(Globals::warpState);
    g["selectedWarpFactor"] = Globals::selectedWarpFactor;
    g["selectedLagrangePoint"] = static_cast<int>(Globals::selectedLagrangePoint);
    g["hideSpaceships"] = Globals::hideSpaceships;
    g["directionSelection"] = Globals::directionSelection;
    g["selectSpaceshipTarget"] = Globals::selectSpaceshipTarget;
    g["backgroundDopplerColor"] = {
        Globals::backgroundDopplerColor.r, Globals::backgroundDopplerColor.g,
        Globals::backgroundDopplerColor.b, Globals::backgroundDopplerColor.a};
    g["config_satellites"] = Globals::config_satellites;
    g["config_trajectory"] = static_cast<int>(Globals::config_trajectory);
    g["config_stars"] = Globals::config_stars;
    g["config_clouds"] = Globals::config_clouds;
    g["config_galaxies"] = Globals::config_galaxies;
    g["config_constellations"] = Globals::config_constellations;
    g["config_music"] = Globals::config_music;
    g["newMessage"] = Globals::newMessage;
    g["newMessageText"] = Globals::newMessageText;
    return g;
}

std::map<std::string, std::string> HeadlessRunner::visibleTexts(const Scene& scene, int screenWidth,
                                                                int screenHeight) {
    std::map<std::string, std::string> texts;
    for (const UiTree::Node& node :
         UiTree::collect(scene, glm::vec2(float(screenWidth), float(screenHeight)))) {
        const UiTextLabel* label = node.object->getComponent<UiTextLabel>();
        if (!label || !label->enabled) continue;
        const Transform* parent = node.object->transform().parent();
        std::string key = node.object->name;
        // A button's caption is known by the button's name.
        if (key == "Text" && parent) key = parent->gameObject().name;
        if (texts.count(key) && parent) key = parent->gameObject().name + "/" + key;
        texts[key] = label->plainText();
    }
    return texts;
}

std::string HeadlessRunner::toText(const Report& r) {
    std::ostringstream s;
    s << "frames:         " << r.frames << "\n"
      << "date:           " << r.date.toIso8601() << "\n"
      << "time scale:     " << r.timeScale << "\n"
      << "time direction: " << (r.timeDirection < 0 ? "backwards" : "forwards") << "\n";
    if (!r.target.empty())
        s << "target:         " << r.target << " at " << r.targetDistance << " m\n";
    s << "universe:       " << r.systems << " systems, " << r.bodies << " bodies\n";
    if (!r.message.empty()) s << "message:        " << r.message << "\n";
    return s.str();
}
