/*
 * Builds a grid of transfers between two bodies that share a parent. A request is checked first,
 * each body is then placed once per date of its axis, and worker threads solve the cells row by
 * row. When they have finished, a single pass records the cells with the least C3 and the least
 * total delta-v, and the pick methods turn a cell index back into dates and costs. Suggesting a
 * window and costing one pair of dates use the same placement helpers but need no grid.
 */
#include "SpaceshipDesign/PorkchopChart.h"

#include "Constants.h"
#include "SpaceObjects/KeplerOrbit.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double SecondsPerDay = 86400;
// The size check in compute repeats this figure in its message as text, so the two have to change
// together.
constexpr int MaxGridSide = 2000;

struct BodyState {
    glm::dvec3 position{0.0}, velocity{0.0};
};

// Relative to the parent, from the body's own elements (precession included) and the exact
// Kepler solution, as the simulation places it.
BodyState stateAt(const SpaceObject& body, DateTime date) {
    // The elements and the true anomaly must be taken at the same instant, because the elements
    // themselves drift with the date.
    const Milliseconds time = Milliseconds::of(date);
    const KeplerOrbit orbit = body.orbitAt(time);
    const double nu = body.calculateTrueAnomaly(time);
    return {orbit.position(nu), orbit.velocity(nu)};
}

// The body's own parameter, for the escape from or capture at that body. The parameter of the
// focus, which governs the flight between them, comes from gravitationalParameter() instead.
double gm(const SpaceObject& body) {
    return static_cast<double>(Constants::G) * static_cast<double>(body.mass);
}

// The dates a + (b − a)·k/(n − 1), k = 0 … n − 1, to whole ticks.
DateTime between(DateTime a, DateTime b, int k, int n) {
    // With n = 5 over a 10-day range the dates fall 2.5 days apart. An n of 1 would divide by
    // zero, which is why compute asks for at least two dates on each axis.
    const double span = static_cast<double>(b.ticks() - a.ticks());
    return DateTime(a.ticks() + static_cast<int64_t>(std::llround(span * k / (n - 1))), a.kind());
}

std::optional<DateTime> plusDays(DateTime date, double days) {
    const double ticks = days * static_cast<double>(DateTime::TicksPerDay);
    // Keeps llround inside the 64-bit range, which ends near 9.2e18, and turns away NaN and
    // infinite day counts before the conversion.
    if (!std::isfinite(ticks) || std::abs(ticks) > 3e18) return std::nullopt;
    return date.tryAddTicks(static_cast<int64_t>(std::llround(ticks)));
}

// Every body of the registry is a component of its scene object.
const std::string& nameOf(const SpaceObject& body) { return body.gameObject().name; }

// Brings an angle into (−π, π]. fmod leaves a value between −2π and 2π, so one correction is
// enough: 3.5π becomes 1.5π and then −0.5π.
double wrap(double angle) {
    angle = std::fmod(angle, 2 * Pi);
    if (angle > Pi) angle -= 2 * Pi;
    if (angle <= -Pi) angle += 2 * Pi;
    return angle;
}

}  // namespace

// The checks run in a fixed order: the loop turns away a body without a parent, so the last test
// can read both parents' names.
std::string PorkchopChart::pairProblem(const SpaceObject& origin, const SpaceObject& destination) {
    if (&origin == &destination) return nameOf(origin) + " is both the origin and the destination";
    for (const SpaceObject* body : {&origin, &destination})
        if (body->semimajorAxis <= 0 || body->translationPeriod <= 0 ||
            body->parentSpaceObject == nullptr || !(body->gravitationalParameter() > 0))
            return nameOf(*body) + " does not orbit anything";
    if (origin.parentSpaceObject != destination.parentSpaceObject)
        return nameOf(origin) + " and " + nameOf(destination) +
               " do not orbit the same body (" + nameOf(*origin.parentSpaceObject) + " and " +
               nameOf(*destination.parentSpaceObject) + ")";
    return "";
}

