/*
 * Checks that positions flow both ways between game objects and the physics world: stepping moves
 * the objects of falling bodies, and objects moved by code carry their bodies along. A test builds
 * its own BodyFixture, places objects through it or through scene JSON, advances time with
 * steps(), then reads objects, components or the physics world. After a change to a component,
 * parent or position a step is run before the result is read. Resting heights are compared with a
 * small tolerance, while things that must stand still are compared exactly.
 */
#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "platform/body/Physics2D.h"

using namespace hl;
using namespace hl::test;

TEST(Motion, BoxFallsOntoStaticGroundAndRestsThere) {
    BodyFixture f;
    GameObject* ground = f.ground("ground", {0, 0}, {10, 1});
    GameObject* box = f.crate("box", {0, 3});
    f.steps(150);
    EXPECT_NEAR(box->position().y, 1.0f, 0.02f);  // ground top 0.5 + half the box
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->rotation(), 0.0f, 0.01f);
    EXPECT_NEAR(box->getComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(ground->position(), Vec2(0, 0));

    auto log = f.take();
    ASSERT_FALSE(log.empty());
    // Exactly one enter over 150 steps: a contact that lasts must not be reported as new again
    // while the box settles.
    EXPECT_EQ(std::count(log.begin(), log.end(), "box.contactEnter:ground"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ground.contactEnter:box"), 1);
    // Normals point from the other collider into the one told.
    const ContactReport& onBox = box->getComponent<ContactLog>()->last;
    EXPECT_NEAR(onBox.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(onBox.otherCollider, ground->getComponent<BoxCollider2D>());
    EXPECT_EQ(onBox.ownCollider, box->getComponent<BoxCollider2D>());
    EXPECT_NEAR(ground->getComponent<ContactLog>()->last.normal.y, -1.0f, 1e-3f);
}

TEST(Motion, SceneDataBuildsBodiesWithScaleAndChildColliders) {
    BodyFixture f;
    // An unscaled box collider is 1 by 1, so the floor becomes 20 by 1 with its top at -0.5 + 0.5
    // = 0. The cart has no collider of its own and is held up by its child's. Its frozen rotation
    // keeps the wheel straight below it, which the expected heights depend on.
    f.write("scenes/Yard.json", R"({"objects": [
        {"name": "floor", "position": [0, -0.5], "scale": [20, 1],
         "components": [{"type": "BoxCollider2D", "friction": 1.0}]},
        {"name": "cart", "position": [0, 4], "scale": [2, 2],
         "components": [{"type": "Rigidbody2D", "freezeRotation": true}],
         "children": [{"name": "wheel", "position": [0, -0.5],
                       "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]}]})");
    f.engine->scenes().loadNow("Yard");
    f.steps(150);
    GameObject* cart = f.engine->scene().find("cart");
    GameObject* wheel = f.engine->scene().find("wheel");
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(wheel, nullptr);
    // The wheel sits 0.5 * 2 below the cart's centre with radius 0.25 * 2,
    // on a floor whose top is at 0.
    EXPECT_NEAR(wheel->position().y, 0.5f, 0.02f);
    // The cart's centre stays 0.5 * 2 = 1 above the wheel's, so 0.5 + 1 = 1.5.
    EXPECT_NEAR(cart->position().y, 1.5f, 0.02f);
    EXPECT_EQ(wheel->getComponent<CircleCollider2D>()->attachedRigidbody(), cart->getComponent<Rigidbody2D>());
    // Both live in one body: the cart's.
    EXPECT_EQ(f.physics->world().bodyCount(), 2u);
}

TEST(Motion, MovingAnObjectTeleportsItsBody) {
    BodyFixture f;
    GameObject* floating = f.crate("floating", {0, 0}, 0.0f);
    GameObject* wall = f.ground("wall", {10, 0}, {1, 1});
    // Stepping once before the moves means that bodies already simulated at the old places have to
    // follow, not just bodies built at the new ones.
    f.steps(1);
    floating->setPosition({5, 2});
    wall->setPosition({-10, 0});
    f.steps(1);
    EXPECT_NEAR(floating->getComponent<Rigidbody2D>()->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(floating->position().y, 2.0f, 1e-5f);
    // A static collider moved by code goes along too.
    auto hit = Physics2D::raycast({-5, 0}, {-1, 0}, 20.0f);
    // The wall's right face is at -10 + 0.5 = -9.5. The ray starts at -5 and heads left, so it
    // would miss a collider left behind at x = 10.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, wall);
    EXPECT_NEAR(hit->point.x, -9.5f, 1e-4f);
}

TEST(Motion, KinematicMovePositionCarriesThereInOneStep) {
    BodyFixture f;
    GameObject* lift = f.object("lift", {0, 0});
    auto* rb = lift->addComponent<Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so the lift can be expected to hold its height
    // exactly between moves.
    rb->bodyType = Rigidbody2D::kKinematic;
    lift->addComponent<BoxCollider2D>()->size = {3, 0.5f};
    f.steps(1);
    rb->movePosition({0, 1});
    f.steps(1);
    EXPECT_EQ(lift->position(), Vec2(0, 1));
    f.steps(5);
    EXPECT_EQ(lift->position(), Vec2(0, 1));  // one step's move, no drift afterwards
}

TEST(Motion, NoStepsWhileTimeIsStopped) {
    BodyFixture f;
    GameObject* box = f.crate("box", {0, 3});
    f.steps(5);
    // Taken after five steps, when the box is already falling, so that standing still below is due
    // to the stopped clock and not to a box at rest.
    Vec2 before = box->position();
    auto stepsBefore = f.physics->stepCount();
    f.engine->clock().setTimeScale(0.0f);
    // With the time scale at 0 these frames pass without a physics step, as the unchanged
    // stepCount() shows.
    f.steps(20);
    EXPECT_EQ(box->position(), before);
    EXPECT_EQ(f.physics->stepCount(), stepsBefore);
    f.engine->clock().setTimeScale(1.0f);
    f.steps(1);
    EXPECT_LT(box->position().y, before.y);
}

TEST(Motion, RigidbodyAddedLaterTakesOverTheColliderAndGivesItBack) {
    BodyFixture f;
    f.ground("floor", {0, -5}, {10, 1});
    GameObject* block = f.object("block", {0, 0});
    block->addComponent<BoxCollider2D>();
    f.steps(10);
    EXPECT_EQ(block->position(), Vec2(0, 0));  // static on its own

    auto* rb = block->addComponent<Rigidbody2D>();
    f.steps(10);
    EXPECT_LT(block->position().y, -0.1f);
    EXPECT_EQ(block->getComponent<BoxCollider2D>()->attachedRigidbody(), rb);

    f.engine->destroy(rb);
    // Destroying takes effect at the end of the frame, so one step has to pass before the block's
    // resting place is read.
    f.steps(1);
    Vec2 stopped = block->position();
    f.steps(10);
    EXPECT_EQ(block->position(), stopped);
    EXPECT_EQ(block->getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // The ray reaches down to y = -5 and would meet the floor's top at -4.5 if the block's
    // collider had vanished with its Rigidbody2D. Hitting the block shows that the collider stands
    // in the world on its own again.
    auto hit = Physics2D::raycast({0, 5}, {0, -1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, block);
}

TEST(Motion, SceneChangeRebuildsTheWorldAndKeepsCarriedBodies) {
    BodyFixture f;
    f.write("scenes/A.json", R"({"objects": [
        {"name": "floorA", "position": [0, 0], "scale": [10, 1], "components": [{"type": "BoxCollider2D"}]},
        {"name": "hen", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]})");
    f.write("scenes/B.json", R"({"objects": [
        {"name": "floorB", "position": [0, -10], "scale": [10, 1], "components": [{"type": "BoxCollider2D"}]}]})");
    f.engine->scenes().loadNow("A");
    f.steps(100);
    GameObject* hen = f.engine->scene().find("hen");
    ASSERT_NE(hen, nullptr);
    EXPECT_NEAR(hen->position().y, 1.0f, 0.02f);
    f.engine->dontDestroyOnLoad(hen);

    f.engine->scenes().loadNow("B");
    // Read before a step is run: the rebuilt world must be complete as soon as loadNow() returns.
    EXPECT_EQ(f.physics->world().bodyCount(), 2u);      // floorB and the hen
    EXPECT_EQ(f.physics->world().colliderCount(), 2u);
    f.steps(150);
    // Floor top -10 + 0.5 plus half the hen gives -9. The hen rested at 1 before, so getting here
    // also shows that floorA no longer holds it up.
    EXPECT_NEAR(hen->position().y, -9.0f, 0.02f);
}

TEST(Motion, ColliderMovedToAnotherParentChangesBody) {
    BodyFixture f;
    GameObject* hen = f.crate("hen", {0, 10});
    // The egg has a collider but no Rigidbody2D, so as a child it belongs to the hen's body. Once
    // it has no parent it has no body to follow and must stand still as a static collider.
    GameObject* egg = f.engine->scene().createObject("egg", hen);
    egg->setLocalPosition({2, 0});
    auto* shell = egg->addComponent<CircleCollider2D>();
    f.steps(1);
    EXPECT_EQ(shell->attachedRigidbody(), hen->getComponent<Rigidbody2D>());
    egg->setParent(nullptr);  // laid: stays where it is
    f.steps(1);
    EXPECT_EQ(shell->attachedRigidbody(), nullptr);
    Vec2 laid = egg->position();
    f.steps(20);
    EXPECT_EQ(egg->position(), laid);
    EXPECT_LT(hen->position().y, laid.y - 0.5f);
    // The one collider left is the hen's own box; the egg's circle must have been taken off the
    // body, or it would go on colliding beside the falling hen.
    EXPECT_EQ(f.physics->world().colliders(hen->getComponent<Rigidbody2D>()->bodyId()).size(), 1u);
}

TEST(Motion, SameSceneSameStepsSameBits) {
    // Each call builds a fresh fixture that is gone when the call returns, so the second run can
    // inherit nothing from the first.
    auto run = [] {
        BodyFixture f;
        f.ground("floor", {0, 0}, {20, 1});
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 5; ++i) {
            // The boxes are shifted by 0.3 and turned by 10 degrees more each, so the last starts
            // at (1.2, 6.4) turned by 40. They overlap sideways and tumble onto one another, which
            // lets small differences in solving order grow into visible ones.
            GameObject* b = f.crate("b" + std::to_string(i), {0.3f * static_cast<float>(i), 2.0f + 1.1f * static_cast<float>(i)});
            b->setRotation(10.0f * static_cast<float>(i));
            boxes.push_back(b);
        }
        f.steps(120);
        std::vector<float> out;
        for (auto* b : boxes) out.insert(out.end(), {b->position().x, b->position().y, b->rotation()});
        return out;
    };
    // Compares 15 floats without tolerance, so a single differing rounding fails the test.
    EXPECT_EQ(run(), run());
}
