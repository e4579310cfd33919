#pragma once
// A finished path request.
//
// Waypoints are the world centres of the cells to walk through, starting
// with the cell after the start cell and ending with the centre of the end
// cell (not the exact end point). Start and end in the same cell: success
// with no waypoints. A start or end inside a blocked cell, or just off the
// grid, moves to the nearest free cell within the finder's snap radius (a
// moved start's free cell is then the first waypoint); with no free cell that
// near, the request fails.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

enum class PathFailure { None, StartBlocked, EndBlocked, Unreachable };

const char* toString(PathFailure failure);

struct PathResult {
    std::uint64_t requestId = 0;
    std::uint64_t ownerId = 0;
    bool failed = true;
    PathFailure failure = PathFailure::Unreachable;
    std::vector<Vec2> waypoints;
};

}  // namespace hl
