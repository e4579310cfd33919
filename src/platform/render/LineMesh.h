#pragma once
// Triangulates line and trail renderers: a strip along the polyline with
// mitred joins, colour and width blended from the first point to the last.
#include <span>

#include "platform/render/Affine2.h"
#include "platform/render/LineCommand.h"
#include "platform/render/MeshVertex.h"

namespace hl {

struct LineTexture {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture window of the sprite
    bool textured = false;
};

class LineMesh {
public:
    // Points and widths are in the line's own space (world or canvas units);
    // `toScreen` maps that space to pixels, so thick lines scale with the view.
    static void append(MeshBuffer& out, std::size_t batchFirstVertex, const LineCommand& line,
                       std::span<const Vec2> points, const Affine2& toScreen, const LineTexture& texture);

    static constexpr int kMaxTilesPerSegment = 256;
};

}  // namespace hl
