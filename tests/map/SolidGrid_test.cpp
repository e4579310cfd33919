#include "platform/map/SolidGrid.h"

#include <gtest/gtest.h>

#include "map/MapFixture.h"
#include "platform/map/MapCoordinates.h"
#include "platform/map/TiledMapLoader.h"

namespace hl {
namespace {

class FarmGrid : public ::testing::Test {
protected:
    test::MapFixture data{"grid"};
    TiledMap map = TiledMapLoader(data.root().string()).load("maps/farm.tmj").map;
};

TEST_F(FarmGrid, RowZeroIsTheBottomOfTheMap) {
    SolidGrid grid = SolidGrid::fromTileLayer(map.layers[0]);
    ASSERT_EQ(grid.width(), 10);
    ASSERT_EQ(grid.height(), 6);
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(grid.solid(x, 0)) << x;  // the editor's bottom row of ground
    EXPECT_TRUE(grid.solid(7, 1));
    EXPECT_TRUE(grid.solid(7, 2));
    EXPECT_FALSE(grid.solid(7, 3));
    EXPECT_TRUE(grid.solid(0, 1));  // flipped tiles are still tiles
    EXPECT_FALSE(grid.solid(1, 1));
    EXPECT_TRUE(grid.solid(-1, 3));  // off the map
    EXPECT_TRUE(grid.solid(3, 6));
}

TEST_F(FarmGrid, SolidnessCanComeFromTileProperties) {
    // The decor layer holds gid 6 (solid: false) and gid 4 (an animated tile
    // that says nothing, so solid under this rule).
    SolidGrid byProperty = SolidGrid::fromTileLayer(map.layers[0], [&](TileGid g) {
        auto t = map.findTile(g);
        return t.tile && t.tile->properties.getBool("solid");
    });
    EXPECT_TRUE(byProperty.solid(3, 0));
    SolidGrid decor = SolidGrid::fromTileLayer(map.layers[1], [&](TileGid g) {
        auto t = map.findTile(g);
        return t.tile && t.tile->properties.getBool("solid", true);
    });
    EXPECT_FALSE(decor.solid(3, 1));
    EXPECT_TRUE(decor.solid(4, 1));
    EXPECT_FALSE(decor.solid(5, 1));
}

TEST_F(FarmGrid, CoordinatesPutTheWorldOriginAtTheBottomLeft) {
    MapCoordinates at(map);
    EXPECT_EQ(at.tileCenter({0, 5}), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(at.tileCenter({7, 4}), (Vec2{7.5f, 1.5f}));
    EXPECT_EQ(at.tileBottomLeft({7, 4}), (Vec2{7.0f, 1.0f}));
    EXPECT_EQ(at.worldToTile({7.2f, 1.9f}), (TileCoord{7, 4}));
    EXPECT_EQ(at.solidRowOf(4), 1);
    EXPECT_EQ(at.pixelToWorld({32, 16}), (Vec2{2, 5}));
    EXPECT_EQ(at.worldToPixel({2, 5}), (Vec2{32, 16}));

    // The gate: a 16 x 32 rectangle whose editor corner (128, 48) is its top-left.
    EXPECT_EQ(at.objectBounds(*map.findObject(3)), (Rect{8, 1, 1, 2}));
    // The crate: a tile object, anchored at its bottom-left (48, 80).
    EXPECT_EQ(at.objectBounds(*map.findObject(1)), (Rect{3, 1, 1, 1}));
    // The hill polygon rises above its anchor (64, 80).
    EXPECT_EQ(at.objectBounds(*map.findObject(4)), (Rect{4, 1, 2, 1}));
    EXPECT_EQ(at.objectPosition(*map.findObject(2)), (Vec2{1, 1.5f}));
}

}  // namespace
}  // namespace hl
