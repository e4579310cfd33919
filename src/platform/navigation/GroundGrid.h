#pragma once
// Lays a path grid over part of the physics world: a cell is blocked when a
// solid (non-trigger) collider of the given layers overlaps it. Shapes are
// tested exactly (a slope or a round rock blocks only the cells it covers);
// a shape that merely touches a cell's edge, or reaches less than `inset`
// into it, leaves it free, so a floor does not also block the row above it.
#include "platform/core/Math.h"
#include "platform/path/PathGrid.h"
#include "platform/physics/LayerMask.h"

namespace hl {

class PhysicsWorld;

class GroundGrid {
public:
    // `area` must have a positive size and `cellSize` be positive; the grid
    // covers `area` rounded up to whole cells from its lower-left corner.
    // Without a world every cell is free.
    static PathGrid build(const PhysicsWorld* world, LayerMask layers, Rect area, float cellSize);

    // How far into a cell a shape must reach to block it.
    static float inset(float cellSize);
};

}  // namespace hl
