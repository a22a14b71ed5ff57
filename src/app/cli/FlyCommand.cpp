/*
 * Plans a mission, launches it and walks the simulation date forward through it, recording phases,
 * positions and messages as a JSON report. compute checks the options, obtains a Flight from
 * launch, and builds a date-sorted list of events: samples to report, probes for measuring speed
 * and extra steps so that short phases are noticed. Each event goes through Flight::step, which
 * moves the global date, the needed bodies and the fleet; the Flight's position readers are
 * meaningful only for the date last stepped to. Afterwards the speeds, phase windows and starship
 * clock are worked out, and run lets JsonReport print the result, with toText for the table.
 */
#include "app/cli/FlyCommand.h"

#include "app/cli/JsonReport.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipManager.h"
#include "Utils.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

nlohmann::json vec(const glm::dvec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

std::string nameOf(const SpaceObject* body) {
    return body ? body->gameObject().name : "";
}

/// The bodies a flight reads, each after its parents: the origin's, the destination's and
/// Earth's chains. Placing only these keeps a step cheap; every other body stays where it was.
std::vector<SpaceObject*> bodiesToPlace(const Spaceship& craft) {
    // Each chain is gathered from the body upwards and then appended in reverse, which puts
    // parents first. Ancestors shared by several chains are added once, and a null body adds
    // nothing. The star system itself is left out.
    std::vector<SpaceObject*> order;
    for (SpaceObject* leaf : {craft.originObject, craft.destinationObject, Universe::earth}) {
        std::vector<SpaceObject*> chain;
        for (SpaceObject* b = leaf; b && b->objectType != spaceObjectType::STAR_SYSTEM;
             b = b->parentSpaceObject)
            chain.push_back(b);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (std::find(order.begin(), order.end(), *it) == order.end()) order.push_back(*it);
    }
    return order;
}

// A Sample fills a report row, a Probe gives a second position near its sample for the speed, and
// a Step only advances the flight so that its phase and messages are noticed.
enum class EventKind { Sample, Probe, Step };

struct Event {
    DateTime date;
    EventKind kind;
    int index;  ///< the sample a sample or probe belongs to
};

// The parent is kept with the offset because two offsets can be compared only if both are measured
// from the same body.
struct Place {
    glm::dvec3 fromParent{0.0};
    const SpaceObject* parent = nullptr;
};

}  // namespace

// The session belongs to the flight and lives as long as it does, so the plan's camera stays
// reachable through it.
FlyCommand::Flight::Flight() : session_(std::make_unique<PlanCommand::PlanSession>()) {}

FlyCommand::Flight::~Flight() = default;

std::unique_ptr<FlyCommand::Flight> FlyCommand::Flight::launch(const Resources& resources,
                                                               const PlanCommand::Options& options,
                                                               int* status, std::string* error) {
    auto fail = [&](int code, const std::string& message) -> std::unique_ptr<Flight> {
        if (status) *status = code;
        if (error) *error = message;
        return nullptr;
    };
    // make_unique can't reach the private constructor. On any refusal below, the unique_ptr
    // destroys the flight together with its session.
    std::unique_ptr<Flight> flight(new Flight());
    // On failure compute has been given status and error directly, so there is nothing to add
    // here.
    auto plan = PlanCommand::compute(*flight->session_, resources, options, status, error);
    if (!plan) return nullptr;
    // A plan can be computed and still not be launchable; a non-null launchDisabled holds the
    // reason, which becomes the error text.
    if (!(*plan)["launchDisabled"].is_null())
        return fail(ExitUsage, (*plan)["launchDisabled"].get<std::string>());
    if (!Universe::spaceshipList) return fail(ExitFailure, "the universe has no fleet to launch into");
    // The call takes no arguments: the planning above must have run first, as the mission isn't
    // passed to it here.
    const SpaceshipManager::LaunchResult launched = SpaceshipManager::launchSpaceship();
    if (!launched) return fail(ExitUsage, launched.refusal);
    flight->plan_ = *plan;
    flight->craft_ = launched.spaceship;
    flight->bodies_ = bodiesToPlace(*launched.spaceship);
    // The user follows the spacecraft, so the messages are the ones a follower is shown.
    flight->follow(launched.spaceship->spaceshipObject);
    // Drops a message still pending from planning or launch, so messages begins with the first
    // step.
    Globals::newMessage = false;
    if (status) *status = ExitOk;
    return flight;
}

