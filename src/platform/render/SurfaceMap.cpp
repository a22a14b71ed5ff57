/*
 * Flips a map's rows and rotates its columns by half the width, copying each row in two pieces.
 */
#include "platform/render/SurfaceMap.h"

#include <cstring>

RgbaImage SurfaceMap::forSphere(const RgbaImage& map) {
    RgbaImage out;
    out.width = map.width;
    out.height = map.height;
    out.rgba.resize(map.rgba.size());
    // The copies below rely on four bytes per pixel; an image of another size comes back zeroed.
    if (map.width < 1 || map.height < 1 ||
        map.rgba.size() != std::size_t(map.width) * map.height * 4)
        return out;
    const std::size_t rowBytes = std::size_t(map.width) * 4;
    const int half = map.width / 2;
    for (int y = 0; y < map.height; ++y) {
        const unsigned char* from = map.rgba.data() + std::size_t(map.height - 1 - y) * rowBytes;
        unsigned char* to = out.rgba.data() + std::size_t(y) * rowBytes;
        // Column x of the output shows longitude 360°·x/width: the input's column x + half.
        const std::size_t tail = std::size_t(map.width - half) * 4;
        // With width 5, half is 2 and tail spans 3 columns: input 2, 3, 4, then 0, 1.
        std::memcpy(to, from + std::size_t(half) * 4, tail);
        std::memcpy(to + tail, from, std::size_t(half) * 4);
    }
    return out;
}
