#pragma once
// Runs the simulator without a window for a number of frames on a stepped clock, with
// optional scripted input, and reports the state at the end.

#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

struct InputSnapshot;

class HeadlessRunner {
public:
    struct Report;

    struct Options {
        long frames = 1;                         ///< frames to run, ≥ 1
        double dtSeconds = 1.0 / 60.0;           ///< real time between frames
        DateTime start;                          ///< real UTC time of the first frame
        std::optional<int64_t> timeScale;        ///< set after the first frame, as a user would
        std::optional<std::string> inputScript;  ///< scripted input file
        /// Leave the main menu for the simulation after the first frame.
        bool enterSimulation = false;
        int screenWidth = 1280;  ///< pixels, for the interface layout
        int screenHeight = 720;  ///< pixels
        /// Called after every frame with the report as it would read if the run ended there;
        /// false ends the run (a soak's check). It may take the lists it has read
        /// (widgetErrors, openedUrls) out of the report, so that a long run does not keep
        /// them. Costs the state fields' reading, the interface's texts among them, a frame.
        std::function<bool(Report&)> afterEachFrame;
        /// Called before every frame's update, after the script has given its input, to add
        /// input of its own (a pilot of a test that acts on what the interface last showed).
        std::function<void(long frame, InputSnapshot&)> beforeEachFrame;
    };

    struct Report {
        long frames = 0;
        DateTime date;
        DateTime localDate;
        int64_t timeScale = 1;
        int timeDirection = 1;
        float fps = 0;
        std::string message;        ///< the last message posted for the user, if any
        std::string target;         ///< name of the camera's target; empty when none
        double targetDistance = 0;  ///< metres from the camera to its target
        int systems = 0;            ///< star systems loaded
        int bodies = 0;             ///< stars, planets and moons loaded
        /// The main fields of the shared state at the end (Globals), by field name.
        std::map<std::string, nlohmann::json> globals;
        /// The plain text of every active text label at the end, by widget name: a button's
        /// label under the button's name; a repeated name as "Parent/Name".
        std::map<std::string, std::string> texts;
        /// Widget presses of the script that reached no widget, with the reason.
        std::vector<std::string> widgetErrors;
        /// Links the program asked to open (never opened by a headless run).
        std::vector<std::string> openedUrls;
        bool quitByProgram = false;  ///< the program's own Quit ended the run
    };

    /// Runs; none with a message when the input script cannot be read (badArguments set)
    /// or the universe cannot be built from its catalogue.
    static std::optional<Report> run(const Options& options, std::string* error,
                                     bool* badArguments = nullptr);

    /// The report's state fields for a running scene (an interactive session's, the page's
    /// state hook); frames and the script's records stay empty.
    static Report stateReport(const class Scene& scene, int screenWidth, int screenHeight);
    static nlohmann::json toJson(const Report& report);
    /// The shared-state fields the report carries.
    static std::map<std::string, nlohmann::json> globalsSnapshot();
    /// The plain texts of the active labels of a scene's interface (see Report::texts).
    static std::map<std::string, std::string> visibleTexts(const class Scene& scene,
                                                           int screenWidth, int screenHeight);
    static std::string toText(const Report& report);

private:
    static void readState(Report& report, const class Scene& scene, int screenWidth,
                          int screenHeight);
};
