#pragma once
// `astrolabe fly`: plans a mission as `astrolabe plan` does, launches it into a fresh fleet,
// steps the simulation date through the flight and reports the phases flown, evenly spaced
// samples of the spacecraft's place and the messages the user would have been shown.

#include "app/cli/PlanCommand.h"

#include "platform/runtime/DateTime.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Resources;
class SpaceObject;
class Spaceship;

class FlyCommand {
public:
    /// One planned mission launched into a fresh fleet of its own universe, followed by the
    /// camera, and moved to any date on request: what `fly` steps through, and what tests fly.
    class Flight {
    public:
        /// Plans as `astrolabe plan` does and launches the plan; none with a status and a
        /// message when the plan cannot be made or the design screen would refuse it.
        static std::unique_ptr<Flight> launch(const Resources& resources,
                                              const PlanCommand::Options& options, int* status,
                                              std::string* error);
        ~Flight();

        /// Moves the bodies the flight reads and the whole fleet to the date (UTC).
        void step(DateTime date);
        /// The camera follows this body (or spacecraft's body) from now on.
        void follow(SpaceObject* body);

        Spaceship& craft() const { return *craft_; }
        const nlohmann::json& plan() const { return plan_; }
        /// The body the spacecraft moves around now; none before launch.
        const SpaceObject* parent() const;
        /// Metres from the parent, in the scene frame.
        glm::dvec3 fromParent() const;
        /// Metres from the origin system's barycentre, in the scene frame.
        glm::dvec3 fromBarycenter() const;
        /// Metres above the parent's surface.
        double altitude() const;
        /// The messages posted so far, in order.
        std::vector<std::string> messages;

    private:
        Flight();
        std::unique_ptr<PlanCommand::PlanSession> session_;
        nlohmann::json plan_;
        Spaceship* craft_ = nullptr;
        std::vector<SpaceObject*> bodies_;
    };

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
