#include "platform/navigation/GroundGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"

namespace hl {

namespace {
// Cells are first tested in square blocks: most of a stage is open air or
// solid rock far from anything else, and one query settles a whole block of
// air.
constexpr int kBlock = 8;
}  // namespace

float GroundGrid::inset(float cellSize) {
    // Box2D keeps a thin skin around polygons (about a centimetre); the inset
    // must clear it or every floor would block the cells resting on it.
    return std::min(0.03f, cellSize * 0.25f);
}

PathGrid GroundGrid::build(const PhysicsWorld* world, LayerMask layers, Rect area, float cellSize) {
    const int width = std::max(1, static_cast<int>(std::ceil(area.w / cellSize - 1e-4f)));
    const int height = std::max(1, static_cast<int>(std::ceil(area.h / cellSize - 1e-4f)));
    PathGrid grid(width, height, cellSize, Vec2{area.x, area.y});
    if (!world || layers.empty()) return grid;

    QueryFilter filter;
    filter.mask = layers;
    filter.includeTriggers = false;
    const float in = inset(cellSize);

    for (int by = 0; by < height; by += kBlock) {
        for (int bx = 0; bx < width; bx += kBlock) {
            const int bw = std::min(kBlock, width - bx);
            const int bh = std::min(kBlock, height - by);
            const Vec2 blockSize{bw * cellSize - 2.0f * in, bh * cellSize - 2.0f * in};
            const Vec2 blockCenter{area.x + (bx + bw * 0.5f) * cellSize, area.y + (by + bh * 0.5f) * cellSize};
            if (!world->overlapBoxFirst(blockCenter, blockSize, 0.0f, filter)) continue;
            const Vec2 cellSizeIn{cellSize - 2.0f * in, cellSize - 2.0f * in};
            for (int y = by; y < by + bh; ++y) {
                for (int x = bx; x < bx + bw; ++x) {
                    const GridCell cell{x, y};
                    if (world->overlapBoxFirst(grid.cellCenter(cell), cellSizeIn, 0.0f, filter))
                        grid.setBlocked(cell, true);
                }
            }
        }
    }
    return grid;
}

}  // namespace hl
