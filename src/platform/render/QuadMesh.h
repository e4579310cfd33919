#pragma once
// Triangulates quads in the four ways sprites and images are drawn.
#include "platform/render/MeshVertex.h"
#include "platform/render/QuadShape.h"

namespace hl {

class QuadMesh {
public:
    // Appends to `out`; indices are relative to `batchFirstVertex`.
    static void append(MeshBuffer& out, std::size_t batchFirstVertex, const QuadShape& shape);

    // Most repeats per axis a tiled quad is cut into; beyond this the pattern is
    // squeezed rather than drawing thousands of cells.
    static constexpr int kMaxTilesPerAxis = 64;
};

}  // namespace hl
