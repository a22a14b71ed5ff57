#pragma once
// Statistics of rendered images for the render tests: brightness over regions, not pixels.

#include "platform/render/ImageFile.h"

#include <cmath>
#include <functional>

namespace ImageStats {

/// Brightness of a pixel, 0..255 (Rec. 709 weights); x, y from the top-left corner.
inline float luminance(const RgbaImage& im, int x, int y) {
    const uint8_t* p = &im.rgba[(std::size_t(y) * im.width + x) * 4];
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

/// Mean brightness of the pixels for which `inside(x, y)` holds.
inline float meanWhere(const RgbaImage& im, const std::function<bool(int, int)>& inside) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (inside(x, y)) {
                sum += luminance(im, x, y);
                ++n;
            }
    return n ? float(sum / n) : 0.0f;
}

/// Fraction of the pixels for which `inside(x, y)` holds that are brighter than `level`.
inline float brightFraction(const RgbaImage& im, float level,
                            const std::function<bool(int, int)>& inside) {
    long bright = 0, n = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (inside(x, y)) {
                ++n;
                if (luminance(im, x, y) > level) ++bright;
            }
    return n ? float(bright) / float(n) : 0.0f;
}

/// A disc around the image centre, radius in pixels.
inline std::function<bool(int, int)> centreDisc(const RgbaImage& im, float radius) {
    return [=](int x, int y) {
        return std::hypot(x - im.width * 0.5f, y - im.height * 0.5f) <= radius;
    };
}

/// The four corner squares of a side of `size` pixels.
inline std::function<bool(int, int)> corners(const RgbaImage& im, int size) {
    return [=](int x, int y) {
        return (x < size || x >= im.width - size) && (y < size || y >= im.height - size);
    };
}

}  // namespace ImageStats
