#pragma once
// Lays out a body's map image the way the sphere mesh samples it. Maps come as the usual
// equirectangular picture: north at the top, longitude −180° at the left edge, east to the
// right. The sphere's texture runs the other way up (v from the south pole) and starts at the
// body's prime meridian (u = 0 on the surface's +x, longitude 0), so rows are reversed and the
// columns turned by half a width.

#include "platform/render/ImageFile.h"

class SurfaceMap {
public:
    /// The image re-ordered for upload: first row the southernmost, first column longitude 0.
    static RgbaImage forSphere(const RgbaImage& map);
};
