#include "SoftwareRasterizer.h"

#include <cstdlib>

void SoftwareRasterizer::preferCheapFiltering() {
#ifndef __EMSCRIPTEN__
    // The second level's read is skipped for a block of pixels none of which blends: over
    // most of a planet's disc, where the blend would move the colour by a level or two.
    setenv("GALLIVM_PERF", "brilinear", 0);
#endif
}
