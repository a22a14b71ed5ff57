#include "SpaceshipDesign/PorkchopScale.h"

#include "SpaceshipDesign/PorkchopChart.h"

#include <algorithm>
#include <cmath>

namespace {

struct Stop {
    double at;
    double r, g, b;
};

// Dark to bright and cool to warm, so that the cheap dates stand out and the picture still
// reads in grey.
constexpr Stop Ramp[] = {
    {0.00, 18, 32, 110},  {0.20, 20, 110, 170}, {0.40, 40, 170, 150},
    {0.60, 130, 200, 80}, {0.80, 240, 200, 60}, {1.00, 215, 60, 40},
};

// The nearest of 1, 2, 2.5, 5 times a power of ten at or above value.
double roundUp(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * decade >= value * (1 - 1e-9)) return m * decade;
    return 10 * decade;
}

}  // namespace

PorkchopScale::PorkchopScale(const PorkchopChart& chart) {
    if (const auto best = chart.minimumC3(); best && best->cost.c3_km2s2 > 0) {
        low_ = best->cost.c3_km2s2;
        high_ = 4 * low_;
    }
    // About eight levels: a step of a round size over the range.
    const double step = roundUp((high_ - low_) / 8);
    for (double v = std::ceil(low_ / step) * step; v <= high_ * (1 + 1e-9); v += step)
        if (v > low_) levels_.push_back(v);
}

std::array<uint8_t, 4> PorkchopScale::colour(double c3) const {
    double t = std::log(std::max(c3, low_) / low_) / std::log(high_ / low_);
    t = std::clamp(t, 0.0, 1.0);
    size_t k = 1;
    while (k + 1 < std::size(Ramp) && Ramp[k].at < t) ++k;
    const Stop& a = Ramp[k - 1];
    const Stop& b = Ramp[k];
    const double f = (t - a.at) / (b.at - a.at);
    const auto mix = [f](double x, double y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * f));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

std::vector<PorkchopScale::Segment> PorkchopScale::contours(const PorkchopChart& chart) const {
    std::vector<Segment> out;
    const int n = chart.departures(), m = chart.arrivals();
    const auto value = [&chart](int i, int j, double& v) {
        const PorkchopCell& c = chart.cell(i, j);
        v = c.cost.c3_km2s2;
        return c.state == PorkchopCell::State::Solved;
    };
    for (int level = 0; level < static_cast<int>(levels_.size()); ++level) {
        const double L = levels_[size_t(level)];
        for (int j = 0; j + 1 < m; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                // Corners counter-clockwise from (i, j); a square with a corner unsolved has
                // no line through it.
                double v[4];
                if (!value(i, j, v[0]) || !value(i + 1, j, v[1]) || !value(i + 1, j + 1, v[2]) ||
                    !value(i, j + 1, v[3]))
                    continue;
                const glm::dvec2 corner[4] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
                glm::dvec2 cut[4];
                int cuts = 0;
                for (int e = 0; e < 4; ++e) {
                    const double a = v[e], b = v[(e + 1) % 4];
                    if ((a < L) == (b < L)) continue;
                    const double f = (L - a) / (b - a);
                    cut[cuts++] = corner[e] + f * (corner[(e + 1) % 4] - corner[e]);
                }
                // Two crossings make one segment; four (a saddle) pair up along the edges.
                if (cuts == 2) out.push_back({cut[0], cut[1], level});
                if (cuts == 4) {
                    out.push_back({cut[0], cut[1], level});
                    out.push_back({cut[2], cut[3], level});
                }
            }
        }
    }
    return out;
}
