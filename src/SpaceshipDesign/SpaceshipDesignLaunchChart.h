#pragma once
// The design screen's launch-date chart: the departure energy of every departure and arrival
// date of the plan's next window as a coloured grid with contour lines, the least-energy pair
// and the plan's own dates marked; a tap on a cell makes the plan leave and arrive on that
// cell's dates, and the plan recomputes.
//
// Scene contract: the component's object holds the chart area as child 0 (the cells, contour
// dots and markers are made inside it at Start) and the colour bar as child 1; textTitle,
// textInfo and the axis labels are set by whoever builds the page. The cells are named
// "LaunchChartCell I J" (I the departure column, J the arrival row from the bottom).

#include "SpaceshipDesign/PorkchopChart.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class GameObject;
class Image;
class UiTextLabel;

class SpaceshipDesignLaunchChart : public ComponentOf<SpaceshipDesignLaunchChart> {
public:
    static constexpr int Columns = 60;  ///< departure dates
    static constexpr int Rows = 40;     ///< arrival dates
    static constexpr int AxisLabels = 4;

    UiTextLabel* textTitle = nullptr;
    UiTextLabel* textInfo = nullptr;
    std::vector<UiTextLabel*> departureLabels;  ///< under the chart, left to right
    std::vector<UiTextLabel*> arrivalLabels;    ///< beside it, bottom to top
    std::vector<UiTextLabel*> levelLabels;      ///< beside the colour bar, bottom to top
    int fontSize = 12;                          ///< pixels, of the axis and level labels

    /// Makes the cells, contour dots, markers and colour-bar slices (once; Start does it when
    /// the builder has not).
    void build();
    void Start() override { build(); }
    /// Recomputes the chart when the plan's pair, capture orbit or day changed, and moves the
    /// plan's marker to its dates.
    void Update() override;

    /// The plan takes the dates of cell (i, j) when it holds a transfer; false otherwise.
    bool pick(int i, int j);
    /// The chart shown; none when the plan's pair has none.
    const std::optional<PorkchopChart>& chart() const { return chart_; }
    /// The plan's dates as fractions of the chart's axes (0–1 inside it); none without a chart.
    std::optional<std::pair<double, double>> planPlace() const;

    /// The two bodies a chart is drawn for in the current plan, with the orbits at each end:
    /// two planets of one system (a moon's planet stands for the moon), or two moons of one
    /// planet. False when the plan has no such pair.
    static bool requestForPlan(PorkchopRequest& request);

private:
    void rebuild();
    void paint();
    std::optional<PorkchopChart> chart_;
    std::string key_;
    std::vector<Image*> cells_;
    std::vector<GameObject*> dots_;
    std::vector<Image*> bar_;
    GameObject* planMarker_ = nullptr;
    GameObject* bestMarker_ = nullptr;
};