void FlyCommand::Flight::follow(SpaceObject* body) {
    SpaceCamera* camera = session_->camera;
    // With no camera or no body the current target is kept.
    if (!camera || !body) return;
    camera->target = &body->gameObject();
    camera->targetComponent = body;
}

// Order matters: the date globals come first, so whatever reads them during the step sees the new
// date, then the bodies with parents before children, then the fleet. Call it with rising dates to
// get messages in flight order.
void FlyCommand::Flight::step(DateTime date) {
    Globals::date = date;
    Globals::timeMs = date.ticks() / DateTime::TicksPerMillisecond;
    const FrameView view = Universe::view();
    for (SpaceObject* b : bodies_) b->updatePosition(view);
    if (Universe::spaceshipList) Universe::spaceshipList->updateSpaceships();
    // There is one flag and one text, so a step adds at most one message. Clearing the flag keeps
    // the same message from being collected again at the next step.
    if (Globals::newMessage) {
        messages.push_back(Globals::newMessageText);
        Globals::newMessage = false;
    }
}

const SpaceObject* FlyCommand::Flight::parent() const {
    return craft_->getParent();
}

glm::dvec3 FlyCommand::Flight::fromParent() const {
    return craft_->offsetFromParent();
}

glm::dvec3 FlyCommand::Flight::fromBarycenter() const {
    glm::dvec3 p = fromParent();
    const SpaceObject* barycentre =
        Universe::solarSystems[static_cast<size_t>(craft_->originSolarSystemIndex)].barycenter;
    // Both places come from the scene transforms, so the parent must be among the bodies step has
    // moved. They are widened to double before subtracting. If either body is missing, the offset
    // from the parent is returned unchanged.
    if (const SpaceObject* body = parent(); body && barycentre)
        p += glm::dvec3(body->transform().localPosition()) -
             glm::dvec3(barycentre->transform().localPosition());
    return p;
}

double FlyCommand::Flight::altitude() const {
    // A barycentre has no surface: the height over it is the distance from it.
    const SpaceObject* body = parent();
    const bool surface = body && body->objectType != spaceObjectType::STAR_SYSTEM;
    // With a radius of 6,371,000 m and an offset 6,771,000 m long, the altitude is 400,000 m.
    return glm::length(fromParent()) - (surface ? body->radius : 0.0);
}

