// Overlap tests, ray casts and shape casts against layer masks.
#include <gtest/gtest.h>

#include "physics/PhysicsTestScene.h"

namespace hl::test {
namespace {

// A Ground floor (top at y = 0), an Enemy box standing on it at x = 3, and an
// Object trigger around x = -3.
class PhysicsQueriesTest : public PhysicsTestScene {
protected:
    // Floor, enemy and trigger are created in this order, and the tests below expect lists of hits
    // in the same order.
    void SetUp() override {
        floor = addFloor(1);
        BodyDef bd;
        bd.type = BodyType::Static;
        // The enemy covers x = 2.5 to 3.5 and y = 0 to 1; most of the expected distances below
        // follow from these edges.
        bd.position = {3.0f, 0.5f};
        bd.userId = 2;
        enemyBody = world.createBody(bd);
        ColliderDef cd = ColliderDef::box({1.0f, 1.0f});
        cd.layer = layer("Enemy");
        cd.userId = 2;
        enemy = world.addCollider(enemyBody, cd);
        // Covers x = -4 to -2 and y = 0 to 2, so a ray from above meets it before the floor.
        trigger = addStaticTrigger({-3.0f, 1.0f}, {2.0f, 2.0f}, 3, layer("Object"));
    }

    LayerMask mask(std::initializer_list<std::string_view> names) const { return world.layers().mask(names); }

    // Keeps the order of the results, so the comparisons check the order as well as the content.
    static std::vector<ColliderId> ids(const std::vector<ColliderRef>& refs) {
        std::vector<ColliderId> out;
        for (const auto& r : refs) out.push_back(r.collider);
        return out;
    }

