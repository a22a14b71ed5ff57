// The launch-date chart on the planner's fixture universe: cells that are the transfers
// between the bodies' own ephemeris places, the same on one thread as on many, flight-time
// bounds that mark cells, a default window whose cheapest date lies inside it near the
// Hohmann energy, and the refusals of pairs and ranges that cannot make a chart.

#include "SpaceshipDesign/PlannerFixture.h"

#include "SpaceshipDesign/LambertSolver.h"
#include "SpaceshipDesign/PorkchopChart.h"

#include <glm/geometric.hpp>

namespace {

// Adds to the planner's universe one helper that builds a chart request from Home to Red, so the
// tests start from the window the chart code proposes and change only what they examine.
class PorkchopChartTest : public PlannerFixture {
protected:
    // Dates and flight-time bounds come from nextWindow at the simulated date; the grid size and
    // the two orbit radii are overwritten here. A missing window is recorded as a failure without
    // stopping, since a fatal assertion cannot be used in a function that returns a value, and
    // value_or keeps the access defined.
    PorkchopRequest request(int n = 40, int m = 40) {
        auto window = PorkchopChart::nextWindow(*home, *red, Globals::date);
        EXPECT_TRUE(window);
        PorkchopRequest r = window.value_or(PorkchopRequest{});
        r.departures = n;
        r.arrivals = m;
        // Both radii are measured in metres from the body's centre. With Home's 6.371e6 m this is
        // an orbit about 100 km up; the factor for Red's 3.39e6 m gives about 181 km.
        r.parkingRadius = 1.0156786 * home->radius;
        r.captureRadius = 1.0533 * red->radius;
        return r;
    }
};

}  // namespace

// Recomputes the chart's cheapest cell by hand, from the bodies' positions and velocities through
// the solver to the cost, so an error in how the chart samples dates or passes radii shows up as a
// difference.
TEST_F(PorkchopChartTest, CellsAreTransfersBetweenTheBodiesEphemerisPlaces) {
    PorkchopRequest r = request();
    std::string error;
    const auto chart = PorkchopChart::compute(r, &error);
    ASSERT_TRUE(chart) << error;
    const auto best = chart->minimumC3();
    ASSERT_TRUE(best);
    // The same pair from the bodies' published places and orbit velocities.
    const auto velocity = [](const SpaceObject& body, DateTime date) {
        // The orbit and the true anomaly must be taken at the same instant, otherwise the velocity
        // would belong to another point of the path.
        const Milliseconds t = Milliseconds::of(date);
        return body.orbitAt(t).velocity(body.calculateTrueAnomaly(t));
    };
    const glm::dvec3 r1 = home->calculatePosition(best->departure);
    const glm::dvec3 r2 = red->calculatePosition(best->arrival);
    const glm::dvec3 v1 = velocity(*home, best->departure);
    // The cross product of Home's position and velocity points along its orbital angular momentum,
    // so the transfer goes round in the same sense as Home does. The gravitational parameter here
    // is that of the body being orbited, whereas gm() below is each planet's own.
    const auto s = LambertSolver::solve(r1, r2, best->flightDays * 86400,
                                        home->gravitationalParameter(), glm::cross(r1, v1));
    ASSERT_TRUE(s);
    const TransferCost c = LambertSolver::cost(*s, v1, velocity(*red, best->arrival), gm(*home),
                                               r.parkingRadius, gm(*red), r.captureRadius);
    // C3 is compared relatively, to one part in a million, and the total delta-v absolutely, to 1
    // mm/s.
    EXPECT_NEAR(c.c3_km2s2, best->cost.c3_km2s2, 1e-6 * best->cost.c3_km2s2);
    EXPECT_NEAR(c.totalDeltaV, best->cost.totalDeltaV, 1e-3);

    // The cheapest date lies inside the default window, near the Hohmann transfer's energy.
    EXPECT_GT(best->departureIndex, 0);
    // Together with the check above, this rejects a minimum in the first or last column, where a
    // still cheaper date could lie just beyond the window.
    EXPECT_LT(best->departureIndex, r.departures - 1);
    const double mu = home->gravitationalParameter();
    const double a1 = home->semimajorAxis, a2 = red->semimajorAxis;
    // The excess speed of a transfer between circular, coplanar orbits. With a1 = 1.496e11 and a2
    // = 2.279e11 the square root is about 1.099, so the excess is nearly 10 % of the circular
    // speed at a1.
    const double hohmannExcess = std::sqrt(mu / a1) * (std::sqrt(2 * a2 / (a1 + a2)) - 1);
    const double hohmannC3 = hohmannExcess * hohmannExcess * 1e-6;
    // The band is wide because the fixture's orbits are eccentric and Red's is inclined by 1.85
    // degrees, so the real minimum need not equal the ideal figure.
    EXPECT_GT(best->cost.c3_km2s2, 0.5 * hohmannC3);
    EXPECT_LT(best->cost.c3_km2s2, 1.5 * hohmannC3);
}

