#pragma once
// Static ground from a tile grid. Colliding with thousands of one-cell boxes
// is slow and catches sliding bodies on the seams, so solid cells become
// either a few merged boxes or outline chains.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandles.h"
#include "platform/physics/TileGrid.h"

namespace hl {

class PhysicsWorld;

enum class TileGroundShape {
    Boxes,   // runs of cells per row, stacked rows with the same run merged
    Chains,  // one closed outline per solid region and per hole
};

struct TileGroundOptions {
    TileGroundShape shape = TileGroundShape::Boxes;
    Vec2 origin{};          // world position of the lower-left corner of cell (0, 0)
    float cellSize = 1.0f;  // metres per cell
    int layer = 0;
    float friction = 0.4f;
    float bounciness = 0.0f;
    std::uint64_t userId = 0;
};

class TileGround {
public:
    // Greedy rectangles, sorted by (y, x) of their lower-left cell.
    static std::vector<TileRect> mergeBoxes(const TileGrid& grid);
    // Outlines in cell units with solid on the left of travel: regions run
    // counter-clockwise, holes clockwise. Only corners are kept.
    static std::vector<std::vector<Vec2>> traceOutlines(const TileGrid& grid);
    // One static body at `origin` carrying the colliders; the null handle
    // when the grid has no solid cell.
    static BodyId build(PhysicsWorld& world, const TileGrid& grid, const TileGroundOptions& options);
};

}  // namespace hl
