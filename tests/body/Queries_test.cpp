/*
 * Checks what Physics2D's overlap tests and casts find, and where colliders of various shapes
 * stand once position, rotation and scale are applied. Scenes are small enough to work out the
 * answers by hand: a query is aimed at a known edge, and the collider, point or distance returned
 * is compared with it. Layer masks and the trigger filter decide which colliders count. Tile grids
 * and loaded scenes are queried without a step in between, so their colliders must be in place as
 * soon as they are set.
 */
#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "platform/body/Physics2D.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/core/Log.h"

using namespace hl;
using namespace hl::test;

namespace {
// Ground below, a fox standing in the way, a feather trigger: each on its own layer.
struct Field {
    // Has to stay the first member, since the objects below are made through it. Their order
    // matters too: the tests expect ground, fox, feather as the order of creation. The last
    // argument is the index into this layer list, so 1 is Ground.
    BodyFixture f{R"({"layers": ["Default", "Ground", "Enemy", "Item"]})"};
    GameObject* ground = f.ground("ground", {0, 0}, {10, 1}, 1);
    GameObject* fox = f.ground("fox", {0, 2}, {1, 1}, 2);
    GameObject* feather = f.ground("feather", {0.5f, 2}, {1, 1}, 3);
    Field() {
        feather->getComponent<BoxCollider2D>()->isTrigger = true;
        f.steps(1);
    }
};
}  // namespace

TEST(Queries, OverlapsHonourLayerMasks) {
    Field w;
    // Enemy is layer 2 and Item is layer 3, which gives bits 2 and 3. An unknown name adds no bit,
    // so a mask of unknown names matches nothing.
    EXPECT_EQ(Physics2D::mask({"Enemy", "Item"}).bits, 0b1100u);
    EXPECT_EQ(Physics2D::mask({"Nothing"}).bits, 0u);

    // The box reaches both the fox (x from -0.5 to 0.5) and the feather (x from 0 to 1), so the
    // mask alone decides which one is returned.
    EXPECT_EQ(Physics2D::overlapBox({0, 2}, {0.5f, 0.5f}, 0, Physics2D::mask({"Enemy"})),
              w.fox->getComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::overlapBox({0, 2}, {0.5f, 0.5f}, 0, Physics2D::mask({"Item"})),
              w.feather->getComponent<BoxCollider2D>());
    // The ground is in the mask but its top is at 0.5, well below the box.
    EXPECT_EQ(Physics2D::overlapBox({0, 2}, {0.5f, 0.5f}, 0, Physics2D::mask({"Ground"})), nullptr);
    // "First" is the collider made first; "all" lists them in that order.
    EXPECT_EQ(Physics2D::overlapCircle({0.25f, 2}, 0.3f), w.fox->getComponent<BoxCollider2D>());
    // The circle spans y from 0.4 to 1.6, so it dips into the ground's top at 0.5 and into the
    // undersides of fox and feather at 1.5. The feather is listed although it is a trigger.
    auto all = Physics2D::overlapCircleAll({0.25f, 1}, 0.6f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->gameObject(), w.ground);
    EXPECT_EQ(&all[1]->gameObject(), w.fox);
    EXPECT_EQ(&all[2]->gameObject(), w.feather);
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}, LayerMask::none()), nullptr);
}

TEST(Queries, CastsReturnComponentObjectPointNormalAndDistance) {
    Field w;
    // The direction has length 2 on purpose: the distance must still come out in world units, 5 -
    // 0.5 = 4.5. The fox stands in the way but is left out by the mask.
    auto hit = Physics2D::raycast({0, 5}, {0, -2}, 10.0f, Physics2D::mask({"Ground"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, w.ground->getComponent<BoxCollider2D>());
    EXPECT_EQ(hit->object, w.ground);
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

    auto first = Physics2D::raycast({-0.25f, 5}, {0, -1}, 10.0f);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->object, w.fox);
    // A ray of length 2 from y = 5 ends at 3, short of the fox's top at 2.5.
    EXPECT_FALSE(Physics2D::raycast({-0.25f, 5}, {0, -1}, 2.0f).has_value());  // too short

    // At x = -3 the circle passes the fox by. The distance is the way its centre travels: it stops
    // one radius above the ground, at 0.5 + 0.5 = 1, after 4 units.
    auto round = Physics2D::circleCast({-3, 5}, 0.5f, {0, -1}, 10.0f, Physics2D::mask({"Ground", "Enemy"}));
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->object, w.ground);
    EXPECT_NEAR(round->distance, 4.0f, 1e-3f);

    QueryFilter solidOnly;
    // Coming from the right, the ray meets the feather's side at x = 1 before the fox's at 0.5, so
    // with triggers included it would stop at the feather.
    solidOnly.includeTriggers = false;
    auto side = Physics2D::raycast({3, 2}, {-1, 0}, 10.0f, solidOnly);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->object, w.fox);  // straight through the feather
}

