/*
 * Keeps one blocked byte per cell, row by row from the bottom, and converts between world points
 * and cells. Boxes and points become cell numbers by subtracting the origin, dividing by the cell
 * size and rounding, with the result limited to what an int can hold. Writes are clipped or
 * checked against the grid before index() is used, since index() does no bounds check itself.
 */
#include "platform/path/PathGrid.h"

#include <cmath>

#include "platform/core/Log.h"

namespace hl {
namespace {

constexpr float kFar = 536870912.0f;  // 2^29 cells: far past any grid, still an int

}  // namespace

// width_ and height_ are declared before blocked_, so the byte count uses the corrected sizes; a
// negative width gives an empty grid.
PathGrid::PathGrid(int width, int height, float cellSize, Vec2 origin)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      cellSize_(cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 1.0f),
      origin_(origin),
      blocked_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

PathGrid PathGrid::fromSolidCells(int width, int height, const std::vector<std::uint8_t>& solid, float cellSize,
                                  Vec2 origin) {
    PathGrid grid(width, height, cellSize, origin);
    if (solid.size() != grid.blocked_.size())
        Log::warning("path grid: {} solid cells given for a {} x {} grid; the missing ones are blocked", solid.size(),
                     grid.width_, grid.height_);
    for (std::size_t i = 0; i < grid.blocked_.size(); ++i) grid.blocked_[i] = i < solid.size() && solid[i] == 0 ? 0 : 1;
    return grid;
}

void PathGrid::blockBox(const Rect& box) {
    if (!(box.w > 0.0f) || !(box.h > 0.0f) || !std::isfinite(box.x) || !std::isfinite(box.y) ||
        !std::isfinite(box.x + box.w) || !std::isfinite(box.y + box.h))
        return;
    // Cells whose interior overlaps [x, x + w) x [y, y + h).
    auto toCell = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    auto first = [&](float v, float o) { return toCell(std::floor((v - o) / cellSize_)); };
    // With cell size 1 and origin 0, a box from x = 1 to 3 gives first 1 and last ceil(3) - 1 = 2,
    // so cell 3, which it only touches, stays free.
    auto last = [&](float v, float o) { return toCell(std::ceil((v - o) / cellSize_)) - 1; };
    int x0 = std::max(0, first(box.x, origin_.x));
    int y0 = std::max(0, first(box.y, origin_.y));
    int x1 = std::min(width_ - 1, last(box.x + box.w, origin_.x));
    int y1 = std::min(height_ - 1, last(box.y + box.h, origin_.y));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) blocked_[index({x, y})] = 1;
}

void PathGrid::setBlocked(GridCell c, bool blocked) {
    if (contains(c)) blocked_[index(c)] = blocked ? 1 : 0;
}

GridCell PathGrid::cellAt(Vec2 w) const {
    float fx = std::floor((w.x - origin_.x) / cellSize_);
    float fy = std::floor((w.y - origin_.y) / cellSize_);
    // Far-away or broken points land far outside the grid rather than overflowing.
    auto clampToInt = [](float v) {
        // The clamp must come before the cast, because converting an out-of-range float to int is
        // undefined.
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, -kFar, kFar)) : -static_cast<int>(kFar);
    };
    return {clampToInt(fx), clampToInt(fy)};
}

Vec2 PathGrid::cellCenter(GridCell c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cellSize_,
            origin_.y + (static_cast<float>(c.y) + 0.5f) * cellSize_};
}

}  // namespace hl
