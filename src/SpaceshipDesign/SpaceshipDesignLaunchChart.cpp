/*
 * Shows the cost of leaving and arriving on different dates as a coloured grid, departures across
 * and arrivals upwards, and turns a tap on a cell into a new plan. Update works out which chart
 * the plan needs and has it recomputed only when route, capture orbit or day changes; painting the
 * plan's marker and the text happens every frame. build() must run before the first Update, since
 * the markers it creates are used without a check. A tap hands its dates to SpaceshipDesign, and
 * the recalculated dates come back through the screen's fields.
 */
#include "SpaceshipDesign/SpaceshipDesignLaunchChart.h"

#include "Constants.h"
#include "Globals.h"
#include "Interface/OverlayLayout.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "SpaceshipDesign/PorkchopScale.h"
#include "SpaceshipDesign/SpaceshipDesign.h"
#include "SpaceshipDesign/SpaceshipDesignScreen.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using L = OverlayLayout;
using Screen = SpaceshipDesignScreen;

// The dots are made once and reused by every chart. At two a segment they cover 800 segments
// before thinning starts.
constexpr int ContourDots = 1600;
// Where the builder puts the chart area and the level labels, fractions of the page.
constexpr float AreaY0 = 0.17f, AreaY1 = 0.86f, LevelLabelX0 = 0.865f;
constexpr float DotSize = 0.006f;  // of the chart's width and height
const glm::vec4 OutsideColour{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec4 DotColour{0.05f, 0.05f, 0.08f, 0.95f};
// The info text calls the plan's cross white and the least-energy cross black, so these two
// colours and that text must change together.
const glm::vec4 PlanColour{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 BestColour{0.05f, 0.05f, 0.08f, 1.0f};

glm::vec4 toColour(const std::array<uint8_t, 4>& c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

std::string day(DateTime d) { return d.toIso8601().substr(0, 10); }

// Not clamped: a date before the range gives a negative value and one after it more than 1, which
// paint() uses to spot a plan outside the chart. The two ends must differ.
double fraction(DateTime d, DateTime from, DateTime to) {
    return static_cast<double>(d.ticks() - from.ticks()) /
           static_cast<double>(to.ticks() - from.ticks());
}

// A cross of two thin bars, centred where place() puts it.
GameObject& cross(GameObject& parent, const std::string& name, glm::vec4 colour) {
    GameObject& c = L::holder(parent, name, 0, 0, 0.04f, 0.06f);
    // The bars ignore pointer hits so that a tap on a cross still reaches the cell beneath it.
    L::shade(c, "Across", 0.0f, 0.42f, 1.0f, 0.58f, colour).getComponent<Image>()->raycastTarget =
        false;
    L::shade(c, "Down", 0.42f, 0.0f, 0.58f, 1.0f, colour).getComponent<Image>()->raycastTarget =
        false;
    return c;
}

// Moves an object's layout box (made by the layout kit) to new fractions of its parent.
void moveBox(GameObject& object, float x0, float y0, float x1, float y1) {
    if (RectTransform* r = object.getComponent<RectTransform>()) {
        r->anchorMin = {x0, y0};
        r->anchorMax = {x1, y1};
    }
}

// x and y give the centre: 0.5 with a width of 0.04 spans 0.48 to 0.52.
void place(GameObject& object, double x, double y, float w, float h) {
    moveBox(object, float(x) - w / 2, float(y) - h / 2, float(x) + w / 2, float(y) + h / 2);
}

}  // namespace

// Accepts the same kinds of route for which SpaceshipDesign::calculateLaunchDate uses a picked
// transit. If the two rules drifted apart, a tap could store dates that the plan then ignores. The
// request is left untouched when the answer is false.
bool SpaceshipDesignLaunchChart::requestForPlan(PorkchopRequest& request) {
    using D = SpaceshipDesign;
    if (D::destinationSolarSystemIndex != D::originSolarSystemIndex || D::originSolarSystemIndex < 0 ||
        D::originSolarSystemIndex >= static_cast<short>(Universe::solarSystems.size()))
        return false;
    SolarSystem& system = Universe::solarSystems[static_cast<size_t>(D::originSolarSystemIndex)];
    const SpaceObject* from = nullptr;
    const SpaceObject* to = nullptr;
    bool capturedAtDestination = false;
    if (D::destinationPlanetIndex >= 0 && D::destinationPlanetIndex != D::originPlanetIndex) {
        // Between planets the chart is for the planets themselves, even when the flight starts or
        // ends at a moon, so satellite -1 is asked for.
        from = system.getObject(D::originPlanetIndex, -1);
        to = system.getObject(D::destinationPlanetIndex, -1);
        capturedAtDestination = D::destinationSatelliteIndex < 0;
    } else if (D::destinationPlanetIndex == D::originPlanetIndex && D::originSatelliteIndex >= 0 &&
               D::destinationSatelliteIndex >= 0 &&
               D::originSatelliteIndex != D::destinationSatelliteIndex) {
        from = system.getObject(D::originPlanetIndex, D::originSatelliteIndex);
        to = system.getObject(D::destinationPlanetIndex, D::destinationSatelliteIndex);
        capturedAtDestination = true;
    }
    // An empty text from pairProblem means that the pair can be charted.
    if (!from || !to || !PorkchopChart::pairProblem(*from, *to).empty()) return false;
    request.origin = from;
    request.destination = to;
    request.parkingRadius = static_cast<double>(Constants::launchOrbitRadius) * from->radius;
    // The plan's own orbit at its destination; a moon beyond the planet is reached from the
    // planet's lowest orbit.
    request.captureRadius =
        to->radius + (capturedAtDestination ? Screen::orbitAltitude : Utils::minOrbitAltitude(*to));
    return true;
}

void SpaceshipDesignLaunchChart::build() {
    // A second call does nothing, so cells and listeners are not doubled.
    if (!cells_.empty()) return;
    GameObject& area = *gameObject().child(0);
    cells_.reserve(size_t(Columns) * Rows);
    // Cells are stored row by row, so column i of row j is at j * Columns + i; rebuild() colours
    // them by that index.
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i) {
            GameObject& cell = L::holder(area, "LaunchChartCell " + std::to_string(i) + " " +
                                                   std::to_string(j),
                                         float(i) / Columns, float(j) / Rows,
                                         float(i + 1) / Columns, float(j + 1) / Rows);
            cells_.push_back(&cell.addComponent<Image>(OutsideColour));
            Button& press = cell.addComponent<Button>();
            press.fingertipSized = false;
            // i and j are captured by value, so each button keeps its own cell after the loops
            // end.
            press.onClick.addListener([this, i, j] { pick(i, j); });
        }
    GameObject& dots = L::panel(area, "LaunchChartContours");
    for (int k = 0; k < ContourDots; ++k) {
        GameObject& d = L::shade(dots, "Dot", 0, 0, DotSize, DotSize * 1.5f, DotColour);
        d.getComponent<Image>()->raycastTarget = false;
        d.setActive(false);
        dots_.push_back(&d);
    }
    bestMarker_ = &cross(area, "LaunchChartLeast", BestColour);
    planMarker_ = &cross(area, "LaunchChartPlan", PlanColour);
    GameObject& bar = *gameObject().child(1);
    constexpr int Slices = 32;
    for (int k = 0; k < Slices; ++k) {
        // Slice 0 starts at the bottom edge, matching the low end of the scale in rebuild().
        GameObject& s = L::shade(bar, "Slice", 0.0f, float(k) / Slices, 1.0f, float(k + 1) / Slices);
        s.getComponent<Image>()->raycastTarget = false;
        bar_.push_back(s.getComponent<Image>());
    }
}

void SpaceshipDesignLaunchChart::Update() {
    PorkchopRequest request;
    const bool has = requestForPlan(request);
    char key[160];
    // The key holds what decides the chart: both bodies, the capture radius rounded to a whole
    // number and the day. Time passing within a day, or a new transit date on the same route, does
    // not trigger the costly rebuild.
    std::snprintf(key, sizeof key, "%p %p %.0f %lld", static_cast<const void*>(request.origin),
                  static_cast<const void*>(request.destination), request.captureRadius,
                  static_cast<long long>(Globals::date.ticks() / DateTime::TicksPerDay));
    if (!has) std::snprintf(key, sizeof key, "none");
    if (key != key_) {
        key_ = key;
        rebuild();
    }
    // Runs even with an unchanged key, because the plan's dates can move while the chart stays the
    // same.
    paint();
}

void SpaceshipDesignLaunchChart::rebuild() {
    // Dropped first, so that a route without a chart, or without a window, does not keep the
    // previous one.
    chart_.reset();
    PorkchopRequest request;
    if (requestForPlan(request)) {
        if (auto window =
                PorkchopChart::nextWindow(*request.origin, *request.destination, Globals::date)) {
            window->parkingRadius = request.parkingRadius;
            window->captureRadius = request.captureRadius;
            // The chart must have exactly as many columns and rows as there are cells, since both
            // are addressed with the same i and j.
            window->departures = Columns;
            window->arrivals = Rows;
            chart_ = PorkchopChart::compute(*window, nullptr);
        }
    }
    if (textTitle)
        textTitle->text = chart_ ? "Launch dates: " + chart_->request().origin->gameObject().name +
                                       " to " + chart_->request().destination->gameObject().name
                                 : "Launch dates";
    if (!chart_) {
        for (Image* c : cells_) c->color = OutsideColour;
        for (GameObject* d : dots_) d->setActive(false);
        for (UiTextLabel* l : departureLabels) l->text.clear();
        for (UiTextLabel* l : arrivalLabels) l->text.clear();
        for (UiTextLabel* l : levelLabels) l->text.clear();
        return;
    }
    const PorkchopChart& chart = *chart_;
    const PorkchopScale scale(chart);
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i) {
            const PorkchopCell& c = chart.cell(i, j);
            // Solved cells are coloured by their C3 and cells without a transfer get a colour of
            // their own; any other state looks like an empty chart.
            cells_[size_t(j) * Columns + size_t(i)]->color =
                c.state == PorkchopCell::State::Solved ? toColour(scale.cellColour(c.cost.c3_km2s2))
                : c.state == PorkchopCell::State::NoTransfer
                    ? toColour(PorkchopScale::noTransferColour())
                    : OutsideColour;
        }
    // Two dots a segment, thinned evenly when the lines would need more than there are.
    const std::vector<PorkchopScale::Segment> segments = scale.contours(chart);
    const size_t wanted = segments.size() * 2;
    // With 1000 segments 2000 dots are wanted but 1600 exist, so the step is 1.25 and the dots
    // taken are 0, 1, 2, 3, 5 and so on. That thins the lines along their whole length instead of
    // cutting off the last ones.
    const double step = wanted > dots_.size() ? double(wanted) / double(dots_.size()) : 1.0;
    size_t used = 0;
    for (double k = 0; k < double(wanted) && used < dots_.size(); k += step, ++used) {
        const PorkchopScale::Segment& s = segments[size_t(k) / 2];
        const double t = (size_t(k) % 2) ? 0.75 : 0.25;
        const glm::dvec2 p = s.a + t * (s.b - s.a);
        // Cell centres sit half a cell in from the area's edges.
        place(*dots_[used], (p.x + 0.5) / Columns, (p.y + 0.5) / Rows, DotSize, DotSize * 1.5f);
        dots_[used]->setActive(true);
    }
    // Dots left over from an earlier chart with more contours are switched off.
    for (size_t k = used; k < dots_.size(); ++k) dots_[k]->setActive(false);

    for (size_t k = 0; k < bar_.size(); ++k) {
        const double t = (double(k) + 0.5) / double(bar_.size());
        // The bar is logarithmic: between 10 and 1000 its middle stands for 100, not 505.
        bar_[k]->color = toColour(scale.colour(scale.low() * std::pow(scale.high() / scale.low(), t)));
    }
    for (size_t k = 0; k < levelLabels.size(); ++k) {
        UiTextLabel& l = *levelLabels[k];
        // Labels beyond the number of levels are emptied, so no value from an earlier chart stays
        // behind.
        if (k >= scale.levels().size()) {
            l.text.clear();
            continue;
        }
        const double v = scale.levels()[k];
        char text[32];
        std::snprintf(text, sizeof text, v < 10 ? "%.1f" : "%.0f", v);
        l.text = text;
        // The inverse of the bar's formula, so a label sits beside its own colour. For 100 between
        // 10 and 1000, y is 0.5 and the label is centred at 0.17 + 0.69 * 0.5 = 0.515 of the page.
        const double y = std::log(v / scale.low()) / std::log(scale.high() / scale.low());
        moveBox(l.gameObject(), LevelLabelX0, float(AreaY0 + (AreaY1 - AreaY0) * y) - 0.02f, 0.99f,
                float(AreaY0 + (AreaY1 - AreaY0) * y) + 0.02f);
    }
    const auto label = [](std::vector<UiTextLabel*>& labels, DateTime from, DateTime to) {
        for (size_t k = 0; k < labels.size(); ++k) {
            // Spreads the labels evenly from the first date to the last; a single label shows the
            // first and avoids dividing by zero.
            const double f = labels.size() > 1 ? double(k) / double(labels.size() - 1) : 0;
            labels[k]->text = day(DateTime(from.ticks() + static_cast<int64_t>(
                                                               f * double(to.ticks() - from.ticks())),
                                           from.kind()));
        }
    };
    label(departureLabels, chart.departureDate(0), chart.departureDate(Columns - 1));
    label(arrivalLabels, chart.arrivalDate(0), chart.arrivalDate(Rows - 1));
    if (const auto best = chart.minimumC3()) {
        place(*bestMarker_, (best->departureIndex + 0.5) / Columns, (best->arrivalIndex + 0.5) / Rows,
              0.04f, 0.06f);
    }
    bestMarker_->setActive(chart.minimumC3().has_value());
}

