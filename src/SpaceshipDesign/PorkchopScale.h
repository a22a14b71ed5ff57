#pragma once
// How a launch-date chart is shown, the same in a picture file and on the design screen: the
// colour of a departure energy, the contour levels, and the contour lines through the grid.
//
// Colours run from the chart's least C3 (deep blue) to four times it (red), on a logarithmic
// scale; larger values are pale, cells without a transfer are left grey. Contour
// lines are segments in grid coordinates: x is the departure index, y the arrival index, both
// fractional.

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

class PorkchopChart;

class PorkchopScale {
public:
    struct Segment {
        glm::dvec2 a{0.0}, b{0.0};
        int level = 0;  ///< index into levels()
    };

    /// The scale of a chart; a chart with no solved cell gets the range 1 to 4 km²/s².
    explicit PorkchopScale(const PorkchopChart& chart);

    double low() const { return low_; }    ///< km²/s², the first colour
    double high() const { return high_; }  ///< km²/s², the last colour
    /// Round C3 values between low and high at which contour lines are drawn, ascending.
    const std::vector<double>& levels() const { return levels_; }

    /// RGBA of a C3 value on the colour bar, km²/s² (clamped to the range).
    std::array<uint8_t, 4> colour(double c3) const;
    /// RGBA of a solved cell: its colour on the bar, or aboveColour() beyond the range.
    std::array<uint8_t, 4> cellColour(double c3) const {
        return c3 > high_ ? aboveColour() : colour(c3);
    }
    /// The pale colour of cells beyond the range, so that the useful dates stand out.
    static std::array<uint8_t, 4> aboveColour() { return {232, 222, 214, 255}; }
    /// The colour of a cell with no transfer.
    static std::array<uint8_t, 4> noTransferColour() { return {70, 70, 76, 255}; }

    /// Every contour segment of every level, by marching squares over the solved cells.
    std::vector<Segment> contours(const PorkchopChart& chart) const;

private:
    double low_ = 1, high_ = 4;
    std::vector<double> levels_;
};
