#pragma once
// A launch-date chart: for every pair of a departure date and an arrival date on a grid, the
// prograde direct transfer between two bodies that circle the same focus, with its departure
// energy (C3), excess speeds and total delta-v from a circular parking orbit to a circular
// capture orbit. The bodies' places and velocities are the simulator's own ephemeris.
//
// Columns are departure dates (index i, left to right, earliest first), rows arrival dates
// (index j, earliest first). Each cell is independent, so the grid is computed on every core.

#include "SpaceshipDesign/LambertSolver.h"
#include "platform/runtime/DateTime.h"

#include <optional>
#include <string>
#include <vector>

class SpaceObject;

/// What the chart is asked for. Times of flight bound the cells: a pair outside them is left
/// unsolved. Radii are metres from the bodies' centres.
struct PorkchopRequest {
    const SpaceObject* origin = nullptr;
    const SpaceObject* destination = nullptr;
    DateTime departFrom{}, departTo{};
    double minFlightDays = 0, maxFlightDays = 0;
    int departures = 200;  ///< columns, 2 or more
    int arrivals = 200;    ///< rows, 2 or more
    double parkingRadius = 0;  ///< m, the circular orbit left at the origin
    double captureRadius = 0;  ///< m, the circular orbit entered at the destination
    int threads = 0;           ///< 0: one per core
};

/// One cell of the chart.
struct PorkchopCell {
    enum class State : int {
        Solved = 0,
        OutsideFlightTimes = 1,  ///< arrival too soon or too late after the departure
        NoTransfer = 2,          ///< the solver found no conic (or a non-finite one)
    };
    State state = State::NoTransfer;
    TransferCost cost;  ///< zeros unless Solved
};

/// A cell with its dates, as reported for the chart's best pair.
struct PorkchopPick {
    int departureIndex = 0, arrivalIndex = 0;
    DateTime departure{}, arrival{};
    double flightDays = 0;
    TransferCost cost;
};

class PorkchopChart {
public:
    /// The chart of a request; none, with a message naming the bad value, when the bodies do
    /// not circle the same focus (or are one body), the ranges are empty or reversed, or the
    /// grid is smaller than 2 × 2 or larger than 2000 × 2000.
    static std::optional<PorkchopChart> compute(const PorkchopRequest& request,
                                                std::string* error);

    /// The next launch window after a date: departures around the date of the Hohmann
    /// phase angle within one synodic period, flight times from half to one and a half times
    /// the Hohmann time. Only the dates and flight times of the result are set. None when the
    /// two bodies do not circle one focus.
    static std::optional<PorkchopRequest> nextWindow(const SpaceObject& origin,
                                                     const SpaceObject& destination,
                                                     DateTime after);

    /// The transfer of one pair of dates for a request's bodies and orbits (its grid and ranges
    /// are not used); none when no prograde direct transfer joins them.
    static std::optional<TransferCost> transferAt(const PorkchopRequest& request,
                                                  DateTime departure, DateTime arrival);

    /// Why two bodies cannot have a chart ("" when they can).
    static std::string pairProblem(const SpaceObject& origin, const SpaceObject& destination);

    const PorkchopRequest& request() const { return request_; }
    int departures() const { return request_.departures; }
    int arrivals() const { return request_.arrivals; }
    DateTime departureDate(int i) const;
    DateTime arrivalDate(int j) const;
    DateTime arrivalFrom() const { return arrivalFrom_; }
    DateTime arrivalTo() const { return arrivalTo_; }
    const PorkchopCell& cell(int i, int j) const {
        return cells_[static_cast<size_t>(j) * static_cast<size_t>(request_.departures) +
                      static_cast<size_t>(i)];
    }
    /// Cells that hold a transfer.
    int solvedCells() const { return solved_; }

    /// The solved cell of the least departure energy (the minimum-energy pair) and the one of
    /// the least total delta-v; none when no cell is solved.
    std::optional<PorkchopPick> minimumC3() const { return pick(minC3_); }
    std::optional<PorkchopPick> minimumDeltaV() const { return pick(minDeltaV_); }
    std::optional<PorkchopPick> pick(int i, int j) const;

private:
    std::optional<PorkchopPick> pick(long index) const;
    PorkchopRequest request_;
    DateTime arrivalFrom_{}, arrivalTo_{};
    std::vector<PorkchopCell> cells_;
    int solved_ = 0;
    long minC3_ = -1, minDeltaV_ = -1;
};
