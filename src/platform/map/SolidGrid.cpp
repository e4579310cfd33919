/*
 * Stores a solid flag per cell, bottom row first. fromTileLayer fills a grid from a layer stored
 * top row first. Reads outside the grid give solid, while writes there are ignored.
 */
#include "platform/map/SolidGrid.h"

namespace hl {

// Negative sizes become 0, which gives an empty grid where every cell reads as solid.
SolidGrid::SolidGrid(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

SolidGrid SolidGrid::fromTileLayer(const TiledLayer& layer, const std::function<bool(TileGid)>& isSolid) {
    SolidGrid grid(layer.width, layer.height);
    for (int ty = 0; ty < grid.height_; ++ty)
        for (int x = 0; x < grid.width_; ++x) {
            TileGid gid = layer.tileAt(x, ty);
            bool solid = isSolid ? isSolid(gid) : !gid.empty();
            // Flips the row: with height 4, editor row 0 goes to grid row 3.
            grid.set(x, grid.height_ - 1 - ty, solid);
        }
    return grid;
}

bool SolidGrid::solid(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return true;
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] != 0;
}

void SolidGrid::set(int x, int row, bool solid) {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        solid ? 1 : 0;
}

}  // namespace hl
