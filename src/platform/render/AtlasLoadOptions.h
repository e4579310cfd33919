#pragma once

namespace hl {

struct AtlasLoadOptions {
    bool rasterize = true;   // false (headless): sizes and pivots only, no pixels
    float pixelScale = 1.0f; // raster density: output pixels per drawing pixel
    int maxPageSize = 2048;
};

}  // namespace hl
