// Tile grids into merged boxes and outline chains.
#include <gtest/gtest.h>

#include "physics/PhysicsTestScene.h"
#include "platform/physics/TileGround.h"
#include "platform/physics/detail/PolygonTools.h"

namespace hl::test {
namespace {

// Rows written top first, as they read; '#' is solid.
TileGrid gridOf(std::vector<std::string> rows) {
    TileGrid g;
    g.height = static_cast<int>(rows.size());
    g.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int y = 0; y < g.height; ++y) {
        // Cells are stored bottom row first, so the text is read from its last row up. {".#",
        // "#."} becomes 1, 0, 0, 1, with cell (0, 0) solid.
        for (char c : rows[static_cast<std::size_t>(g.height - 1 - y)]) g.cells.push_back(c == '#' ? 1 : 0);
    }
    return g;
}

TEST(TileGround, MergesRunsAndStacksOfEqualRuns) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<TileRect> boxes;
    };
    // Boxes are x, y, width, height with y counted from the bottom. In the L the bottom run of 4
    // stays alone, while the two runs of 1 above it match in place and width and stack to {0, 1,
    // 1, 2}. In the ring the hole keeps the equal top and bottom runs apart.
    const Case cases[] = {
        {"solid 10x3 block", {"##########", "##########", "##########"}, {{0, 0, 10, 3}}},
        {"empty", {"....", "...."}, {}},
        {"L", {"#...", "#...", "####"}, {{0, 0, 4, 1}, {0, 1, 1, 2}}},
        {"ring", {"###", "#.#", "###"}, {{0, 0, 3, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}}},
        {"two columns", {"#.#", "#.#"}, {{0, 0, 1, 2}, {2, 0, 1, 2}}},
        {"diagonal", {".#", "#."}, {{0, 0, 1, 1}, {1, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TileGround::mergeBoxes(gridOf(c.rows)), c.boxes);
    }
}

TEST(TileGround, OutlinesRunCounterClockwiseAroundSolidAndClockwiseAroundHoles) {
    using physics_detail::PolygonTools;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<float> areas;  // signed, per loop
        std::vector<std::size_t> corners;
    };
    // The ring gives an outer loop of 3 * 3 = 9 and a hole of -1, the sign showing the direction.
    // Diagonal cells meet only at a corner and stay two loops. Points along a straight edge are
    // left out, so the 10x3 block has 4 corners.
    const Case cases[] = {
        {"solid 10x3 block", {"##########", "##########", "##########"}, {30.0f}, {4}},
        {"L", {"#...", "#...", "####"}, {6.0f}, {6}},
        {"ring", {"###", "#.#", "###"}, {9.0f, -1.0f}, {4, 4}},
        {"diagonal", {".#", "#."}, {1.0f, 1.0f}, {4, 4}},
        {"empty", {"..", ".."}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loops = TileGround::traceOutlines(gridOf(c.rows));
        ASSERT_EQ(loops.size(), c.areas.size());
        for (std::size_t i = 0; i < loops.size(); ++i) {
            EXPECT_FLOAT_EQ(PolygonTools::signedArea(loops[i]), c.areas[i]);
            EXPECT_EQ(loops[i].size(), c.corners[i]);
        }
    }
}

TEST(TileGround, BrokenGridSizeIsTreatedAsEmptyCells) {
    TileGrid g;
    g.width = 4;
    g.height = 2;
    g.cells = {1, 1, 1, 1};  // the second row is missing
    EXPECT_EQ(TileGround::mergeBoxes(g), (std::vector<TileRect>{{0, 0, 4, 1}}));
    g.width = -3;
    EXPECT_TRUE(TileGround::mergeBoxes(g).empty());
    EXPECT_TRUE(TileGround::traceOutlines(g).empty());
}

class TileGroundWorldTest : public PhysicsTestScene {};

TEST_F(TileGroundWorldTest, BuiltGroundCarriesABoxInEitherShape) {
    const TileGrid steps = gridOf({"......##", "....####", "########"});
    for (TileGroundShape shape : {TileGroundShape::Boxes, TileGroundShape::Chains}) {
        SCOPED_TRACE(shape == TileGroundShape::Boxes ? "boxes" : "chains");
        // A new world for each shape, so the ground and box of the first round cannot hold up
        // those of the second.
        world = PhysicsWorld(PhysicsSettings{}, gameLayers());
        TileGroundOptions options;
        options.shape = shape;
        options.origin = {-4.0f, -1.5f};  // top of the lowest step at y = -1.0
        options.cellSize = 0.5f;
        options.layer = layer("Ground");
        options.userId = 77;
        const BodyId ground = TileGround::build(world, steps, options);
        ASSERT_TRUE(ground.valid());
        EXPECT_EQ(world.bodyType(ground), BodyType::Static);
        // The three rows have runs of different widths, so no two merge and there are three boxes.
        // Their cells are connected without a hole, which makes one outline.
        EXPECT_EQ(world.colliders(ground).size(), shape == TileGroundShape::Boxes ? 3u : 1u);

        // At x = -1.5 the ground is two cells high, so the ray should hit at -1.5 + 2 * 0.5 =
        // -0.5.
        const auto top = world.rayCast({-1.5f, 5.0f}, {0.0f, -1.0f}, 10.0f, {world.layers().mask({"Ground"})});
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(top->point.y, -0.5f, 1e-4f);  // the middle step
        EXPECT_EQ(top->collider.userId, 77u);

        const BodyId box = addDynamicBox({-3.0f, 1.0f}, 2);
        // The grid called steps hides the fixture's helper of that name, so the world is stepped
        // by hand, for 3 s. The box comes down on the lowest step, whose top is at -1.0, and its
        // centre rests half a metre higher.
        for (int i = 0; i < 150; ++i) world.step(world.fixedStep());
        EXPECT_NEAR(world.position(box).y, -0.5f, 0.03f);
    }
    // Without a solid cell no body is made, and the handle returned is not valid.
    EXPECT_FALSE(TileGround::build(world, gridOf({"...."}), {}).valid());
}

}  // namespace
}  // namespace hl::test
