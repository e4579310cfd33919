#include "platform/path/AStarSearch.h"

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hl {
namespace {

// Rows from the top of the picture down; '#' blocked, 'S' start, 'E' end.
struct Picture {
    PathGrid grid;
    Vec2 start;
    Vec2 end;
};

Picture picture(const std::vector<std::string>& rows, float cellSize = 1.0f, Vec2 origin = {}) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    Picture p{PathGrid(w, h, cellSize, origin), {}, {}};
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            GridCell c{x, h - 1 - r};
            char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            if (ch == '#') p.grid.setBlocked(c, true);
            if (ch == 'S') p.start = p.grid.cellCenter(c);
            if (ch == 'E') p.end = p.grid.cellCenter(c);
        }
    return p;
}

// Every step goes to a free neighbour without squeezing past a wall corner.
void expectWalkable(const PathGrid& grid, Vec2 start, const std::vector<Vec2>& waypoints) {
    GridCell prev = grid.cellAt(start);
    for (Vec2 w : waypoints) {
        GridCell c = grid.cellAt(w);
        ASSERT_TRUE(grid.walkable(c)) << c.x << "," << c.y;
        int dx = c.x - prev.x, dy = c.y - prev.y;
        ASSERT_LE(std::abs(dx), 1);
        ASSERT_LE(std::abs(dy), 1);
        ASSERT_FALSE(dx == 0 && dy == 0);
        if (dx != 0 && dy != 0) {
            EXPECT_TRUE(grid.walkable({prev.x + dx, prev.y})) << "cut a corner at " << prev.x << "," << prev.y;
            EXPECT_TRUE(grid.walkable({prev.x, prev.y + dy})) << "cut a corner at " << prev.x << "," << prev.y;
        }
        prev = c;
    }
}

float pathLength(Vec2 start, const std::vector<Vec2>& waypoints) {
    float total = 0;
    for (Vec2 w : waypoints) {
        total += Vec2::distance(start, w);
        start = w;
    }
    return total;
}

TEST(AStarSearch, GoesAroundAWallTheShortestWay) {
    Picture p = picture({
        "..........",
        ".....#....",
        ".....#....",
        ".....#....",
        ".S...#..E.",
    });
    PathResult r = AStarSearch().find(p.grid, p.start, p.end, 2);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.failure, PathFailure::None);
    expectWalkable(p.grid, p.start, r.waypoints);
    ASSERT_FALSE(r.waypoints.empty());
    EXPECT_EQ(r.waypoints.back(), p.end);  // the end cell's centre closes the path
    EXPECT_NE(r.waypoints.front(), p.start);  // the start cell is not repeated
    // Over the top of the wall: five straight steps and five diagonals.
    EXPECT_EQ(r.waypoints.size(), 10u);
    EXPECT_NEAR(pathLength(p.start, r.waypoints), 5.0f + 5.0f * std::sqrt(2.0f), 1e-4);
}

TEST(AStarSearch, NeverCutsCorners) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool found;
        std::size_t steps;
    };
    const Case cases[] = {
        // The diagonal would graze the wall's corner: go round it.
        {"one wall beside the diagonal", {".E", "S#"}, true, 2},
        {"one wall on the other side", {"#E", "S."}, true, 2},
        // Two walls touching at a corner leave no way through.
        {"squeeze between two walls", {"#E", "S#"}, false, 0},
        {"open diagonal", {".E", "S."}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = picture(c.rows);
        PathResult r = AStarSearch().find(p.grid, p.start, p.end, 0);
        EXPECT_EQ(!r.failed, c.found);
        EXPECT_EQ(r.waypoints.size(), c.steps);
        expectWalkable(p.grid, p.start, r.waypoints);
    }
}

TEST(AStarSearch, FailsForAnEnclosedTarget) {
    Picture p = picture({
        "S.......",
        "...###..",
        "...#E#..",
        "...###..",
    });
    PathResult r = AStarSearch().find(p.grid, p.start, p.end, 2);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failure, PathFailure::Unreachable);
    EXPECT_TRUE(r.waypoints.empty());
}

