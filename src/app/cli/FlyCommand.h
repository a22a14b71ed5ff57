#pragma once
// `astrolabe fly`: plans a mission as `astrolabe plan` does, launches it into a fresh fleet,
// steps the simulation date through the flight and reports the phases flown, evenly spaced
// samples of the spacecraft's place and the messages the user would have been shown.

#include "app/cli/PlanCommand.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>

class Resources;

class FlyCommand {
public:
    struct Options {
        PlanCommand::Options plan;         ///< the plan's choices (its --json is ignored)
        std::optional<std::string> samples;  ///< count, default 200
        std::optional<std::string> until;    ///< ISO 8601 end of the sampling
        bool json = false;
    };

    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  ///< the catalogue cannot be loaded
    /// A bad argument, or a plan the design screen would refuse (the refusal is the message).
    static constexpr int ExitUsage = 2;

    static constexpr int DefaultSamples = 200;
    static constexpr int MaxSamples = 1000000;

    /// The flight as one object: "plan" (the plan command's object), "phases" (phase, start,
    /// end, parent), "samples" (date, phase, parent, positionFromParent and
    /// positionFromBarycenter in metres in the scene frame, altitude m, speed m/s relative to
    /// the parent), "messages", and "starshipTime" (interstellar missions; else null). None
    /// with a status and a message.
    static std::optional<nlohmann::json> compute(const Resources& resources, const Options& options,
                                                 int* status, std::string* error);
    static int run(const Options& options, std::ostream& out, std::ostream& err);
    /// The table printed without --json.
    static std::string toText(const nlohmann::json& flight);
};
