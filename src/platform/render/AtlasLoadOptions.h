#pragma once

namespace hl {

class AtlasPageCache;
class WorkerPool;

struct AtlasLoadOptions {
    bool rasterize = true;   // false (headless): sizes and pivots only, no pixels
    float pixelScale = 1.0f; // raster density: output pixels per drawing pixel
    // When > 0, overrides pixelScale so the drawings come out as sharp as the
    // screen shows them: pass ViewTransform::pixelsPerWorldUnit() of the game view.
    float screenPixelsPerUnit = 0.0f;
    static constexpr float kMaxPixelScale = 4.0f;
    int maxPageSize = 2048;
    // Sizes now, pixels when first asked for (SpriteAtlas::rasterise/adopt).
    bool deferPixels = false;
    // Where rasterised pages are kept between runs; null: always rasterise.
    const AtlasPageCache* cache = nullptr;
    // Threads that rasterise an atlas's drawings (and its cached pages) side by
    // side; null: one after another on the calling thread. The pages come out the same.
    WorkerPool* pool = nullptr;
};

}  // namespace hl