// Walks day by day through one synodic period and keeps the day on which the destination's lead
// over the origin is closest to the one a Hohmann flight needs. The dates and flight times are
// then spread around that day.
std::optional<PorkchopRequest> PorkchopChart::nextWindow(const SpaceObject& origin,
                                                         const SpaceObject& destination,
                                                         DateTime after) {
    if (!pairProblem(origin, destination).empty()) return std::nullopt;
    const double p1 = origin.translationPeriod, p2 = destination.translationPeriod;
    if (p1 == p2) return std::nullopt;  // the two never change places: no window recurs
    // Time for the two bodies to return to the same relative position. Periods are in days: 365.25
    // and 687 give about 780 days. Equal periods would make this infinite, hence the test above.
    const double synodicDays = 1 / std::abs(1 / p1 - 1 / p2);
    const double mu = origin.gravitationalParameter();
    // The Hohmann ellipse touches both orbits, so its semi-major axis is the mean of theirs, and
    // the flight lasts half of its period. The orbits are treated as circles here.
    const double a = (origin.semimajorAxis + destination.semimajorAxis) / 2;
    const double hohmannSeconds = Pi * std::sqrt(a * a * a / mu);
    // Leave when the destination leads by the angle it covers during the Hohmann flight
    // short of half a turn, so that it meets the spacecraft on the far side.
    const double lead = Pi - 2 * Pi * hohmannSeconds / (p2 * SecondsPerDay);
    // A wrapped angle is at most π in size, so a starting miss of 10 lets the first finite result
    // take its place.
    double bestDay = 0, bestMiss = 10;
    for (int day = 0; day <= static_cast<int>(std::ceil(synodicDays)); ++day) {
        const auto date = plusDays(after, day);
        // Past the calendar's end the search stops and keeps the best day found so far.
        if (!date) break;
        const BodyState o = stateAt(origin, *date), d = stateAt(destination, *date);
        const glm::dvec3 axis = glm::normalize(glm::cross(o.position, o.velocity));
        // Signed angle from origin to destination about the normal of the origin's orbit, positive
        // in its direction of motion. A destination a quarter turn ahead in the same plane gives
        // π/2.
        const double angle = std::atan2(glm::dot(glm::cross(o.position, d.position), axis),
                                        glm::dot(o.position, d.position));
        // Wrapping the difference makes 3.1 and −3.1 about 0.08 apart rather than 6.2.
        const double miss = std::abs(wrap(angle - lead));
        if (miss < bestMiss) {
            bestMiss = miss;
            bestDay = day;
        }
    }
    // The window reaches an eighth of the synodic period to each side of the best day and is cut
    // at the starting date. With 780 days and a best day of 50, it runs from day 0 to day 147.5.
    const double halfSpan = synodicDays / 8;
    const auto from = plusDays(after, std::max(0.0, bestDay - halfSpan));
    const auto to = plusDays(after, bestDay + halfSpan);
    if (!from || !to) return std::nullopt;
    PorkchopRequest r;
    r.origin = &origin;
    r.destination = &destination;
    r.departFrom = *from;
    r.departTo = *to;
    // Whole days: a Hohmann flight of 260 days gives limits of 130 and 390.
    r.minFlightDays = std::round(0.5 * hohmannSeconds / SecondsPerDay);
    r.maxFlightDays = std::round(1.5 * hohmannSeconds / SecondsPerDay);
    return r;
}

// Follows the same steps as one cell of compute, but places both bodies for this pair alone and
// does not apply the flight time limits.
std::optional<TransferCost> PorkchopChart::transferAt(const PorkchopRequest& request,
                                                      DateTime departure, DateTime arrival) {
    if (!request.origin || !request.destination ||
        !pairProblem(*request.origin, *request.destination).empty())
        return std::nullopt;
    const BodyState from = stateAt(*request.origin, departure);
    const BodyState to = stateAt(*request.destination, arrival);
    const double seconds = static_cast<double>(arrival.ticks() - departure.ticks()) /
                           static_cast<double>(DateTime::TicksPerSecond);
    // The last argument is the normal of the origin's orbit, which tells the solver which way
    // round counts as prograde.
    const auto s = LambertSolver::solve(from.position, to.position, seconds,
                                        request.origin->gravitationalParameter(),
                                        glm::cross(from.position, from.velocity));
    if (!s) return std::nullopt;
    const TransferCost cost =
        LambertSolver::cost(*s, from.velocity, to.velocity, gm(*request.origin),
                            request.parkingRadius, gm(*request.destination), request.captureRadius);
    // A NaN or infinity in one term carries into the sum, so a single test covers all three.
    if (!std::isfinite(cost.c3_km2s2 + cost.arrivalExcess + cost.totalDeltaV)) return std::nullopt;
    return cost;
}

