// The design screen's launch-date chart as a person uses it: opened for an Earth–Mars plan,
// showing the next window with its cheapest pair and the plan's own dates, a tap on a cell
// (a touch at its pixel, as on a phone) making the plan leave and arrive then, and a plan
// without a chart saying so.

#include "MissionDesignFixture.h"

#include "SpaceObjects/SpaceObject.h"
#include "SpaceshipDesign/SpaceshipDesignLaunchChart.h"

#include <gtest/gtest.h>

namespace {

using Screen = SpaceshipDesignScreen;
using Chart = SpaceshipDesignLaunchChart;

class LaunchChartScenario : public MissionDesignFixture {
protected:
    Chart& chart() const {
        return *object("SpaceshipDesignLaunchChart")->getComponent<Chart>();
    }
    // The centre of cell (i, j) in screen pixels of the 1280 × 720 test screen, bottom-left
    // origin: the chart area spans 0.10–0.84 of the width and 0.17–0.86 of the height.
    static std::pair<int, int> pixelOf(int i, int j) {
        const double x = 0.10 + (0.84 - 0.10) * (i + 0.5) / Chart::Columns;
        const double y = 0.17 + (0.86 - 0.17) * (j + 0.5) / Chart::Rows;
        return {int(x * 1280), int(y * 720)};
    }
    void openMarsChart() {
        play("@0 widget PlanMission\n"
             "@1 widget SpaceshipDesignSpacecraftButtons\n"  // Falcon Heavy
             "@2 widget SpaceshipDesignSpacecraftButtons\n"  // Nuclear Ferry
             "@3 widget SpaceshipDesignDestinationPlanetButton\n");
        ASSERT_EQ(textOf("SpaceshipDesignDestinationPlanetButton"), "Mars");
        play("@0 widget SpaceshipDesignShowLaunchDates\n");
        ASSERT_TRUE(widgetErrors.empty()) << widgetErrors.front();
        ASSERT_TRUE(shown("SpaceshipDesignLaunchChart"));
    }
};

}  // namespace

TEST_F(LaunchChartScenario, ShowsTheNextMarsWindowWithTheCheapestPair) {
    openMarsChart();
    ASSERT_TRUE(chart().chart());
    const PorkchopChart& c = *chart().chart();
    EXPECT_EQ(c.request().destination->gameObject().name, "Mars");
    EXPECT_EQ(textOf("LaunchChartTitle"), "Launch dates: Earth to Mars");
    // From 2026-06-01 the next window is the one of late 2026.
    const auto best = c.minimumC3();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->departure.year(), 2026);
    EXPECT_GT(best->cost.c3_km2s2, 8.0);
    EXPECT_LT(best->cost.c3_km2s2, 12.0);
    EXPECT_TRUE(shown("LaunchChartLeast"));
    EXPECT_NE(textOf("LaunchChartInfo").find("Least energy (black cross): C3 "), std::string::npos);
    EXPECT_NE(textOf("LaunchChartDeparture0"), "");
    EXPECT_NE(textOf("LaunchChartLevel0"), "");
    // The ferry's own budget flies a fast, costly transfer of about 90 days: shorter than
    // the chart's flights, so its cross is hidden and the words say so.
    EXPECT_FALSE(shown("LaunchChartPlan"));
    EXPECT_NE(textOf("LaunchChartInfo").find("outside the chart"), std::string::npos)
        << textOf("LaunchChartInfo");
}

TEST_F(LaunchChartScenario, ATapOnACellMakesThePlanLeaveAndArriveThen) {
    openMarsChart();
    ASSERT_TRUE(chart().chart());
    const PorkchopChart& c = *chart().chart();
    const auto best = c.minimumC3();
    ASSERT_TRUE(best);
    const auto [x, y] = pixelOf(best->departureIndex, best->arrivalIndex);
    play("@0 tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
    EXPECT_EQ(Screen::transitDate, best->departure);
    EXPECT_EQ(Screen::captureDate, best->arrival);
    EXPECT_NEAR(Screen::transitTime, best->flightDays * 86400, 1.0);
    // The plan recomputed around the new dates, and the white cross sits on the cell.
    EXPECT_LT(Screen::liftOffDate, Screen::transitDate);
    EXPECT_TRUE(shown("LaunchChartPlan"));
    EXPECT_EQ(textOf("LaunchChartInfo").find("outside the chart"), std::string::npos);
    ASSERT_TRUE(chart().planPlace());
    EXPECT_NEAR(chart().planPlace()->first, (best->departureIndex + 0.5) / Chart::Columns, 1e-6);
    EXPECT_NEAR(chart().planPlace()->second, (best->arrivalIndex + 0.5) / Chart::Rows, 1e-6);

    // Another cell, by its name; a cell without a transfer changes nothing.
    const int i = std::min(best->departureIndex + 5, Chart::Columns - 1);
    const int j = best->arrivalIndex;
    ASSERT_EQ(c.cell(i, j).state, PorkchopCell::State::Solved);
    play("@0 widget \"LaunchChartCell " + std::to_string(i) + " " + std::to_string(j) + "\"\n");
    EXPECT_EQ(Screen::transitDate, c.departureDate(i));
    const DateTime before = Screen::transitDate;
    EXPECT_FALSE(chart().pick(0, Chart::Rows - 1));  // too long a flight: outside the chart's times
    EXPECT_EQ(Screen::transitDate, before);

    // Back on the design, the summary shows the chosen launch.
    play("@0 widget LaunchChartBack\n");
    EXPECT_FALSE(shown("SpaceshipDesignLaunchChart"));
    EXPECT_TRUE(designOpen());
    EXPECT_EQ(Screen::transitDate, before);
}

TEST_F(LaunchChartScenario, APlanWithoutTwoBodiesOfOneFocusHasNoChart) {
    play("@0 widget PlanMission\n@1 widget SpaceshipDesignShowLaunchDates\n");
    ASSERT_TRUE(shown("SpaceshipDesignLaunchChart"));
    EXPECT_FALSE(chart().chart());  // an orbit of Earth itself
    EXPECT_NE(textOf("LaunchChartInfo").find("No launch-date chart for this plan"),
              std::string::npos);
    EXPECT_FALSE(shown("LaunchChartPlan"));
}
