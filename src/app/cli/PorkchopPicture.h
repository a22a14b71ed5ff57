#pragma once
// A launch-date chart as a picture: the departure energy of every cell in colour, contour
// lines at the scale's levels, date axes, a colour bar and the least-energy pair marked.

#include "SpaceshipDesign/PorkchopChart.h"
#include "platform/render/ImageFile.h"

#include <string>

class PorkchopPicture {
public:
    /// The picture of a chart, width × height pixels (at least 400 × 300); the title names the
    /// two bodies.
    static RgbaImage draw(const PorkchopChart& chart, const std::string& title, int width = 1100,
                          int height = 800);
};
