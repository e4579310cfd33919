#pragma once
// Which part of a sprite's drawing holds any paint, and whether all of it is
// fully opaque: read once from the page pixels when an atlas gets them. A
// drawing renderer leaves out the clear border around the paint (pixels it
// would only blend to nothing) and draws opaque sprites without blending.
#include "platform/core/Math.h"

namespace hl {

struct PixelImage;

struct SpriteCoverage {
    // In the sprite's own 0..1 space, y up (as its texture is tiled and sliced):
    // outside it every texel the bilinear filter could read is clear. A whole
    // sprite is {0, 0, 1, 1}; an empty one has no width.
    Rect painted{0.0f, 0.0f, 1.0f, 1.0f};
    bool opaque = false;  // every texel of the region has full alpha

    bool whole() const { return painted.x <= 0.0f && painted.y <= 0.0f && painted.w >= 1.0f && painted.h >= 1.0f; }

    // `region` in page texels, top-left origin (Sprite::region).
    static SpriteCoverage measure(const PixelImage& page, const Rect& region);
};

}  // namespace hl
