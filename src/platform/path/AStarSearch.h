#pragma once
// A* over a PathGrid: 8 directions, a diagonal step only when both cells
// beside it are free (no cutting corners of walls), octile distance as the
// heuristic. Costs are integers (1000 straight, 1414 diagonal) so the search
// takes the same steps on every machine; ties go to the node nearer the goal,
// then to the newest node. Keeps its buffers between searches; one search at
// a time per instance.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/path/GridCell.h"
#include "platform/path/PathGrid.h"
#include "platform/path/PathResult.h"

namespace hl {

class AStarSearch {
public:
    static constexpr std::int64_t kStraightCost = 1000;
    static constexpr std::int64_t kDiagonalCost = 1414;

    // A world-space request; see PathResult for what the waypoints hold.
    PathResult find(const PathGrid& grid, Vec2 start, Vec2 end, int snapRadius);

    // The cells from `start` to `goal`, both included; false if none.
    bool findCells(const PathGrid& grid, GridCell start, GridCell goal, std::vector<GridCell>& out);

    // The free cell nearest to `cell` (which may be off the grid) within
    // `radius` cells; nearest by squared distance, ties to the lower row,
    // then the lower column.
    static std::optional<GridCell> nearestFree(const PathGrid& grid, GridCell cell, int radius);

    static std::int64_t octile(GridCell a, GridCell b);

private:
    struct Open {
        std::int64_t f;
        std::int64_t h;
        std::uint32_t order;
        std::uint32_t node;
    };
    static bool later(const Open& a, const Open& b);

    std::vector<std::int64_t> cost_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> seen_;    // search number that last touched the node
    std::vector<std::uint32_t> closed_;  // search number that closed the node
    std::vector<Open> open_;
    std::uint32_t search_ = 0;
};

}  // namespace hl
