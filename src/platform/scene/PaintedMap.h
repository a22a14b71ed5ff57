#pragma once
// A colour map of a sphere made by the program itself (no image file): equirectangular, the
// first column at longitude −180°, the first row at the north pole, as the image files are.

#include <cstdint>
#include <string>
#include <vector>

struct PaintedMap {
    std::string name;           ///< unique among maps: the renderer keeps one texture per name
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes, rows from the north
};