std::optional<std::pair<double, double>> SpaceshipDesignLaunchChart::planPlace() const {
    if (!chart_) return std::nullopt;
    const PorkchopChart& c = *chart_;
    // The cells' centres span the area less half a cell at each end.
    const double x = fraction(Screen::transitDate, c.departureDate(0), c.departureDate(Columns - 1));
    const double y = fraction(Screen::captureDate, c.arrivalDate(0), c.arrivalDate(Rows - 1));
    // With 40 columns, for example, the first date would lie at 0.0125 and the last at 0.9875. The
    // result may fall outside 0 to 1, and the caller checks for that.
    return std::pair{(x * (Columns - 1) + 0.5) / Columns, (y * (Rows - 1) + 0.5) / Rows};
}

void SpaceshipDesignLaunchChart::paint() {
    const auto at = planPlace();
    // The limits are the area's edges, so a plan up to half a cell beyond the first or last date
    // still counts as inside.
    const bool inside = at && at->first >= 0 && at->first <= 1 && at->second >= 0 && at->second <= 1;
    if (inside) place(*planMarker_, at->first, at->second, 0.04f, 0.06f);
    planMarker_->setActive(inside);
    if (!textInfo) return;
    if (!chart_) {
        textInfo->text =
            "No launch-date chart for this plan: it needs two planets of one system, or two moons "
            "of one planet.";
        return;
    }
    std::string info;
    char line[240];
    if (const auto best = chart_->minimumC3()) {
        std::snprintf(line, sizeof line,
                      "Least energy (black cross): C3 %.1f km²/s², leave %s, arrive %s (%.0f days).",
                      best->cost.c3_km2s2, day(best->departure).c_str(), day(best->arrival).c_str(),
                      best->flightDays);
        info = line;
    }
    // Solved for the plan's exact dates instead of read from the nearest cell, so a C3 can appear
    // even when the plan lies outside the chart. Without a solution the sentence ends after the
    // dates.
    const auto plan = PorkchopChart::transferAt(chart_->request(), Screen::transitDate, Screen::captureDate);
    std::snprintf(line, sizeof line, "\nThis plan (white cross): leave %s, arrive %s%s",
                  day(Screen::transitDate).c_str(), day(Screen::captureDate).c_str(),
                  inside ? "" : ", outside the chart");
    info += line;
    if (plan) {
        std::snprintf(line, sizeof line, ", C3 %.1f km²/s².", plan->c3_km2s2);
        info += line;
    } else {
        info += ".";
    }
    info += "\nTap a date pair to leave and arrive then.";
    textInfo->text = info;
}

// Returns false and changes nothing for a cell outside the grid, one without a solved transfer, or
// when there is no design. True means that the plan was recalculated; calculateLaunchDate still
// passes over a pick whose lift-off would lie in the past.
bool SpaceshipDesignLaunchChart::pick(int i, int j) {
    if (!chart_ || i < 0 || j < 0 || i >= Columns || j >= Rows) return false;
    if (chart_->cell(i, j).state != PorkchopCell::State::Solved) return false;
    SpaceshipDesign* design = Universe::spaceshipDesign;
    if (!design) return false;
    const DateTime departure = chart_->departureDate(i), arrival = chart_->arrivalDate(j);
    // The pick is stored before the recalculation so that the new plan can use it. The flight time
    // is passed in seconds: 200 days become 17,280,000.
    SpaceshipDesign::chooseTransit(departure,
                                   static_cast<double>(arrival.ticks() - departure.ticks()) /
                                       static_cast<double>(DateTime::TicksPerSecond));
    design->calculateTravelParameters();
    return true;
}
