// Polygons, chains and shapes that cannot collide.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "physics/PhysicsTestScene.h"
#include "platform/core/Log.h"
#include "platform/physics/detail/PolygonTools.h"

namespace hl::test {
namespace {

class ColliderShapesTest : public PhysicsTestScene {
protected:
    // The body is returned even when the shape is refused; `collider` then receives an invalid id,
    // which is why callers check it.
    BodyId addStatic(const ColliderDef& def, ColliderId* collider = nullptr) {
        BodyDef bd;
        bd.type = BodyType::Static;
        const BodyId body = world.createBody(bd);
        const ColliderId c = world.addCollider(body, def);
        if (collider != nullptr) *collider = c;
        return body;
    }
};

TEST_F(ColliderShapesTest, ConcavePolygonIsSolidOnlyWhereItsOutlineIs) {
    // An L: a 4x1 foot with a 1x3 post on its left end, offset 1 m to the right.
    ColliderDef l = ColliderDef::polygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    // The offset puts the post at x = 1 to 2 and the foot at x = 1 to 5, so the points below are
    // in shifted coordinates.
    l.offset = {1.0f, 0.0f};
    ColliderId id;
    addStatic(l, &id);
    ASSERT_TRUE(id.valid());
    // A size of 1 also shows that the collider is listed once, whatever pieces it consists of.
    EXPECT_EQ(world.overlapPoint({1.5f, 3.5f}).size(), 1u);  // in the post
    EXPECT_EQ(world.overlapPoint({4.5f, 0.5f}).size(), 1u);  // in the foot
    EXPECT_TRUE(world.overlapPoint({3.5f, 2.5f}).empty());   // in the notch

    // A box dropped into the notch lands on the foot and reports one touch,
    // however many pieces the L was cut into.
    ColliderId box;
    // The box spans x = 3 to 4, clear of the post's right side at x = 2, so it can touch nothing
    // but the foot.
    const BodyId body = addDynamicBox({3.5f, 3.0f}, 9, &box);
    int enters = 0;
    for (int i = 0; i < 120; ++i) {
        for (const auto& e : stepAndCollect(box)) enters += e.phase == PhysicsEventPhase::Enter ? 1 : 0;
    }
    EXPECT_EQ(enters, 1);
    // The foot's top is at y = 1 and the box is 1 m high, so its centre rests at 1.5.
    EXPECT_NEAR(world.position(body).y, 1.5f, 0.03f);
}

TEST_F(ColliderShapesTest, ConvexOutlineOfManyPointsStillCollides) {
    std::vector<Vec2> round;
    // Sixteen steps of 22.5 degrees close the circle. Point 4 lies at 90 degrees, which gives 2 *
    // 1 - 2 = 0, so the top of the outline is at y = 0, where the ray below must hit.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f * kDegToRad;
        round.push_back({2.0f * std::cos(a), 2.0f * std::sin(a) - 2.0f});
    }
    ColliderId id;
    addStatic(ColliderDef::polygon(round), &id);
    ASSERT_TRUE(id.valid());
    const auto hit = world.rayCast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
}

TEST_F(ColliderShapesTest, UnusableShapesAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        ColliderDef def;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"two points", ColliderDef::polygon({{0, 0}, {1, 0}})},
        {"collinear", ColliderDef::polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
        {"points on top of each other", ColliderDef::polygon({{0, 0}, {0.001f, 0}, {0, 0.001f}})},
        {"not a number", ColliderDef::polygon({{0, 0}, {1, 0}, {nan, 1}})},
        {"one-point chain", ColliderDef::chain({{0, 0}, {0.001f, 0.0f}})},
        {"two-point loop", ColliderDef::chain({{0, 0}, {1, 0}}, true)},
        {"box size not a number", ColliderDef::box({nan, 1.0f})},
    };
    BodyDef bd;
    const BodyId body = world.createBody(bd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the log before the call, so that exactly the lines written by this one refusal are
        // counted.
        const auto mark = Log::nextIndex();
        EXPECT_FALSE(world.addCollider(body, c.def).valid());
        EXPECT_EQ(Log::since(mark).size(), 1u);
    }
    // A refused shape must leave nothing behind on the body.
    EXPECT_TRUE(world.colliders(body).empty());
    steps(3);  // and the world still runs
    // A default BodyId names no body, and the answer is again an invalid id.
    EXPECT_FALSE(world.addCollider(BodyId{}, ColliderDef::box({1, 1})).valid());
}

TEST_F(ColliderShapesTest, TinyBoxesAndCirclesAreGrownNotRefused) {
    BodyDef bd;
    const BodyId body = world.createBody(bd);
    // A width of zero and, below, a radius of zero are accepted, unlike the NaN size in the test
    // above.
    EXPECT_TRUE(world.addCollider(body, ColliderDef::box({0.0f, 0.5f})).valid());
    EXPECT_TRUE(world.addCollider(body, ColliderDef::circle(0.0f)).valid());
    steps(3);
    // Shows that stepping a body with such shapes did not turn its position into NaN or infinity.
    EXPECT_TRUE(std::isfinite(world.position(body).y));
}

TEST_F(ColliderShapesTest, OpenChainIsSolidFromBothSidesAndDropsRepeatedPoints) {
    ColliderId ledge;
    // The repeated point and the one 1 mm away must not spoil the chain, which runs flat along y =
    // 0 from x = -3 to 3. The upper box comes down right over that spot.
    addStatic(ColliderDef::chain({{-3, 0}, {0, 0}, {0, 0}, {0.001f, 0}, {3, 0}}), &ledge);
    ASSERT_TRUE(ledge.valid());

    const BodyId above = addDynamicBox({0.0f, 1.0f}, 2);
    const BodyId below = addDynamicBox({1.5f, -2.0f}, 3);
    world.setGravityScale(below, -1.0f);  // falls upwards into the ledge
    steps(120);
    // Both boxes are 1 m high, so they rest with their centres 0.5 above and 0.5 below the ledge.
    EXPECT_NEAR(world.position(above).y, 0.5f, 0.03f);
    EXPECT_NEAR(world.position(below).y, -0.5f, 0.03f);

    const auto fromBelow = world.rayCast({-2.0f, -5.0f}, {0.0f, 1.0f}, 10.0f);
    ASSERT_TRUE(fromBelow.has_value());
    // The normal faces back at the caster, so it points down for a ray coming from below.
    EXPECT_NEAR(fromBelow->normal.y, -1.0f, 1e-5f);
}

TEST(PolygonTools, TrianglesCoverTheOutline) {
    using physics_detail::PolygonTools;
    // The area is 4 * 1 for the foot plus 3 * 1 for the post, 7 in all.
    std::vector<Vec2> l = {{0, 4}, {0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}};
    for (int winding = 0; winding < 2; ++winding) {
        float area = 0.0f;
        for (const auto& t : PolygonTools::triangulate(l)) {
            ASSERT_EQ(t.size(), 3u);
            // Triangles must have a positive signed area whichever way the outline runs; the
            // second pass feeds the same points reversed.
            EXPECT_GT(PolygonTools::signedArea(t), 0.0f);
            area += PolygonTools::signedArea(t);
        }
        EXPECT_FLOAT_EQ(area, 7.0f);
        std::reverse(l.begin(), l.end());
    }
    // An outline that is already convex stays in one piece instead of being cut into triangles.
    EXPECT_EQ(PolygonTools::convexPieces({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.01f).size(), 1u);
}

}  // namespace
}  // namespace hl::test
