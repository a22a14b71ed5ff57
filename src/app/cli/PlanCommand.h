#pragma once
// `astrolabe plan`: a mission plan from the command line, made by the same operations, in
// the same order, as the mission design screen, and printed with the screen record's names.

#include "platform/runtime/DateTime.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>

class GameObject;
class Resources;
class SpaceCamera;

class PlanCommand {
public:
    /// The command's choices as typed; absent ones keep the planner's defaults.
    struct Options {
        std::string from;                        ///< origin planet or moon, by name
        std::string to;                          ///< destination body or star system, by name
        std::optional<std::string> ship;         ///< display or enum name; default Space Shuttle
        std::optional<std::string> mission;      ///< "orbit" or "landing"; default orbit
        std::optional<std::string> date;         ///< ISO 8601; default now
        std::optional<std::string> altitude;     ///< metres above the destination
        std::optional<std::string> inclination;  ///< degrees, launch to orbit only
        std::optional<std::string> deltaV;       ///< m/s budget; default the ship's own
        bool json = false;
    };

    /// Exit statuses of run().
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;  ///< the catalogue cannot be loaded
    static constexpr int ExitUsage = 2;  ///< an unknown body or ship, or a value that is no number

    /// The published plan as one object: the screen record's fields (dates as ISO 8601 UTC),
    /// "destinationKind", "launchDisabled" (the reason, or null when the plan can be flown) and
    /// "notes" (what the planner changed in the request, one sentence each). None with a
    /// status and a message naming the bad argument.
    static std::optional<nlohmann::json> compute(const Resources& resources, const Options& options,
                                                 int* status, std::string* error);

    /// The universe a plan is made in: the catalogue loaded into a scene of its own, with the
    /// shared registries filled while the session lives and emptied (the clock and the scale
    /// restored) when it ends. `astrolabe fly` keeps it to fly the plan in.
    class PlanSession {
    public:
        PlanSession();
        ~PlanSession();
        PlanSession(const PlanSession&) = delete;
        PlanSession& operator=(const PlanSession&) = delete;
        Scene scene;
        GameObject* root = nullptr;      ///< the universe root, once loaded
        SpaceCamera* camera = nullptr;   ///< aimed at the origin by compute()

    private:
        float scale_;
        DateTime date_;
        int64_t timeMs_;
    };

    /// As compute(), in a session the caller keeps (one plan per session).
    static std::optional<nlohmann::json> compute(PlanSession& session, const Resources& resources,
                                                 const Options& options, int* status,
                                                 std::string* error);

    /// The same plan made in the universe already loaded (the screenshot's, the program's own):
    /// the design steps run on the shared records, the camera (when given) is aimed at the
    /// origin first, as the design screen is opened from the body in view.
    static std::optional<nlohmann::json> designInLoadedUniverse(const Options& options,
                                                                SpaceCamera* camera, int* status,
                                                                std::string* error);

    /// The subcommand: computes and prints a table, or the object with --json.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    /// The table printed without --json.
    static std::string toText(const nlohmann::json& plan);
};