// The 31 by 29 grid divides evenly by 7 in neither direction, so the work cannot be split into
// equal blocks of whole rows or columns.
TEST_F(PorkchopChartTest, OneThreadAndManyGiveTheSameChart) {
    PorkchopRequest r = request(31, 29);
    r.threads = 1;
    const auto one = PorkchopChart::compute(r, nullptr);
    r.threads = 7;
    const auto many = PorkchopChart::compute(r, nullptr);
    ASSERT_TRUE(one && many);
    for (int j = 0; j < r.arrivals; ++j)
        for (int i = 0; i < r.departures; ++i) {
            const PorkchopCell &a = one->cell(i, j), &b = many->cell(i, j);
            ASSERT_EQ(a.state, b.state);
            // Costs are compared exactly, in unsolved cells too. A NaN would fail here even if
            // both charts held it, because NaN never equals itself.
            ASSERT_EQ(a.cost.c3_km2s2, b.cost.c3_km2s2);
            ASSERT_EQ(a.cost.totalDeltaV, b.cost.totalDeltaV);
        }
    EXPECT_EQ(one->solvedCells(), many->solvedCells());
}

TEST_F(PorkchopChartTest, FlightTimeBoundsMarkTheCellsOutsideThem) {
    const PorkchopRequest r = request(25, 25);
    const auto chart = PorkchopChart::compute(r, nullptr);
    ASSERT_TRUE(chart);
    // Both ends of the range are sampled, and the last column must land on departTo to the tick.
    EXPECT_EQ(chart->departureDate(0), r.departFrom);
    EXPECT_EQ(chart->departureDate(r.departures - 1), r.departTo);
    int outside = 0;
    for (int j = 0; j < r.arrivals; ++j)
        for (int i = 0; i < r.departures; ++i) {
            // The ticks are subtracted as integers before the conversion to double, which keeps
            // the full precision of the difference.
            const double days = static_cast<double>(chart->arrivalDate(j).ticks() -
                                                    chart->departureDate(i).ticks()) /
                                DateTime::TicksPerDay;
            // The margin of 1e-6 days, under a tenth of a second, keeps rounding from misjudging a
            // cell that sits on a bound.
            const bool within = days >= r.minFlightDays - 1e-6 && days <= r.maxFlightDays + 1e-6;
            const PorkchopCell& c = chart->cell(i, j);
            // Checked in both directions: each cell outside the bounds carries the mark, and no
            // cell inside them does.
            EXPECT_EQ(c.state == PorkchopCell::State::OutsideFlightTimes, !within) << days;
            if (!within) ++outside;
            if (c.state == PorkchopCell::State::Solved) {
                // One check covers both numbers, since a sum with a NaN or an infinity in it is
                // not finite.
                EXPECT_TRUE(std::isfinite(c.cost.c3_km2s2 + c.cost.totalDeltaV));
                EXPECT_GT(c.cost.totalDeltaV, 0);
            }
        }
    // Without these two counts the loop could pass on a chart that had no marked cells or no
    // solved ones.
    EXPECT_GT(outside, 0);
    EXPECT_GT(chart->solvedCells(), 0);
}

