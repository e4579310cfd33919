// Bodies: falling and resting, determinism, teleports, gravity scale, forces
// against impulses, mass, kinematic and stale handles.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "physics/PhysicsTestScene.h"

namespace hl::test {
namespace {

class PhysicsWorldTest : public PhysicsTestScene {};

TEST_F(PhysicsWorldTest, FallingBoxLandsOnTheFloorAndRests) {
    addFloor();
    const BodyId box = addDynamicBox({0.0f, 5.0f}, 2);
    // At 0.02 s a step this is half a second of free fall, a drop of about 1.25 m, so the box
    // should be near 3.7 and not yet on the floor.
    steps(25);
    EXPECT_LT(world.position(box).y, 4.0f);  // it does fall
    steps(275);
    // The bottom of the box sits on the floor top (y = 0) within the solver's skin.
    EXPECT_NEAR(world.position(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(world.velocity(box).y, 0.0f, 0.01f);
    EXPECT_NEAR(world.rotation(box), 0.0f, 0.01f);
    // The 0.03 tolerance above would also let a slowly sinking box through. Comparing with its own
    // height 50 steps later catches such a drift.
    const float rested = world.position(box).y;
    steps(50);
    EXPECT_NEAR(world.position(box).y, rested, 1e-4f);
}

// Runs a small pile-up with impulses and returns every position and report.
struct Trace {
    // Three floats per body and step, x, y and rotation: 20 bodies over 200 steps give 12000
    // values.
    std::vector<float> values;
    std::vector<PhysicsEvent> events;
};

// Builds its own world on every call, so a second run can differ from the first only if the
// simulation itself is not repeatable.
Trace runPile() {
    PhysicsWorld w;
    BodyDef ground;
    ground.type = BodyType::Static;
    const BodyId g = w.createBody(ground);
    w.addCollider(g, ColliderDef::box({30.0f, 1.0f}));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 20; ++i) {
        BodyDef bd;
        // Five columns 0.7 apart, each body 0.9 higher than the one before. Body 7 is in column 2,
        // at x = 2 * 0.7 - 1.5 = -0.1 and y = 2 + 7 * 0.9 = 8.3, so the bodies tumble onto one
        // another as they land.
        bd.position = {static_cast<float>(i % 5) * 0.7f - 1.5f, 2.0f + static_cast<float>(i) * 0.9f};
        bd.rotation = static_cast<float>(i) * 13.0f;
        bd.userId = static_cast<std::uint64_t>(i + 10);
        const BodyId b = w.createBody(bd);
        w.addCollider(b, i % 2 == 0 ? ColliderDef::box({0.8f, 0.6f}) : ColliderDef::circle(0.35f));
        bodies.push_back(b);
    }
    Trace t;
    for (int s = 0; s < 200; ++s) {
        // Steps 0, 40, 80, 120 and 160 push bodies 0 to 4 in turn, which disturbs the pile while
        // it is still forming.
        if (s % 40 == 0) w.addImpulse(bodies[static_cast<std::size_t>(s / 40)], {3.0f, 4.0f});
        w.step(w.fixedStep());
        for (BodyId b : bodies) {
            t.values.push_back(w.position(b).x);
            t.values.push_back(w.position(b).y);
            t.values.push_back(w.rotation(b));
        }
        for (auto& e : w.takeEvents()) t.events.push_back(e);
    }
    return t;
}

TEST_F(PhysicsWorldTest, SameCallsGiveTheSameResultBitForBit) {
    const Trace a = runPile();
    const Trace b = runPile();
    // The sizes must match before the memcmp below, which reads a's length from both buffers.
    ASSERT_EQ(a.values.size(), b.values.size());
    // Compares bits, not values: a run that gave -0.0 where the other gave 0.0 would fail here
    // although the two floats compare equal.
    EXPECT_EQ(0, std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)));
    ASSERT_EQ(a.events.size(), b.events.size());
    // Without any reports the loop below would pass having compared nothing.
    ASSERT_FALSE(a.events.empty());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].self, b.events[i].self);
        EXPECT_EQ(a.events[i].other, b.events[i].other);
        EXPECT_EQ(a.events[i].phase, b.events[i].phase);
        EXPECT_EQ(0, std::memcmp(&a.events[i].normal, &b.events[i].normal, sizeof(Vec2)));
    }
}