std::optional<PorkchopChart> PorkchopChart::compute(const PorkchopRequest& request,
                                                    std::string* error) {
    // Lets each check below report and leave in one statement; a caller that passes no error
    // pointer just gets an empty result.
    const auto fail = [error](const std::string& message) -> std::optional<PorkchopChart> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (!request.origin || !request.destination) return fail("no origin or destination");
    if (const std::string why = pairProblem(*request.origin, *request.destination); !why.empty())
        return fail(why);
    if (request.departTo <= request.departFrom)
        return fail("the last departure date (" + request.departTo.toIso8601() +
                    ") is not after the first (" + request.departFrom.toIso8601() + ")");
    // Written as a negated comparison so that NaN fails too. Together with the next check it
    // leaves both limits finite.
    if (!(request.minFlightDays > 0) || !std::isfinite(request.maxFlightDays))
        return fail("the shortest flight time must be more than 0 days");
    if (!(request.maxFlightDays > request.minFlightDays))
        return fail("the longest flight time must be more than the shortest");
    if (request.departures < 2 || request.arrivals < 2 || request.departures > MaxGridSide ||
        request.arrivals > MaxGridSide)
        return fail("the grid must be 2 to 2000 cells on each side");
    // The arrival axis runs from the earliest departure plus the shortest flight to the latest
    // departure plus the longest. Departures on days 0 to 100 with flights of 50 to 150 days give
    // arrivals on days 50 to 250, so some corners of the grid lie outside the flight limits.
    const auto arrivalFrom = plusDays(request.departFrom, request.minFlightDays);
    const auto arrivalTo = plusDays(request.departTo, request.maxFlightDays);
    if (!arrivalFrom || !arrivalTo) return fail("the arrivals would fall after the latest date");

    PorkchopChart chart;
    // The request and the arrival range must be stored before departureDate and arrivalDate are
    // called below, since both read them.
    chart.request_ = request;
    chart.arrivalFrom_ = *arrivalFrom;
    chart.arrivalTo_ = *arrivalTo;
    const int n = request.departures, m = request.arrivals;
    // Cells start as NoTransfer, so a worker that finds no usable conic can simply move on.
    chart.cells_.assign(static_cast<size_t>(n) * static_cast<size_t>(m), PorkchopCell{});

    // Each body is placed once per date of its axis; the cells only combine them.
    std::vector<BodyState> leaving(static_cast<size_t>(n)), reaching(static_cast<size_t>(m));
    for (int i = 0; i < n; ++i) leaving[size_t(i)] = stateAt(*request.origin, chart.departureDate(i));
    for (int j = 0; j < m; ++j)
        reaching[size_t(j)] = stateAt(*request.destination, chart.arrivalDate(j));
    // Either body would do as the source, because pairProblem has made sure that both circle the
    // same parent.
    const double mu = request.origin->gravitationalParameter();
    const double originMu = gm(*request.origin), destinationMu = gm(*request.destination);

    // Workers claim whole rows from this counter. Each row goes to one worker, so no two threads
    // write the same cell, and everything else they share is only read. Claiming rows one at a
    // time also evens out the load, since cells outside the flight limits cost almost nothing.
    std::atomic<int> nextRow{0};
    const auto work = [&]() {
        for (int j = nextRow++; j < m; j = nextRow++) {
            const DateTime arrival = chart.arrivalDate(j);
            const BodyState& to = reaching[size_t(j)];
            for (int i = 0; i < n; ++i) {
                PorkchopCell& c = chart.cells_[size_t(j) * size_t(n) + size_t(i)];
                const double seconds =
                    static_cast<double>(arrival.ticks() - chart.departureDate(i).ticks()) /
                    static_cast<double>(DateTime::TicksPerSecond);
                const double days = seconds / SecondsPerDay;
                // The small margin keeps pairs lying exactly on a limit, such as cell (0, 0),
                // whose flight is the shortest allowed, from being lost to rounding.
                if (days < request.minFlightDays - 1e-9 || days > request.maxFlightDays + 1e-9) {
                    c.state = PorkchopCell::State::OutsideFlightTimes;
                    continue;
                }
                const BodyState& from = leaving[size_t(i)];
                const glm::dvec3 prograde = glm::cross(from.position, from.velocity);
                const auto s =
                    LambertSolver::solve(from.position, to.position, seconds, mu, prograde);
                if (!s) continue;
                const TransferCost cost =
                    LambertSolver::cost(*s, from.velocity, to.velocity, originMu,
                                        request.parkingRadius, destinationMu, request.captureRadius);
                if (!std::isfinite(cost.c3_km2s2 + cost.arrivalExcess + cost.totalDeltaV)) continue;
                c.state = PorkchopCell::State::Solved;
                c.cost = cost;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // More workers than rows would find nothing to do: 16 cores and 10 rows give 10.
    const int wanted = std::clamp(request.threads > 0 ? request.threads : static_cast<int>(cores),
                                  1, m);
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread is the first worker.
    for (int t = 1; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: the rows left are taken by those running
        }
    }
    work();
    // The helpers hold references to locals of this function, and the scan below reads their
    // cells, so all of them must end first.
    for (std::thread& t : helpers) t.join();

    for (long k = 0; k < static_cast<long>(chart.cells_.size()); ++k) {
        const PorkchopCell& c = chart.cells_[size_t(k)];
        if (c.state != PorkchopCell::State::Solved) continue;
        ++chart.solved_;
        // An index of −1 means nothing has been found yet. The strict comparison keeps the first
        // of equal cells, the one with the earlier arrival and then the earlier departure.
        if (chart.minC3_ < 0 || c.cost.c3_km2s2 < chart.cells_[size_t(chart.minC3_)].cost.c3_km2s2)
            chart.minC3_ = k;
        if (chart.minDeltaV_ < 0 ||
            c.cost.totalDeltaV < chart.cells_[size_t(chart.minDeltaV_)].cost.totalDeltaV)
            chart.minDeltaV_ = k;
    }
    return chart;
}

DateTime PorkchopChart::departureDate(int i) const {
    return between(request_.departFrom, request_.departTo, i, request_.departures);
}

DateTime PorkchopChart::arrivalDate(int j) const {
    return between(arrivalFrom_, arrivalTo_, j, request_.arrivals);
}

std::optional<PorkchopPick> PorkchopChart::pick(int i, int j) const {
    // Both indices are tested before they are merged: in a grid of 200 columns, (200, 0) would
    // otherwise pass as cell (0, 1).
    if (i < 0 || j < 0 || i >= request_.departures || j >= request_.arrivals) return std::nullopt;
    return pick(static_cast<long>(j) * request_.departures + i);
}

std::optional<PorkchopPick> PorkchopChart::pick(long index) const {
    // Also catches the −1 that minC3_ and minDeltaV_ hold when no cell is solved.
    if (index < 0 || index >= static_cast<long>(cells_.size())) return std::nullopt;
    const PorkchopCell& c = cells_[size_t(index)];
    if (c.state != PorkchopCell::State::Solved) return std::nullopt;
    PorkchopPick p;
    // Undoes the row-by-row layout: with 200 columns, index 405 is column 5 of row 2.
    p.departureIndex = static_cast<int>(index % request_.departures);
    p.arrivalIndex = static_cast<int>(index / request_.departures);
    p.departure = departureDate(p.departureIndex);
    p.arrival = arrivalDate(p.arrivalIndex);
    p.flightDays = static_cast<double>(p.arrival.ticks() - p.departure.ticks()) /
                   static_cast<double>(DateTime::TicksPerDay);
    p.cost = c.cost;
    return p;
}