TEST(Queries, TileGroundMergesCellsIntoFewBoxesOnItsLayer) {
    BodyFixture f{R"({"layers": ["Default", "Ground"]})"};
    GameObject* map = f.object("map", {10, 0}, 1);
    auto* tiles = map->addComponent<TileGroundCollider>();
    // Rows are written top first, with the grid's lower left corner at the object. Cells are 1 by
    // 1 here, so the posts end at y = 3 and the floor between them at y = 2.
    tiles->setCells({"#..#", "####", "####"});
    EXPECT_EQ(tiles->boxCount(), 3u);  // the two lower rows merge; the top row is two posts
    auto mask = Physics2D::mask({"Ground"});
    auto onPost = Physics2D::raycast({10.5f, 9}, {0, -1}, 20.0f, mask);
    auto onFloor = Physics2D::raycast({11.5f, 9}, {0, -1}, 20.0f, mask);
    ASSERT_TRUE(onPost && onFloor);
    EXPECT_NEAR(onPost->point.y, 3.0f, 1e-4f);
    EXPECT_NEAR(onFloor->point.y, 2.0f, 1e-4f);
    EXPECT_EQ(onFloor->collider, tiles);

    // A crate lands on the floor between the posts.
    GameObject* crate = f.crate("crate", {11.5f, 6}, 1.0f);
    // Narrower than a cell, so it spans x from 11.1 to 11.9 and falls clear of the post ending at
    // 11. It rests at 2 + 0.4 = 2.4.
    crate->getComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    f.steps(150);
    EXPECT_NEAR(crate->position().y, 2.4f, 0.02f);

    // The grid from code, row 0 at the bottom.
    TileGrid g;
    g.width = 2;
    g.height = 1;
    g.cells = {1, 0};
    // Replaces the earlier cells and rewrites the text rows to match. With cells of 0.5 the solid
    // one covers x from 10 to 10.5, so the ray at 10.75 finds nothing where a post stood before.
    tiles->setGrid(g, 0.5f, {0, 0});
    EXPECT_EQ(tiles->boxCount(), 1u);
    EXPECT_EQ(tiles->cells, (std::vector<std::string>{"#."}));
    EXPECT_FALSE(Physics2D::raycast({10.75f, 9}, {0, -1}, 20.0f, mask).has_value());
    EXPECT_TRUE(Physics2D::raycast({10.25f, 9}, {0, -1}, 20.0f, mask).has_value());
}

TEST(Queries, StrangeTileCharactersAreNamedOnceAndReadAsEmpty) {
    // Empties the log so that the count below sees just the lines of this parse.
    Log::clearMemory();
    // The longest row sets the width, and missing cells read as empty. The first text row becomes
    // the highest grid row, so 'x' is at (1, 2) in the grid.
    TileGrid g = TileGroundCollider::parseRows({"#x#", "##", "?##"}, "TileGroundCollider on 'farm'");
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.height, 3);
    EXPECT_FALSE(g.solid(1, 2));  // 'x'
    EXPECT_TRUE(g.solid(1, 1));
    EXPECT_FALSE(g.solid(2, 1));  // short row
    EXPECT_FALSE(g.solid(0, 0));  // '?'
    auto lines = Log::since(0);
    // Two characters are strange but one line is logged. It names the first by its place in the
    // text, counted from the top, not by its grid row.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("farm"), std::string::npos);
    EXPECT_NE(lines[0].text.find("cells[0] column 1"), std::string::npos);
}

TEST(Queries, EveryShapeStandsWhereItsObjectPutsIt) {
    BodyFixture f;
    f.write("scenes/Shapes.json", R"({"objects": [
        {"name": "box", "scale": [2, 1],
         "components": [{"type": "BoxCollider2D", "size": [1, 1], "offset": [0, 0.5]}]},
        {"name": "turned", "position": [20, 0], "rotation": 45, "components": [{"type": "BoxCollider2D"}]},
        {"name": "ball", "position": [5, 0], "scale": [1, 3], "components": [{"type": "CircleCollider2D"}]},
        {"name": "roof", "position": [10, 0],
         "components": [{"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [0, 2]]}]},
        {"name": "ramp", "position": [15, 1], "scale": [1, 2],
         "components": [{"type": "EdgeCollider2D", "points": [[-1, 0], [1, 1]]}]}]})");
    f.engine->scenes().loadNow("Shapes");
    struct Probe {
        float x;
        float top;
        const char* object;
    };
    // Tops worked out by hand: the turned unit box reaches half its diagonal, 0.70711; the ball
    // 0.5 * 3 = 1.5; the roof falls from 2 at its middle to 1 halfway out. The ramp runs from (14,
    // 1) to (16, 3) after scaling, so it is at 2 above x = 15.
    const Probe probes[] = {
        {0.9f, 1.0f, "box"},        // offset and size both scaled
        {20.0f, 0.70711f, "turned"},
        {5.0f, 1.5f, "ball"},       // radius grows with the larger axis
        {10.0f, 2.0f, "roof"},
        {10.5f, 1.0f, "roof"},
        {15.0f, 2.0f, "ramp"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.x);
        auto hit = Physics2D::raycast({p.x, 10}, {0, -1}, 20.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), p.object);
        EXPECT_NEAR(hit->point.y, p.top, 1e-3f);
    }
    // Lies in the gap between the box, which ends at x = 1, and the ball, which begins at 5 - 1.5
    // = 3.5.
    EXPECT_FALSE(Physics2D::raycast({2.5f, 10}, {0, -1}, 20.0f).has_value());
}
