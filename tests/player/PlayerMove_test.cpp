#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/view/SpriteRenderer.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct WalkCase {
    const char* name;
    float speed;
    float stepPerPhysicsStep;
};

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

// Walking grows with the square of the speed factor, one rounded step per physics step.
TEST_P(WalkTest, OneRawStepPerPhysicsStep) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    ASSERT_FLOAT_EQ(p.moveSpeed, 5.0f);
    p.speed = GetParam().speed;
    f.input().joystickKeyHorizontalRaw = 1.0f;
    f.steps(1);  // the input frame picks the held button up
    for (int i = 0; i < 5; ++i) {
        float before = p.gameObject().position().x;
        f.steps(1);
        EXPECT_NEAR(p.gameObject().position().x - before, GetParam().stepPerPhysicsStep, 1e-5f) << "step " << i;
        EXPECT_NEAR(p.currentMoveS, GetParam().stepPerPhysicsStep, 1e-5f);
    }
    EXPECT_TRUE(p.an->getBool("walk"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkTest,
                         ::testing::Values(WalkCase{"FullSpeed", 1.0f, 0.1f}, WalkCase{"HalfSpeed", 0.5f, 0.025f}),
                         NameOf{});

TEST(PlayerMove, StepsRoundToThousandthsWithHalvesToEven) {
    EXPECT_FLOAT_EQ(PlayerController::roundStep(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(PlayerController::roundStep(0.0625f), 0.062f);   // 62.5 goes down to even
    EXPECT_FLOAT_EQ(PlayerController::roundStep(0.1875f), 0.188f);   // 187.5 goes up to even
    EXPECT_FLOAT_EQ(PlayerController::roundStep(-0.0625f), -0.062f);
    EXPECT_FLOAT_EQ(PlayerController::roundStep(0.00049f), 0.0f);
}

TEST(PlayerMove, LeftMirrorsTheSpriteAndStopKeepsIt) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    f.input().joystickKeyHorizontalRaw = -1.0f;
    f.steps(3);
    EXPECT_TRUE(p.sr->flipX);
    f.input().joystickKeyHorizontalRaw = 0.0f;
    f.steps(3);
    EXPECT_TRUE(p.sr->flipX);
    EXPECT_FALSE(p.an->getBool("walk"));
}

TEST(PlayerMove, StunHoldsTheChickenStill) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    p.SetStun(0.5f);
    f.input().joystickKeyHorizontalRaw = 1.0f;
    float x = p.gameObject().position().x;
    f.seconds(0.3);
    EXPECT_TRUE(p.isStun);
    EXPECT_FLOAT_EQ(p.gameObject().position().x, x);
    f.seconds(0.4);
    EXPECT_FALSE(p.isStun);
    EXPECT_GT(p.gameObject().position().x, x);
}

// On a slide the chicken keeps gliding the last way it was steered, on top of
// its walking step; a stronger or opposite input takes the slide over.
TEST(PlayerMove, SlideGlidesOnAndTurnsWithTheInput) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    auto stepOf = [&] {
        float before = p.gameObject().position().x;
        f.steps(1);
        return p.gameObject().position().x - before;
    };
    f.input().joystickKeyHorizontalRaw = 1.0f;
    f.steps(1);
    p.MoveSlide();
    stepOf();
    EXPECT_NEAR(stepOf(), 0.2f, 1e-4f);  // walk and slide
    f.input().joystickKeyHorizontalRaw = 0.0f;
    f.steps(1);
    EXPECT_NEAR(stepOf(), 0.1f, 1e-4f);  // glides on without input
    f.input().joystickKeyHorizontalRaw = -1.0f;
    f.steps(2);
    EXPECT_NEAR(stepOf(), -0.2f, 1e-4f);  // turned round
    p.MoveSlideStop();
    f.steps(2);
    EXPECT_FALSE(p.isSlide);
    EXPECT_NEAR(stepOf(), -0.1f, 1e-4f);  // walking only
}

