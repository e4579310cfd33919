#pragma once
// A grid of solid and empty cells, row 0 at the bottom (y grows upwards like
// the world), cells[y * width + x] non-zero when solid.
#include <cstdint>
#include <vector>

namespace hl {

struct TileGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    bool solid(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return i < cells.size() && cells[i] != 0;
    }
};

// A rectangle of whole cells: lower-left cell (x, y), w by h cells.
struct TileRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const TileRect&) const = default;
};

}  // namespace hl