TEST(AStarSearch, SnapsBlockedEndsToTheNearestFreeCellOrFails) {
    Picture p = picture({
        "..........",
        "..####....",
        "..####....",
        "..####....",
        "..####....",
    });
    AStarSearch search;
    // Start one cell inside the block's left edge: it steps out to (1, 2) first.
    PathResult fromWall = search.find(p.grid, {2.5f, 2.5f}, {8.5f, 0.5f}, 1);
    ASSERT_FALSE(fromWall.failed);
    EXPECT_EQ(fromWall.waypoints.front(), (Vec2{1.5f, 2.5f}));
    expectWalkable(p.grid, {1.5f, 2.5f}, std::vector<Vec2>(fromWall.waypoints.begin() + 1, fromWall.waypoints.end()));

    // An end inside the wall ends at the free cell beside it.
    PathResult intoWall = search.find(p.grid, {0.5f, 0.5f}, {5.5f, 1.5f}, 1);
    ASSERT_FALSE(intoWall.failed);
    EXPECT_EQ(intoWall.waypoints.back(), (Vec2{6.5f, 1.5f}));

    // Deeper than the snap radius: no path.
    PathResult deep = search.find(p.grid, {0.5f, 0.5f}, {3.5f, 2.5f}, 1);
    EXPECT_TRUE(deep.failed);
    EXPECT_EQ(deep.failure, PathFailure::EndBlocked);
    EXPECT_EQ(search.find(p.grid, {3.5f, 2.5f}, {0.5f, 0.5f}, 1).failure, PathFailure::StartBlocked);

    // Just above the top of the grid counts as the top row; far away does not.
    EXPECT_FALSE(search.find(p.grid, {0.5f, 0.5f}, {8.5f, 5.2f}, 1).failed);
    EXPECT_EQ(search.find(p.grid, {0.5f, 0.5f}, {8.5f, 40.0f}, 1).failure, PathFailure::EndBlocked);
    EXPECT_EQ(search.find(p.grid, {0.5f, 0.5f}, {NAN, 1.0f}, 1).failure, PathFailure::EndBlocked);

    // Same cell: already there.
    PathResult here = search.find(p.grid, {0.2f, 0.2f}, {0.8f, 0.7f}, 1);
    EXPECT_FALSE(here.failed);
    EXPECT_TRUE(here.waypoints.empty());
}

TEST(PathGrid, BoxesAndSolidCellsUseCellSizeAndOrigin) {
    PathGrid grid(8, 4, 0.5f, {-2.0f, 1.0f});
    grid.blockBox({-1.0f, 1.0f, 0.5f, 1.0f});   // exactly cells x 2, rows 0..1
    grid.blockBox({0.25f, 2.0f, 0.1f, 0.1f});   // a sliver inside cell (4, 2)
    EXPECT_TRUE(grid.walkable({1, 0}));
    EXPECT_FALSE(grid.walkable({2, 0}));
    EXPECT_FALSE(grid.walkable({2, 1}));
    EXPECT_TRUE(grid.walkable({3, 0}));  // touching the box's right edge is not overlapping
    EXPECT_TRUE(grid.walkable({2, 2}));  // nor its top edge
    EXPECT_FALSE(grid.walkable({4, 2}));
    EXPECT_EQ(grid.cellCenter({0, 0}), (Vec2{-1.75f, 1.25f}));
    EXPECT_EQ(grid.cellAt({-1.75f, 1.25f}), (GridCell{0, 0}));

    grid.blockBox({NAN, 0.0f, 1.0f, 1.0f});  // broken boxes block nothing
    grid.blockBox({0.0f, 0.0f, INFINITY, 1.0f});
    grid.blockBox({-1e30f, -1e30f, 1e30f, 1e30f});
    EXPECT_TRUE(grid.walkable({3, 0}));

    PathGrid fromCells = PathGrid::fromSolidCells(3, 2, {1, 0, 0, 0, 0, 1});
    EXPECT_FALSE(fromCells.walkable({0, 0}));  // row 0 is the bottom
    EXPECT_FALSE(fromCells.walkable({2, 1}));
    EXPECT_TRUE(fromCells.walkable({1, 0}));
    PathGrid shortData = PathGrid::fromSolidCells(3, 2, {0, 0});
    EXPECT_TRUE(shortData.walkable({1, 0}));
    EXPECT_FALSE(shortData.walkable({2, 0}));  // not given: blocked
}

}  // namespace
}  // namespace hl