std::optional<nlohmann::json> FlyCommand::compute(const Resources& resources,
                                                  const Options& options, int* status,
                                                  std::string* error) {
    auto fail = [&](int code, const std::string& message) -> std::optional<nlohmann::json> {
        if (status) *status = code;
        if (error) *error = message;
        return std::nullopt;
    };

    int samples = DefaultSamples;
    if (options.samples) {
        const std::string& text = *options.samples;
        int value = 0;
        // The whole text must be consumed, so "200x" fails because ptr stops at the x. Overflow is
        // reported through ec, and the value test refuses 0 and negative counts.
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size() || value < 1 ||
            value > MaxSamples)
            return fail(ExitUsage, "--samples: '" + text + "' is not a whole number from 1 to " +
                                       std::to_string(MaxSamples));
        samples = value;
    }
    // Parsed before the launch, so a malformed date costs no catalogue load.
    std::optional<DateTime> until;
    if (options.until) {
        until = DateTime::parseIso8601(*options.until);
        if (!until)
            return fail(ExitUsage, "--until: '" + *options.until +
                                       "' is not an ISO 8601 date such as 2027-01-01T00:00:00Z");
    }

    // craft refers into this flight, which therefore has to outlive every use of it below.
    std::unique_ptr<Flight> flight = Flight::launch(resources, options.plan, status, error);
    if (!flight) return std::nullopt;
    Spaceship& craft = flight->craft();

    const DateTime start = craft.liftOffDate;
    DateTime end;
    if (until) {
        // An arrivalDate of maxValue means there is no arrival; any earlier one ends the sampling
        // there.
        end = *until;
    } else if (craft.arrivalDate < DateTime::maxValue()) {
        end = craft.arrivalDate;
    } else {
        // A mission that never arrives is followed over its first day in its final orbit.
        const SpaceshipTrajectory& last = craft.originObject == craft.destinationObject
                                              ? craft.transitTrajectory
                                              : craft.landingTrajectory;
        // tryAddTicks gives none when the sum would leave the DateTime range, and the end then
        // falls back to the maximum.
        const auto day = last.startDate.tryAddTicks(DateTime::TicksPerDay);
        end = day ? *day : DateTime::maxValue();
    }
    // Strictly later, so the span divided among the samples below is positive.
    if (!(end > start))
        return fail(ExitUsage, "--until: " + end.toIso8601() + " is not after the lift-off on " +
                                   start.toIso8601());

    // The boundaries between phases, so a probe for the speed stays inside one phase.
    const DateTime bounds[] = {craft.liftOffDate, craft.launchDate,  craft.transitDate,
                               craft.captureDate, craft.landingDate, craft.arrivalDate};
    std::vector<Event> events;
    // Two events per sample, with the 16 spare places covering at most five phase midpoints and
    // the final step.
    events.reserve(static_cast<size_t>(samples) * 2 + 16);
    const int64_t span = end - start;
    for (int i = 0; i < samples; ++i) {
        // The first sample falls on start and the last on end: 5 samples over 100 s sit at 0, 25,
        // 50, 75 and 100 s. The product is taken in floating point because a span of 1000 years is
        // about 3.2e17 ticks, and multiplying that by 200 would overflow int64_t. A single sample
        // sits at start, which avoids dividing by zero.
        const int64_t offset =
            samples == 1 ? 0
                         : static_cast<int64_t>(static_cast<long double>(span) * i / (samples - 1));
        const DateTime t(start.ticks() + offset, DateTime::Kind::Utc);
        events.push_back({t, EventKind::Sample, i});
        // The probe looks one second ahead unless a boundary lies within that second or the date
        // would pass the maximum; then it looks one second back. A sample 0.4 s before transitDate
        // is probed backwards, while one exactly on transitDate is probed forwards, inside the new
        // phase.
        bool forward = true;
        for (const DateTime b : bounds)
            if (b > t && b - t <= DateTime::TicksPerSecond) forward = false;
        if (t.ticks() + DateTime::TicksPerSecond > DateTime::MaxTicks) forward = false;
        const DateTime probe(t.ticks() + (forward ? 1 : -1) * DateTime::TicksPerSecond,
                             DateTime::Kind::Utc);
        events.push_back({probe, EventKind::Probe, i});
    }
    // Each phase is visited inside its window, however short, so none goes unseen; and one
    // step past the end shows what follows it (the landing, for a landing mission).
    for (SpaceshipTrajectory* p :
         {&craft.liftOffTrajectory, &craft.launchTrajectory, &craft.transitTrajectory,
          &craft.captureTrajectory, &craft.landingTrajectory}) {
        // Empty windows and those wholly outside the sampled span are skipped.
        if (!(p->endDate > p->startDate) || p->startDate >= end || p->endDate <= start) continue;
        const DateTime a = std::max(p->startDate, start);
        const DateTime b = std::min(p->endDate, end);
        // The midpoint of the clipped window: for a phase from 10 to 16 with the end at 14, the
        // step is at 12. Clipping also gives an endless orbit a finite midpoint.
        events.push_back({DateTime(a.ticks() + (b - a) / 2, DateTime::Kind::Utc), EventKind::Step, -1});
    }
    if (end.ticks() < DateTime::MaxTicks)
        events.push_back({DateTime(end.ticks() + 1, DateTime::Kind::Utc), EventKind::Step, -1});
    // Time must not run backwards between steps. Events at the same date keep the order in which
    // they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.date < y.date; });

    // Indexed by sample, since a backward probe comes before its sample and, with samples closer
    // than a second, other events fall between the two.
    std::vector<Place> atSample(static_cast<size_t>(samples)), atProbe(static_cast<size_t>(samples));
    std::vector<nlohmann::json> rows(static_cast<size_t>(samples));
    std::vector<FlightPhase> seen;
    std::map<FlightPhase, std::string> parentOf;
    DateTime lastStep = start;
    const bool interstellar = craft.transitTrajectory.isLinearTrajectory();

    for (const Event& e : events) {
        flight->step(e.date);
        lastStep = e.date;
        const FlightPhase phase = craft.flightPhase;
        const SpaceObject* parent = craft.getParent();
        // Only the first sighting of a phase is recorded, along with the parent at that moment; a
        // later change of parent doesn't alter it.
        if (phase != FlightPhase::NotFlying &&
            std::find(seen.begin(), seen.end(), phase) == seen.end()) {
            seen.push_back(phase);
            parentOf[phase] = nameOf(parent);
        }
        if (e.kind == EventKind::Step) continue;
        Place place{flight->fromParent(), parent};
        if (e.kind == EventKind::Probe) {
            atProbe[static_cast<size_t>(e.index)] = place;
            continue;
        }
        atSample[static_cast<size_t>(e.index)] = place;
        const glm::dvec3 fromBarycenter = flight->fromBarycenter();
        nlohmann::json row;
        row["date"] = e.date.toIso8601();
        row["phase"] = flightPhaseName(phase);
        row["parent"] = nameOf(parent);
        row["positionFromParent"] = vec(place.fromParent);
        row["positionFromBarycenter"] = vec(fromBarycenter);
        row["altitude"] = flight->altitude();
        // Ticks are 100 ns, so 25,000,000 of them make 2.5 s.
        if (interstellar) row["onBoardElapsed"] = static_cast<double>(craft.starshipElapsedTime) / 1e7;
        rows[static_cast<size_t>(e.index)] = row;
    }
    for (int i = 0; i < samples; ++i) {
        const Place& a = atSample[static_cast<size_t>(i)];
        const Place& b = atProbe[static_cast<size_t>(i)];
        // The two places are one second apart, so the distance in metres is already the speed in
        // m/s, and length makes the probe's direction irrelevant. If the parent differs between
        // them, the speed is reported as 0.
        rows[static_cast<size_t>(i)]["speed"] =
            a.parent == b.parent ? glm::length(a.fromParent - b.fromParent) : 0.0;
    }

    // Puts the phases in the order of their enum values.
    std::sort(seen.begin(), seen.end());
    nlohmann::json phases = nlohmann::json::array();
    for (const FlightPhase p : seen) {
        // The windows come from the craft's own dates, not from the dates at which a phase was
        // first seen, so they don't depend on how dense the samples are.
        DateTime from = start, to = lastStep;
        switch (p) {
            case FlightPhase::LiftOff: from = craft.liftOffDate; to = craft.launchDate; break;
            case FlightPhase::EnterOrbit: from = craft.launchDate; to = craft.transitDate; break;
            case FlightPhase::Transit:
                from = craft.transitTrajectory.startDate;
                to = craft.transitTrajectory.endDate;
                break;
            case FlightPhase::Capture: from = craft.captureDate; to = craft.landingDate; break;
            case FlightPhase::Landing:
                from = craft.landingTrajectory.startDate;
                to = craft.landingTrajectory.endDate;
                break;
            case FlightPhase::Landed: from = craft.arrivalDate; to = lastStep; break;
            // seen never holds this value; the case only completes the switch.
            case FlightPhase::NotFlying: break;
        }
        // An endless final orbit is reported up to the last date flown.
        if (to == DateTime::maxValue() || to > lastStep) to = lastStep;
        phases.push_back({{"phase", flightPhaseName(p)},
                          {"start", from.toIso8601()},
                          {"end", to.toIso8601()},
                          {"parent", parentOf[p]}});
    }

    nlohmann::json report;
    // The report takes copies, because the flight is destroyed when this function returns.
    report["plan"] = flight->plan();
    report["phases"] = phases;
    report["samples"] = rows;
    report["messages"] = flight->messages;
    if (interstellar) {
        // Earth time stops counting at the end of the transit. With a transit from 100 s to 400 s
        // and a last step at 250 s it is 150 s; if the flight stops before the transit begins, the
        // negative difference becomes 0 below.
        const double earth = static_cast<double>(std::min(lastStep, craft.transitTrajectory.endDate) -
                                                 craft.transitTrajectory.startDate) / 1e7;
        report["starshipTime"] = {
            {"earthElapsed", std::max(0.0, earth)},
            {"onBoardElapsed", static_cast<double>(craft.starshipElapsedTime) / 1e7},
            {"spaceshipDate", craft.spaceshipDate.toIso8601()}};
    } else {
        report["starshipTime"] = nullptr;
    }
    if (status) *status = ExitOk;
    return report;
}