TEST(PlayerMove, CoolTimeDialRunsThenCallsItsAction) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    int calls = 0;
    p.PlayerActCoolTimeSet(1.0f, [&] { ++calls; });
    EXPECT_TRUE(p.CircleCoolTime->activeSelf());
    f.seconds(0.5);
    EXPECT_NEAR(p.CircleValue->fillAmount, 0.5f, 0.05f);
    f.seconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p.CircleCoolTime->activeSelf());
    EXPECT_FLOAT_EQ(p.CircleValue->fillAmount, 1.0f);

    p.PlayerActCoolTimeSet(1.0f, [&] { ++calls; });
    f.seconds(0.3);
    p.PlayerActCoolTimeStop();
    f.seconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p.CircleCoolTime->activeSelf());

    // A new dial replaces a running one: its time is not counted twice.
    int replaced = 0;
    p.PlayerActCoolTimeSet(1.0f, [&] { ++replaced; });
    f.seconds(0.3);
    p.PlayerActCoolTimeSet(1.0f, [&] { ++calls; });
    f.seconds(0.8);
    EXPECT_EQ(calls, 1);
    f.seconds(0.3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(replaced, 0);
}

TEST(PlayerJump, RefusedWhileTimeStandsStill) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    ASSERT_TRUE(p.isGround);
    f.engine->clock().setTimeScale(0.0f);
    f.input().JoyStickJump();
    f.steps(3);
    EXPECT_FALSE(p.isPressJump);
    EXPECT_FALSE(p.an->isTriggerSet("jumpT"));

    f.engine->clock().setTimeScale(1.0f);
    f.input().JoyStickJump();
    f.steps(1);
    EXPECT_TRUE(p.isPressJump);
}

struct JumpCase {
    const char* name;
    float speed;
    float forceFactor;
};

class JumpForceTest : public ::testing::TestWithParam<JumpCase> {};

// The jump is one step of force: jumpSpeed at speed 1, 0.8 x speed x jumpSpeed otherwise.
TEST_P(JumpForceTest, ForceFollowsTheSpeedFactor) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    p.rb->gravityScale = 0.0f;  // the step's velocity is then the force's alone
    p.speed = GetParam().speed;
    EXPECT_FLOAT_EQ(PlayerController::jumpFactor(GetParam().speed), GetParam().forceFactor);
    f.input().JoyStickJump();
    f.steps(1);  // the jump frame: the force waits for the next step
    ASSERT_TRUE(p.isPressJump);
    f.steps(1);
    float expected = p.jumpSpeed * GetParam().forceFactor * 0.02f / p.rb->mass;
    EXPECT_NEAR(p.rb->velocity().y, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, JumpForceTest,
                         ::testing::Values(JumpCase{"FullSpeed", 1.0f, 1.0f}, JumpCase{"HalfSpeed", 0.5f, 0.4f},
                                           JumpCase{"DoubleSpeed", 2.0f, 1.6f}),
                         NameOf{});

// With the prefab's tuning the chicken leaves the ground, rises well above
// its own height and lands again; the landing event ends the jump.
TEST(PlayerJump, PrefabJumpArcsAndLands) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    float ground = p.gameObject().position().y;
    f.input().JoyStickJump();
    float top = ground;
    bool leftGround = false;
    for (int i = 0; i < 150; ++i) {
        f.steps(1);
        top = std::max(top, p.gameObject().position().y);
        leftGround = leftGround || !p.isGround;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_GT(top - ground, 2.0f);
    EXPECT_LT(top - ground, 3.5f);
    EXPECT_TRUE(p.isGround);
    EXPECT_FALSE(p.isPressJump);
    EXPECT_NEAR(p.gameObject().position().y, ground, 0.05f);
    EXPECT_EQ(p.an->currentStateName(), "Player_Idle");
}

TEST(PlayerAbility, KeyUsesOnlyTheLiveSlot) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    ASSERT_EQ(p.abilitys.size(), 6u);
    std::vector<FakeAbility*> powers;
    for (auto& slot : p.abilitys) powers.push_back(slot->addComponent<FakeAbility>());
    p.PlayerAbilitySet(3);
    EXPECT_TRUE(p.abilitys[3]->activeSelf());
    EXPECT_FALSE(p.abilitys[0]->activeSelf());
    f.input().JoyStickAbility(0);
    f.steps(2);
    EXPECT_EQ(powers[3]->uses, 1);
    EXPECT_EQ(powers[0]->uses, 0);
    p.PlayerBarrierSet();
    EXPECT_TRUE(p.abilitys[5]->activeSelf());
    EXPECT_FALSE(p.abilitys[3]->activeSelf());
    EXPECT_EQ(p.playerAbility.get(), p.abilitys[5].get());
}

}  // namespace
}  // namespace hl::test
