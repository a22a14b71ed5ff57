#pragma once
// Runs the simulator without a window for a number of frames on a stepped clock, with
// optional scripted input, and reports the state at the end.

#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class HeadlessRunner {
public:
    struct Options {
        long frames = 1;                         ///< frames to run, ≥ 1
        double dtSeconds = 1.0 / 60.0;           ///< real time between frames
        DateTime start;                          ///< real UTC time of the first frame
        std::optional<int64_t> timeScale;        ///< set after the first frame, as a user would
        std::optional<std::string> inputScript;  ///< scripted input file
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
    };

    /// Runs; none with a message when the input script cannot be read (badArguments set)
    /// or the universe cannot be built from its catalogue.
    static std::optional<Report> run(const Options& options, std::string* error,
                                     bool* badArguments = nullptr);

    static nlohmann::json toJson(const Report& report);
    static std::string toText(const Report& report);
};