// Expects the object compute returns; the keys are read without checks, apart from an empty sample
// list and a null starshipTime.
std::string FlyCommand::toText(const nlohmann::json& f) {
    std::ostringstream s;
    char line[256];
    const nlohmann::json& p = f["plan"];
    s << "Mission " << p["originBody"].get<std::string>() << " -> "
      << p["destinationBody"].get<std::string>() << " (" << p["mission"].get<std::string>()
      << ") with the " << p["spaceshipName"].get<std::string>() << "\n\n";
    std::snprintf(line, sizeof line, "  %-11s %-30s %-30s %s\n", "phase", "start (UTC)",
                  "end (UTC)", "around");
    s << line;
    for (const auto& ph : f["phases"]) {
        std::snprintf(line, sizeof line, "  %-11s %-30s %-30s %s\n",
                      ph["phase"].get<std::string>().c_str(), ph["start"].get<std::string>().c_str(),
                      ph["end"].get<std::string>().c_str(), ph["parent"].get<std::string>().c_str());
        s << line;
    }
    const auto& rows = f["samples"];
    if (!rows.empty()) {
        // Only the last sample is shown in the text form; the full list is in the JSON.
        const auto& last = rows.back();
        std::snprintf(line, sizeof line,
                      "\n  %zu samples; the last on %s: %s around %s, altitude %s, speed %.1f m/s\n",
                      rows.size(), last["date"].get<std::string>().c_str(),
                      last["phase"].get<std::string>().c_str(),
                      last["parent"].get<std::string>().c_str(),
                      Utils::distanceToString(last["altitude"].get<double>()).c_str(),
                      last["speed"].get<double>());
        s << line;
    }
    if (!f["starshipTime"].is_null()) {
        const auto& st = f["starshipTime"];
        // The casts drop fractions of a second.
        s << "  on board " << Utils::timeToString(static_cast<int64_t>(st["onBoardElapsed"].get<double>()))
          << " passed while Earth counted "
          << Utils::timeToString(static_cast<int64_t>(st["earthElapsed"].get<double>())) << "\n";
    }
    for (const auto& m : f["messages"]) s << "  message: " << m.get<std::string>() << "\n";
    return s.str();
}

// compute and toText are handed over as callbacks; JsonReport::run supplies the resources, and its
// result is the exit status.
int FlyCommand::run(const Options& options, std::ostream& out, std::ostream& err) {
    return JsonReport::run(
        [&](const Resources& resources, int* status, std::string* error) {
            return compute(resources, options, status, error);
        },
        options.json, toText, out, err);
}
