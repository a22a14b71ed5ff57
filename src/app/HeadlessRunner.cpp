/*
 * Builds a whole simulator scene around a stepped clock, updates it frame by frame with optional
 * scripted input, and gathers the outcome into a report that two formatters turn into JSON or
 * text. The services are local objects handed to the scene by pointer, while results are read back
 * through the statics of Globals and Universe. Those statics outlive the scene, so a finished run
 * copies what it needs first and then clears the Universe pointers before returning.
 */
#include "HeadlessRunner.h"

#include "Constants.h"
#include "Globals.h"
#include "SceneAssembler.h"
#include "SpaceCamera.h"
#include "SpaceObjects/Universe.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/NullAudioDevice.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

std::optional<HeadlessRunner::Report> HeadlessRunner::run(const Options& options,
                                                          std::string* error,
                                                          bool* badArguments) {
    // Cleared up front, so that true afterwards means the input script could not be loaded; a
    // failed scene assembly leaves it false.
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

    // Rounded once to whole ticks, so that each step is identical and frame n is updated exactly n
    // steps after the start.
    const auto stepTicks =
        static_cast<int64_t>(std::llround(options.dtSeconds * DateTime::TicksPerSecond));
    SteppedClock clock(options.start.ticks(), stepTicks);
    InputSnapshot input;
    // Headless runs keep their settings in memory: a test run must not change the user's.
    PreferenceStore preferences;
    Resources resources = Resources::defaultRoots();
    Random random;
    DataFolders folders = DataFolders::fromProcessEnvironment();
    // Silent, but timed on the stepped clock, so sounds start and end as they would.
    NullAudioDevice audio(&clock);
    AudioLibrary audioClips;

    Services services;
    services.clock = &clock;
    services.input = &input;
    services.preferences = &preferences;
    services.resources = &resources;
    services.random = &random;
    services.folders = &folders;
    services.audio = &audio;
    services.audioClips = &audioClips;

    // Declared after the services it is given pointers to, so it is destroyed before them and they
    // stay valid for its whole life.
    Scene scene(services);
    std::string assembleError;
    if (!SceneAssembler::assembleSimulator(scene, &assembleError)) {
        if (error) *error = assembleError;
        return std::nullopt;
    }

    Report report;
    for (long frame = 0; frame < options.frames; ++frame) {
        // The first frame runs at the start time itself, so three frames at a sixtieth of a second
        // span two steps, about 0.033 s.
        if (frame > 0) clock.step();
        // The order matters: the script writes into a snapshot already opened for this frame, and
        // the update then reads it.
        input.beginFrame();
        if (script) script->fill(static_cast<int>(frame), input);
        scene.update();
        // Lowering the flag makes each posted text count once; a message from a later frame
        // replaces the earlier one in the report.
        if (Globals::newMessage) {
            report.message = Globals::newMessageText;
            Globals::newMessage = false;
        }
        // The scale is set after the first frame, the way a user sets it on a running clock.
        if (frame == 0 && options.timeScale)
            Globals::timeScale =
                std::clamp<int64_t>(*options.timeScale, 1, Constants::MAX_TIME_SCALE);
        // Looked at after the update, so the frame that asks to quit still runs in full and is
        // counted: a quit at index 4 reports 5 frames.
        if (input.quitRequested) {
            ++frame;
            report.frames = frame;
            break;
        }
        report.frames = frame + 1;
    }

    report.date = Globals::date;
    report.localDate = Globals::localDate;
    report.timeScale = Globals::timeScale;
    report.timeDirection = Globals::timeDirection;
    report.fps = Globals::fps;
    // Name and distance are filled in together; without a camera or a target they stay empty and
    // 0.
    if (const SpaceCamera* camera = Universe::spaceCameraComponent; camera && camera->target) {
        report.target = camera->target->name;
        report.targetDistance = Universe::cameraDistanceToTarget();
    }
    report.systems = Universe::nSolarSystems;
    // Planets hang either under a star or directly under the system, so both lists are walked, and
    // each planet counts as itself plus its moons. One star whose two planets have 1 and 2 moons
    // gives 1 + 2 + 3 = 6.
    for (const SolarSystem& system : Universe::solarSystems) {
        for (const Star& star : system.stars) {
            ++report.bodies;
            for (const Planet& planet : star.planets) report.bodies += 1 + planet.nsatellites;
        }
        for (const Planet& planet : system.planets) report.bodies += 1 + planet.nsatellites;
    }
    // The registry points into this run's scene, which ends here.
    Universe::clear();
    // Left set, these would lead a later run in the same process to objects of this one. The reset
    // has to follow the report, which reads the camera above.
    Universe::mainCamera = nullptr;
    Universe::spaceCameraComponent = nullptr;
    Universe::universeManager = nullptr;
    Universe::timeManager = nullptr;
    Universe::random = nullptr;
    return report;
}

// Every key is always written, so readers need not test for presence: null stands for an unset
// local date or a missing target, while a missing message is an empty string.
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
    return j;
}

std::string HeadlessRunner::toText(const Report& r) {
    std::ostringstream s;
    // The stream keeps its default six significant digits, so a distance of 384400000 prints as
    // 3.844e+08; toJson carries the full number.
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
