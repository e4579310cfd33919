#pragma once
// Which cells of a tile layer block movement, in world orientation: row 0 is
// the bottom row of the map (the editor's row 0 is the top). This is what the
// path finder and the level collision builder start from.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/map/TileGid.h"
#include "platform/map/TiledLayer.h"

namespace hl {

class SolidGrid {
public:
    SolidGrid() = default;
    SolidGrid(int width, int height);

    // A cell is solid when `isSolid(gid)` says so; by default every non-empty
    // cell is. For a tile property, look the tile up in the map:
    //   [&](TileGid g) { auto t = map.findTile(g); return t.tile && t.tile->properties.getBool("solid"); }
    static SolidGrid fromTileLayer(const TiledLayer& layer, const std::function<bool(TileGid)>& isSolid = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // Cells outside the grid count as solid: nothing walks off the map.
    bool solid(int x, int row) const;
    void set(int x, int row, bool solid);

    // Row by row from the bottom row, 1 = solid.
    const std::vector<std::uint8_t>& cells() const { return cells_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};

}  // namespace hl