TEST_F(PorkchopChartTest, RefusesPairsAndRangesThatMakeNoChart) {
    // Matching a phrase rather than the whole message leaves the body names and wording around it
    // free to change.
    EXPECT_NE(PorkchopChart::pairProblem(*home, *luna).find("do not orbit the same body"),
              std::string::npos);
    EXPECT_NE(PorkchopChart::pairProblem(*home, *home).find("both the origin and the destination"),
              std::string::npos);
    EXPECT_EQ(PorkchopChart::pairProblem(*luna, *rock), "");  // two moons of one planet
    EXPECT_FALSE(PorkchopChart::nextWindow(*home, *luna, Globals::date));

    const PorkchopRequest good = request(10, 10);
    // Each entry breaks one field of a good request and names the phrase expected in the error.
    // The lambdas capture nothing, so they convert to plain function pointers. The cell counts 1
    // and 2001 lie just outside the accepted 2 to 2000.
    const struct {
        const char* why;
        void (*spoil)(PorkchopRequest&);
    } cases[] = {
        {"is not after the first", [](PorkchopRequest& r) { r.departTo = r.departFrom; }},
        {"more than 0 days", [](PorkchopRequest& r) { r.minFlightDays = 0; }},
        {"more than the shortest", [](PorkchopRequest& r) { r.maxFlightDays = r.minFlightDays; }},
        {"2 to 2000 cells", [](PorkchopRequest& r) { r.departures = 1; }},
        {"2 to 2000 cells", [](PorkchopRequest& r) { r.arrivals = 2001; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so one spoiled field cannot cause the next refusal.
        PorkchopRequest r = good;
        c.spoil(r);
        std::string error;
        EXPECT_FALSE(PorkchopChart::compute(r, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(PorkchopChartTest, ThePlanLeavesAndArrivesOnAPickedPairOfItsOwnSelectionOnly) {
    openAt(*home, SpaceshipModelType::NuclearFerry);
    // The destination is planned before the pick is made, because a pick holds only for the
    // selection it was chosen for.
    planTo(0, 3, -1, SpaceshipDesignScreen::defaultDeltaV);
    const DateTime pick = Globals::date.addDays(150);
    const double flight = 240 * 86400.0;
    SpaceshipDesign::chooseTransit(pick, flight);
    // The pick takes effect through a new calculation: departure 150 days from now, and capture
    // 240 days after that.
    planTo(0, 3, -1, SpaceshipDesignScreen::defaultDeltaV);
    EXPECT_EQ(SpaceshipDesignScreen::transitDate, pick);
    EXPECT_EQ(SpaceshipDesignScreen::captureDate, pick.addSeconds(flight));
    EXPECT_DOUBLE_EQ(SpaceshipDesignScreen::transitTime, flight);
    // The wait in the parking orbit may move lift-off ahead of the transit, but never before the
    // simulated date.
    EXPECT_LE(SpaceshipDesignScreen::liftOffDate, pick);
    EXPECT_GE(SpaceshipDesignScreen::liftOffDate, Globals::date);

    // Another destination plans by the window rule again, and so does a pick now past.
    planTo(0, 1, -1, SpaceshipDesignScreen::defaultDeltaV);
    EXPECT_NE(SpaceshipDesignScreen::transitDate, pick);
    // An empty date and zero flight time replace the pick, so the next plan yields the window
    // rule's own date to compare with below.
    SpaceshipDesign::chooseTransit(DateTime{}, 0);
    planTo(0, 3, -1, SpaceshipDesignScreen::defaultDeltaV);
    const DateTime ruleDate = SpaceshipDesignScreen::transitDate;
    EXPECT_NE(ruleDate, pick);
    // A departure one day in the past is ignored, and the plan falls back to exactly the rule's
    // date.
    SpaceshipDesign::chooseTransit(Globals::date.addDays(-1), flight);
    planTo(0, 3, -1, SpaceshipDesignScreen::defaultDeltaV);
    EXPECT_EQ(SpaceshipDesignScreen::transitDate, ruleDate);
}