TEST_F(PhysicsWorldTest, TeleportMovesAtOnceKeepsVelocityAndWakesTheBody) {
    addFloor();
    const BodyId box = addDynamicBox({0.0f, 0.5f}, 2);
    steps(200);  // settled on the floor and asleep
    // The body has to be asleep at this point, or finding it awake after the teleport would prove
    // nothing.
    ASSERT_FALSE(world.awake(box));

    world.teleport(box, {3.0f, 6.0f}, 45.0f);
    EXPECT_EQ(world.position(box), (Vec2{3.0f, 6.0f}));
    EXPECT_NEAR(world.rotation(box), 45.0f, 1e-4f);
    EXPECT_TRUE(world.awake(box));
    steps(10);
    EXPECT_LT(world.position(box).y, 6.0f);  // falls from where it was put

    world.setVelocity(box, {1.0f, 0.0f});
    // No step runs between here and the last check, so gravity cannot change the velocity and
    // exact comparison is right. Each setter must leave alone what the other one sets: setPosition
    // the velocity, setRotation the position.
    world.setPosition(box, {-2.0f, 8.0f});
    EXPECT_EQ(world.velocity(box), (Vec2{1.0f, 0.0f}));
    world.setRotation(box, -30.0f);
    EXPECT_EQ(world.position(box), (Vec2{-2.0f, 8.0f}));
    EXPECT_NEAR(world.rotation(box), -30.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, GravityScaleZeroFloatsAndScaleTwoFallsTwiceAsFar) {
    // There is no floor and the boxes are 5 m apart, so none of them touches anything and gravity
    // alone moves them.
    const BodyId still = addDynamicBox({0.0f, 10.0f}, 1);
    const BodyId normal = addDynamicBox({5.0f, 10.0f}, 2);
    const BodyId heavy = addDynamicBox({10.0f, 10.0f}, 3);
    world.setGravityScale(still, 0.0f);
    world.setGravityScale(heavy, 2.0f);
    EXPECT_EQ(world.gravityScale(heavy), 2.0f);
    steps(30);
    EXPECT_EQ(world.position(still).y, 10.0f);
    EXPECT_EQ(world.velocity(still), (Vec2{}));
    const float dropNormal = 10.0f - world.position(normal).y;
    const float dropHeavy = 10.0f - world.position(heavy).y;
    EXPECT_GT(dropNormal, 0.5f);
    // Both boxes fall for the same 30 steps, so the ratio of the drops is the ratio of the scales,
    // whatever way the solver integrates. The check above keeps the divisor well away from zero.
    EXPECT_NEAR(dropHeavy / dropNormal, 2.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ImpulseChangesVelocityAtOnceForceOnlyDuringTheNextStep) {
    BodyDef bd;
    bd.gravityScale = 0.0f;
    bd.mass = 2.0f;
    const BodyId a = world.createBody(bd);
    const BodyId b = world.createBody(bd);
    world.addCollider(a, ColliderDef::box({1.0f, 1.0f}));
    world.addCollider(b, ColliderDef::box({1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(world.mass(a), 2.0f);

    world.addImpulse(a, {4.0f, 0.0f});
    world.addForce(b, {4.0f, 0.0f});
    EXPECT_FLOAT_EQ(world.velocity(a).x, 2.0f);  // impulse / mass
    EXPECT_FLOAT_EQ(world.velocity(b).x, 0.0f);  // force waits for the step

    world.step(0.02f);
    EXPECT_FLOAT_EQ(world.velocity(a).x, 2.0f);
    // A force of 4 on a mass of 2 accelerates by 2, and over 0.02 s that adds 0.04.
    EXPECT_NEAR(world.velocity(b).x, 4.0f / 2.0f * 0.02f, 1e-6f);
    world.step(0.02f);  // the force is not carried into later steps
    EXPECT_NEAR(world.velocity(b).x, 0.04f, 1e-6f);
}

TEST_F(PhysicsWorldTest, MassIsSetByDefaultAndFromDensityOnRequest) {
    BodyDef bd;
    const BodyId fixed = world.createBody(bd);
    world.addCollider(fixed, ColliderDef::box({2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(world.mass(fixed), 1.0f);  // whatever the collider size

    bd.autoMass = true;
    const BodyId dense = world.createBody(bd);
    ColliderDef cd = ColliderDef::box({2.0f, 3.0f});
    cd.density = 2.0f;
    world.addCollider(dense, cd);
    // The area 2 * 3 = 6 times the density 2 gives 12.
    EXPECT_NEAR(world.mass(dense), 12.0f, 1e-4f);

    world.setMass(dense, 5.0f);
    EXPECT_FLOAT_EQ(world.mass(dense), 5.0f);
    world.addCollider(dense, ColliderDef::circle(1.0f, {3.0f, 0.0f}));  // more colliders keep the set mass
    EXPECT_FLOAT_EQ(world.mass(dense), 5.0f);
    world.setFixedRotation(dense, true);
    EXPECT_FLOAT_EQ(world.mass(dense), 5.0f);
    // A mass of zero drops the fixed value and has it worked out from the colliders again. The
    // circle added in the meantime now counts too, so the result is more than the 12 of the box
    // alone.
    world.setMass(dense, 0.0f);  // back to density
    EXPECT_GT(world.mass(dense), 12.0f);
}

TEST_F(PhysicsWorldTest, FixedRotationIgnoresTorque) {
    BodyDef bd;
    bd.gravityScale = 0.0f;
    const BodyId free = world.createBody(bd);
    bd.fixedRotation = true;
    const BodyId fixed = world.createBody(bd);
    world.addCollider(free, ColliderDef::box({1.0f, 1.0f}));
    world.addCollider(fixed, ColliderDef::box({1.0f, 1.0f}));
    world.addTorque(free, 5.0f);
    world.addTorque(fixed, 5.0f);
    steps(5);
    EXPECT_GT(world.angularVelocity(free), 1.0f);
    // Exact zeros: with fixed rotation the torque must have no effect at all, not just a small
    // one.
    EXPECT_EQ(world.angularVelocity(fixed), 0.0f);
    EXPECT_EQ(world.rotation(fixed), 0.0f);
}

TEST_F(PhysicsWorldTest, KinematicMovesByVelocityOnlyAndStaticNeverMoves) {
    BodyDef bd;
    bd.type = BodyType::Kinematic;
    bd.velocity = {1.0f, 0.0f};
    const BodyId platform = world.createBody(bd);
    world.addCollider(platform, ColliderDef::box({3.0f, 0.5f}));
    // The definition is reused, so the wall is also created with the velocity of 1 along x.
    // Neither that nor the impulse below may move a static body.
    bd.type = BodyType::Static;
    bd.position = {0.0f, 5.0f};
    const BodyId wall = world.createBody(bd);
    world.addCollider(wall, ColliderDef::box({1.0f, 1.0f}));
    world.addImpulse(wall, {10.0f, 0.0f});
    world.addForce(platform, {0.0f, 100.0f});
    steps(50);
    // 50 steps of 0.02 s at 1 m/s make 1 m. The upward force of 100 and gravity must both leave y
    // at 0.
    EXPECT_NEAR(world.position(platform).x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.position(platform).y, 0.0f, 1e-6f);
    EXPECT_EQ(world.position(wall), (Vec2{0.0f, 5.0f}));
    EXPECT_EQ(world.bodyType(platform), BodyType::Kinematic);

    world.setBodyType(platform, BodyType::Dynamic);
    // 0.2 s of falling is roughly 0.2 m, which leaves a margin over the 0.1 asked for.
    steps(10);
    EXPECT_LT(world.position(platform).y, -0.1f);  // now it falls
}

TEST_F(PhysicsWorldTest, NonSimulatedBodyDoesNotMove) {
    const BodyId box = addDynamicBox({0.0f, 3.0f}, 2);
    world.setSimulated(box, false);
    steps(20);
    EXPECT_EQ(world.position(box).y, 3.0f);
    world.setSimulated(box, true);
    steps(20);
    EXPECT_LT(world.position(box).y, 3.0f);
}

TEST_F(PhysicsWorldTest, StaleHandlesAreIgnoredEvenWhenTheSlotIsReused) {
    ColliderId oldCollider;
    const BodyId old = addDynamicBox({1.0f, 2.0f}, 7, &oldCollider);
    world.destroyBody(old);
    EXPECT_FALSE(world.isValid(old));
    EXPECT_FALSE(world.isValid(oldCollider));

    ColliderId newCollider;
    const BodyId fresh = addDynamicBox({4.0f, 4.0f}, 8, &newCollider);
    // The test rests on this reuse. If the new box had another slot, the old handles would point
    // at nothing and the calls below could not hit the wrong body.
    EXPECT_EQ(fresh.index, old.index);  // same slot, new generation
    // Each of these calls would move, disable or destroy the new box or its collider if handles
    // were matched by index alone.
    world.setPosition(old, {100.0f, 100.0f});
    world.setColliderEnabled(oldCollider, false);
    world.destroyBody(old);
    world.removeCollider(oldCollider);
    EXPECT_EQ(world.position(fresh), (Vec2{4.0f, 4.0f}));
    EXPECT_TRUE(world.colliderEnabled(newCollider));
    // Reading through a stale handle gives zero values instead of those of the slot's new owner.
    EXPECT_EQ(world.position(old), (Vec2{}));
    EXPECT_EQ(world.bodyUserId(old), 0u);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, NonFiniteInputIsIgnored) {
    const BodyId box = addDynamicBox({1.0f, 2.0f}, 2);
    const float nan = std::nanf("");
    world.setPosition(box, {nan, 0.0f});
    world.setVelocity(box, {0.0f, INFINITY});
    world.addForce(box, {nan, nan});
    world.addImpulse(box, {INFINITY, 0.0f});
    world.setGravity({nan, 0.0f});
    // NaN, negative and zero times must not advance the world. A step that did run would show up
    // below as a velocity from gravity.
    world.step(nan);
    world.step(-1.0f);
    world.step(0.0f);
    EXPECT_EQ(world.position(box), (Vec2{1.0f, 2.0f}));
    EXPECT_EQ(world.velocity(box), (Vec2{}));
    EXPECT_EQ(world.gravity(), (Vec2{0.0f, -9.81f}));
    // A force waits for the next step, so a NaN force that had been stored would not show in the
    // checks above. One real step brings it out.
    steps(1);
    EXPECT_TRUE(std::isfinite(world.position(box).y));
}

}  // namespace
}  // namespace hl::test
