#pragma once
// A cell of a path grid: column x, row y, row 0 at the bottom.

namespace hl {

struct GridCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

}  // namespace hl