    ColliderId floor;
    BodyId enemyBody;
    ColliderId enemy;
    ColliderId trigger;
};

TEST_F(PhysicsQueriesTest, OverlapsFollowTheMaskAndTheTriggerFlag) {
    const Vec2 center{0.0f, 0.5f};
    // Reaches x = -5 to 5 and y = -0.5 to 1.5, which takes in all three colliders.
    const Vec2 wide{10.0f, 2.0f};
    EXPECT_EQ(ids(world.overlapBox(center, wide, 0.0f)), (std::vector<ColliderId>{floor, enemy, trigger}));
    EXPECT_EQ(ids(world.overlapBox(center, wide, 0.0f, {mask({"Enemy", "Object"})})),
              (std::vector<ColliderId>{enemy, trigger}));
    QueryFilter solidOnly;
    solidOnly.includeTriggers = false;
    EXPECT_EQ(ids(world.overlapBox(center, wide, 0.0f, solidOnly)), (std::vector<ColliderId>{floor, enemy}));
    // An empty mask finds nothing; it does not mean "no filter".
    EXPECT_TRUE(world.overlapBox(center, wide, 0.0f, {LayerMask::none()}).empty());

    const auto first = world.overlapBoxFirst(center, wide, 0.0f, {mask({"Enemy", "Object"})});
    ASSERT_TRUE(first.has_value());
    // Both the enemy and the trigger match, and the one that comes first in the full list is
    // returned.
    EXPECT_EQ(first->collider, enemy);
    EXPECT_EQ(first->userId, 2u);

    // The circle reaches down to y = 0.9, which is 0.1 into the enemy but well above the floor.
    EXPECT_EQ(ids(world.overlapCircle({3.0f, 1.5f}, 0.6f)), (std::vector<ColliderId>{enemy}));
    EXPECT_FALSE(world.overlapCircleFirst({3.0f, 1.5f}, 0.6f, {mask({"Ground"})}).has_value());
    // Near the enemy's corner the bounding boxes meet but the shapes do not.
    EXPECT_TRUE(world.overlapCircle({2.2f, 1.3f}, 0.4f, {mask({"Enemy"})}).empty());
    // A turned box reaches what the same box upright does not.
    EXPECT_TRUE(world.overlapBox({2.0f, 1.6f}, {2.0f, 0.2f}, 0.0f, {mask({"Enemy"})}).empty());
    // Turned by -45 degrees, the right end drops to about (2.71, 0.89), inside the enemy. Upright,
    // the box stays between y = 1.5 and 1.7, above the enemy's top.
    EXPECT_FALSE(world.overlapBox({2.0f, 1.6f}, {2.0f, 0.2f}, -45.0f, {mask({"Enemy"})}).empty());

    EXPECT_EQ(ids(world.overlapPoint({3.0f, 0.5f})), (std::vector<ColliderId>{enemy}));
}

TEST_F(PhysicsQueriesTest, RayCastFindsTheClosestHitInTheMask) {
    // The direction has length 2 on purpose: distances must come out in metres, not in multiples
    // of the direction.
    const auto down = world.rayCast({3.0f, 5.0f}, {0.0f, -2.0f}, 10.0f);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider.collider, enemy);
    EXPECT_NEAR(down->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(down->distance, 4.0f, 1e-4f);
    // The hit is 4 m along a cast of 10 m, hence 0.4.
    EXPECT_NEAR(down->fraction, 0.4f, 1e-5f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-5f);

    const auto groundOnly = world.rayCast({3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f, {mask({"Ground"})});
    ASSERT_TRUE(groundOnly.has_value());
    EXPECT_EQ(groundOnly->collider.collider, floor);
    EXPECT_NEAR(groundOnly->distance, 5.0f, 1e-4f);

    // The enemy's top is 4 m away, just out of reach.
    EXPECT_FALSE(world.rayCast({3.0f, 5.0f}, {0.0f, -1.0f}, 3.9f).has_value());  // too short

    QueryFilter noTriggers;
    noTriggers.includeTriggers = false;
    const auto throughZone = world.rayCast({-3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f, noTriggers);
    ASSERT_TRUE(throughZone.has_value());
    EXPECT_EQ(throughZone->collider.collider, floor);
    // Same ray without the filter: triggers are hit by default, and the zone's top at y = 2 comes
    // before the floor.
    EXPECT_EQ(world.rayCast({-3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f)->collider.collider, trigger);

    // Sideways at the enemy: the normal faces back at the caster.
    const auto side = world.rayCast({0.0f, 0.5f}, {1.0f, 0.0f}, INFINITY);
    ASSERT_TRUE(side.has_value());
    EXPECT_NEAR(side->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-5f);
}

TEST_F(PhysicsQueriesTest, CastsStartingInsideAColliderHitItAtZero) {
    // Starts at the centre of the enemy.
    const auto ray = world.rayCast({3.0f, 0.5f}, {0.0f, 1.0f}, 5.0f);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->collider.collider, enemy);
    EXPECT_EQ(ray->distance, 0.0f);
    // There is no surface crossing to take a normal from, so the result is the reversed direction
    // of the ray.
    EXPECT_EQ(ray->normal, (Vec2{0.0f, -1.0f}));

    QueryFilter fromOutside;
    fromOutside.startInColliders = false;
    // With its starting collider skipped, the ray goes up into empty space.
    EXPECT_FALSE(world.rayCast({3.0f, 0.5f}, {0.0f, 1.0f}, 5.0f, fromOutside).has_value());

    // The circle's lowest point is at y = 0.8, already 0.2 inside the enemy.
    const auto circle = world.circleCast({3.0f, 1.1f}, 0.3f, {0.0f, -1.0f}, 2.0f);
    ASSERT_TRUE(circle.has_value());
    EXPECT_EQ(circle->collider.collider, enemy);
    EXPECT_EQ(circle->distance, 0.0f);

    // The caster's own body can be left out.
    QueryFilter notMe;
    // Leaves out a whole body rather than one collider, so the ray goes on to the floor under the
    // enemy.
    notMe.ignoreBody = enemyBody;
    const auto past = world.rayCast({3.0f, 0.5f}, {0.0f, -1.0f}, 5.0f, notMe);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->collider.collider, floor);
}

TEST_F(PhysicsQueriesTest, CircleCastFindsTheClosestHitInTheMask) {
    const auto hit = world.circleCast({3.0f, 5.0f}, 0.5f, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.collider, enemy);
    // The distance is that of the centre: 5 - 1 - 0.5 = 3.5.
    EXPECT_NEAR(hit->distance, 3.5f, 0.03f);  // the circle's bottom meets the top at y = 1
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
    EXPECT_NEAR(hit->normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    const auto ground = world.circleCast({3.0f, 5.0f}, 0.5f, {0.0f, -1.0f}, 10.0f, {mask({"Ground"})});
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->collider.collider, floor);
    // With the enemy masked out the floor is next: 5 - 0 - 0.5 = 4.5.
    EXPECT_NEAR(ground->distance, 4.5f, 0.03f);

    // A wide circle passing beside the enemy's corner still clips it.
    const auto clip = world.circleCast({2.0f, 5.0f}, 0.6f, {0.0f, -1.0f}, 10.0f, {mask({"Enemy"})});
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->collider.collider, enemy);
    EXPECT_FALSE(world.circleCast({1.5f, 5.0f}, 0.4f, {0.0f, -1.0f}, 10.0f, {mask({"Enemy"})}).has_value());

    const auto box = world.boxCast({3.0f, 5.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->collider.collider, enemy);
    // Half the box's height is 0.5, so it travels as far as the circle did. The tolerance is a
    // little wider here.
    EXPECT_NEAR(box->distance, 3.5f, 0.05f);
}

TEST_F(PhysicsQueriesTest, DisabledAndNonSimulatedCollidersAreInvisible) {
    world.setColliderEnabled(enemy, false);
    // The floor lies under the enemy, so the ray has a hit to dereference even when the enemy is
    // not seen.
    EXPECT_EQ(world.rayCast({3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f)->collider.collider, floor);
    EXPECT_TRUE(world.overlapCircle({3.0f, 0.5f}, 0.2f, {mask({"Enemy"})}).empty());
    // Enabled again and checked first, so that the miss further down can come from setSimulated()
    // alone.
    world.setColliderEnabled(enemy, true);
    EXPECT_EQ(world.rayCast({3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f)->collider.collider, enemy);
    world.setSimulated(enemyBody, false);
    EXPECT_FALSE(world.circleCast({3.0f, 5.0f}, 0.2f, {0.0f, -1.0f}, 10.0f, {mask({"Enemy"})}).has_value());
}

TEST_F(PhysicsQueriesTest, DegenerateCastsReturnNothingRatherThanFail) {
    // Apart from the one bad value, each ray here would reach the floor 5 m below, so an empty
    // result comes from refusing the input.
    EXPECT_FALSE(world.rayCast({0.0f, 5.0f}, {0.0f, 0.0f}, 10.0f).has_value());
    EXPECT_FALSE(world.rayCast({0.0f, 5.0f}, {0.0f, -1.0f}, 0.0f).has_value());
    EXPECT_FALSE(world.rayCast({0.0f, 5.0f}, {0.0f, -1.0f}, -4.0f).has_value());
    EXPECT_FALSE(world.rayCast({std::nanf(""), 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    EXPECT_FALSE(world.circleCast({0.0f, 5.0f}, std::nanf(""), {0.0f, -1.0f}, 10.0f).has_value());
    // A finite box at this spot would overlap the floor, so the infinite width is what makes the
    // result empty.
    EXPECT_TRUE(world.overlapBox({0.0f, 0.0f}, {INFINITY, 1.0f}, 0.0f).empty());
}

}  // namespace
}  // namespace hl::test
