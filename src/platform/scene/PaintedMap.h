#pragma once
// A colour map of a sphere made by the program itself (no image file): equirectangular, the
// first column at longitude −180°, the first row at the north pole, as the image files are.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PaintedMap {
    std::string name;           ///< unique among maps: the renderer keeps one texture per name
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes, rows from the north
    /// When set (and rgba empty), paints width, height and rgba into the map it is given on
    /// the first frame the body is drawn: the renderer uploads that copy and lets it go, so
    /// a start paints no body that is not seen and no body keeps its pixels twice.
    std::function<void(PaintedMap&)> paint;
};
