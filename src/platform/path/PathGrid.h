#pragma once
// Where enemies may walk or fly: a grid of square cells laid over the world,
// each free or blocked. Cell (0, 0) has its bottom-left corner at `origin`;
// rows go up the world like SolidGrid's.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/path/GridCell.h"

namespace hl {

class PathGrid {
public:
    PathGrid() = default;
    PathGrid(int width, int height, float cellSize = 1.0f, Vec2 origin = {});

    // `solid` row by row from the bottom row, non-zero = blocked (the layout of
    // SolidGrid::cells()). Missing cells count as blocked.
    static PathGrid fromSolidCells(int width, int height, const std::vector<std::uint8_t>& solid,
                                   float cellSize = 1.0f, Vec2 origin = {});

    // Blocks every cell the box overlaps; a box that only touches a cell's
    // edge leaves it free.
    void blockBox(const Rect& box);
    void setBlocked(GridCell cell, bool blocked);

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cellSize_; }
    Vec2 origin() const { return origin_; }

    bool contains(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    // Outside the grid is never walkable.
    bool walkable(GridCell c) const { return contains(c) && blocked_[index(c)] == 0; }
    // The cell a world point falls in, which may lie outside the grid.
    GridCell cellAt(Vec2 world) const;
    Vec2 cellCenter(GridCell c) const;

    std::size_t index(GridCell c) const {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c.x);
    }

private:
    int width_ = 0;
    int height_ = 0;
    float cellSize_ = 1.0f;
    Vec2 origin_;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace hl
