/*
 * Finds routes in two layers: find() snaps world points to free cells and turns the result into
 * waypoints, while findCells() runs the search on cells. Nodes are cell indices into flat arrays,
 * and an entry counts only if its mark equals the current search number, so nothing is cleared
 * between searches. The open list is a binary heap that may hold several entries for one node.
 */
#include "platform/path/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

namespace hl {
namespace {

struct Step {
    int dx, dy;
};
// Fixed order: part of what makes equal-cost choices the same every run.
constexpr Step kSteps[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

}  // namespace

// Takes as many diagonal steps as possible, then straight ones: from (0, 0) to (5, 2) is 2 * 1414
// + 3 * 1000 = 5828. It never exceeds the real cost, which keeps the found route shortest.
std::int64_t AStarSearch::octile(GridCell a, GridCell b) {
    std::int64_t dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    std::int64_t lo = std::min(dx, dy), hi = std::max(dx, dy);
    return kStraightCost * (hi - lo) + kDiagonalCost * lo;
}

// The standard heap functions keep the greatest element in front, so "greater" here means "expand
// later", which brings the lowest f out first.
bool AStarSearch::later(const Open& a, const Open& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.order < b.order;  // newer first
}

std::optional<GridCell> AStarSearch::nearestFree(const PathGrid& grid, GridCell cell, int radius) {
    if (grid.walkable(cell)) return cell;
    std::optional<GridCell> best;
    std::int64_t bestD = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            GridCell c{cell.x + dx, cell.y + dy};
            if (!grid.walkable(c)) continue;
            std::int64_t d = static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy;
            // The strict `<` keeps the first of equally near cells, and the scan runs from the
            // lowest row and column upwards.
            if (!best || d < bestD) {
                best = c;
                bestD = d;
            }
        }
    return best;
}

bool AStarSearch::findCells(const PathGrid& grid, GridCell start, GridCell goal, std::vector<GridCell>& out) {
    out.clear();
    if (!grid.walkable(start) || !grid.walkable(goal)) return false;
    const std::size_t n = static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height());
    // Only a changed cell count needs new buffers; a grid of other proportions but equal count can
    // reuse them, as old marks no longer match.
    if (cost_.size() != n) {
        cost_.assign(n, 0);
        parent_.assign(n, 0);
        seen_.assign(n, 0);
        closed_.assign(n, 0);
        search_ = 0;
    }
    // Starts at 1 because 0 is the mark of a node never touched.
    if (++search_ == 0) {  // wrapped: forget every old mark
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        search_ = 1;
    }
    open_.clear();
    std::uint32_t order = 0;
    const auto w = static_cast<std::uint32_t>(grid.width());
    const auto startNode = static_cast<std::uint32_t>(grid.index(start));
    const auto goalNode = static_cast<std::uint32_t>(grid.index(goal));
    cost_[startNode] = 0;
    parent_[startNode] = startNode;
    seen_[startNode] = search_;
    std::int64_t h0 = octile(start, goal);
    open_.push_back({h0, h0, order++, startNode});

    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        Open cur = open_.back();
        open_.pop_back();
        // A cheaper way to a node pushes a second entry instead of changing the first; the cheaper
        // one pops first and closes the node.
        if (closed_[cur.node] == search_) continue;  // an outdated entry
        closed_[cur.node] = search_;
        // Stops when the goal is popped, not when first seen, because a cheaper way to it may
        // still be open until then.
        if (cur.node == goalNode) break;
        GridCell c{static_cast<int>(cur.node % w), static_cast<int>(cur.node / w)};
        for (const Step& s : kSteps) {
            GridCell nb{c.x + s.dx, c.y + s.dy};
            if (!grid.walkable(nb)) continue;
            const bool diagonal = s.dx != 0 && s.dy != 0;
            // Going from (2, 2) to (3, 3) needs both (3, 2) and (2, 3) free.
            if (diagonal && (!grid.walkable({c.x + s.dx, c.y}) || !grid.walkable({c.x, c.y + s.dy}))) continue;
            const auto node = static_cast<std::uint32_t>(grid.index(nb));
            if (closed_[node] == search_) continue;
            std::int64_t g = cost_[cur.node] + (diagonal ? kDiagonalCost : kStraightCost);
            // An equal cost does not replace the parent, so the first of two equally good ways
            // stays.
            if (seen_[node] == search_ && g >= cost_[node]) continue;
            seen_[node] = search_;
            cost_[node] = g;
            parent_[node] = cur.node;
            std::int64_t h = octile(nb, goal);
            open_.push_back({g + h, h, order++, node});
            std::push_heap(open_.begin(), open_.end(), later);
        }
    }
    // The heap also runs empty when the goal cannot be reached, and then its parent entry is stale
    // and must not be followed.
    if (closed_[goalNode] != search_) return false;
    // Parents lead from goal to start, hence the reverse afterwards.
    for (std::uint32_t node = goalNode;; node = parent_[node]) {
        out.push_back({static_cast<int>(node % w), static_cast<int>(node / w)});
        if (node == startNode) break;
    }
    std::reverse(out.begin(), out.end());
    return true;
}

PathResult AStarSearch::find(const PathGrid& grid, Vec2 start, Vec2 end, int snapRadius) {
    PathResult result;
    auto from = nearestFree(grid, grid.cellAt(start), snapRadius);
    if (!from) {
        result.failure = PathFailure::StartBlocked;
        return result;
    }
    auto to = nearestFree(grid, grid.cellAt(end), snapRadius);
    if (!to) {
        result.failure = PathFailure::EndBlocked;
        return result;
    }
    std::vector<GridCell> cells;
    if (!findCells(grid, *from, *to, cells)) {
        result.failure = PathFailure::Unreachable;
        return result;
    }
    result.failed = false;
    result.failure = PathFailure::None;
    // A start that had to move off a wall walks to its free cell first.
    const std::size_t first = *from == grid.cellAt(start) ? 1 : 0;
    result.waypoints.reserve(cells.size());
    // Skips the cell the walker already stands in. A start and end in the same free cell therefore
    // succeed with no waypoints.
    for (std::size_t i = first; i < cells.size(); ++i) result.waypoints.push_back(grid.cellCenter(cells[i]));
    return result;
}

}  // namespace hl
