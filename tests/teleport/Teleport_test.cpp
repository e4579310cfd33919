// The sky-blue chicken's teleport on its real prefab: the slowed time and the
// draining timer, the marker moved by the arrows and by a finger dragging the
// ability button, the allowed area and the ground, the jump, the cooldown and
// the pointer version.
#include <gtest/gtest.h>

#include <cmath>

#include "TeleportFixture.h"
#include "platform/core/Engine.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/fx/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/view/ScreenGlitch.h"
#include "platform/view/SpriteRenderer.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

::testing::AssertionResult near(Vec2 a, Vec2 b, float eps = 0.05f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

TEST(Teleport, AimingSlowsTimeToAQuarterAndDrainsTenTimerSecondsARealSecond) {
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    ASSERT_EQ(f.player().playerAbility->name(), "Ability_Teleport");  // the joystick one by default
    EXPECT_EQ(f.gm().timer, 300);
    f.holdK();
    EXPECT_TRUE(t.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 0.025f);
    EXPECT_EQ(f.gm().timer, 299);  // one second at once
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.194f);
    EXPECT_TRUE(t.teleportPosObj->activeInHierarchy());
    EXPECT_TRUE(t.teleportLine->gameObject().activeInHierarchy());

    // Three real seconds of aiming: about ten timer seconds each (the timer
    // counts whole frames, so a little less), 31 at most with the first.
    f.seconds(3.0);
    EXPECT_GE(300 - f.gm().timer, 25);
    EXPECT_LE(300 - f.gm().timer, 31);
    // The clock's countdown goes by real seconds.
    EXPECT_FLOAT_EQ(t.currentTime, 12.0f);

    f.letGoK();
    EXPECT_FALSE(t.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);
    EXPECT_FLOAT_EQ(t.abilityCurrentCoolDown, 30.0f);
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.0f);
    EXPECT_FALSE(t.teleportPosObj->activeInHierarchy());
    int before = f.gm().timer;
    f.seconds(2.0);
    EXPECT_NEAR(before - f.gm().timer, 2, 1);
}

// The arrows move the knob across its whole reach in a real second; the
// destination is the chicken plus ten units per unit of knob, held in the area.
struct ArrowCase {
    const char* name;
    Key first;
    double firstSeconds;
    Key second;  // Key::Count: none
    double secondSeconds;
    Vec2 at;            // the expected destination (the chicken stands at x 0 on the floor)
    bool refused;       // the last try touched ground
};


class TeleportArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TeleportArrows, MoveTheMarkerAndTheChickenLandsOnIt) {
    const ArrowCase& c = GetParam();
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    const Vec2 start = f.chicken();
    f.holdK();
    f.key(c.first, true);
    f.seconds(c.firstSeconds);
    f.key(c.first, false);
    if (c.second != Key::Count) {
        f.key(c.second, true);
        f.seconds(c.secondSeconds);
        f.key(c.second, false);
    }
    f.steps(2);
    // The arrows steered the marker, not the chicken.
    EXPECT_TRUE(near(f.chicken(), start));
    EXPECT_TRUE(near(t.teleportPos, c.at, 0.12f)) << c.name;
    EXPECT_EQ(t.isDestinationRefused, c.refused);
    EXPECT_TRUE(near(t.teleportPosObj->position(), t.teleportPos, 1e-4f));
    const Vec2 reach = t.teleportPos - start;
    EXPECT_LE(std::sqrt(reach.x * reach.x + reach.y * reach.y), 10.0f + 1e-3f);
    Rect area;
    ASSERT_TRUE(t.allowedArea(area));
    EXPECT_TRUE(area.contains(t.teleportPos));

    const Vec2 target = t.teleportPos;
    f.letGoK();
    f.arrive();
    EXPECT_TRUE(near(f.chicken(), target, 0.1f)) << "put where the marker was";
    f.land();
    EXPECT_FLOAT_EQ(f.player().playerAnimObj->localScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TeleportArrows,
    ::testing::Values(
        // Three tenths of a second to the right: three units, short of the wall.
        ArrowCase{"HalfReachRight", Key::Left, 0.0, Key::Right, 0.3, {3.0f, 0.0f}, false},
        // Right, then up: over the wall (x 5.5..6.5, up to y 5).
        ArrowCase{"OverTheWall", Key::Right, 0.8, Key::Up, 0.5, {8.0f, 5.0f}, false},
        // Straight up for long: the knob stops at its reach, the area holds it at y 7.
        ArrowCase{"UpHeldAtTheAreaTop", Key::Up, 2.0, Key::Count, 0.0, {0.0f, 7.0f}, false},
        // Into the wall: refused there, the marker waits at the last clear spot.
        ArrowCase{"IntoTheWallIsRefused", Key::Right, 0.6, Key::Count, 0.0, {5.2f, 0.0f}, true}),
    NameOf{});

TEST(Teleport, ReleasingAtOnceLeavesTheChickenWhereItStoodAndTheCooldownRefusesTheNext) {
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    const Vec2 start = f.chicken();
    f.holdK();
    f.letGoK();
    f.land();
    EXPECT_TRUE(near(f.chicken(), start, 0.05f));
    EXPECT_GT(t.abilityCurrentCoolDown, 29.0f);

    // Ten seconds on, a press is refused: no aiming, the ring flashes.
    f.seconds(10.0);
    f.holdK();
    EXPECT_FALSE(t.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 1.0f);
    Image* ring = t.abilityCooldownCircle.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ring->color.r, 0.9f);
    f.letGoK();

    // Thirty seconds after the jump it aims again.
    f.seconds(21.0);
    f.holdK();
    EXPECT_TRUE(t.isAbilityEnable);
}

TEST(Teleport, AFingerDraggingTheAbilityButtonMovesTheKnobAndTheMarker) {
    TeleportFixture f;
    Ability_Teleport& t = f.joystick();
    const Vec2 start = f.chicken();
    const Vec2 button = f.abilityButton();
    // The finger goes down on the button: the press reaches the power a frame later.
    f.input->setTouch(7, button, true);
    f.steps(2);
    ASSERT_TRUE(t.isAbilityEnable);
    EXPECT_EQ(t.touchFingerId, 7);
    EXPECT_TRUE(t.joystickBack->activeInHierarchy());
    EXPECT_EQ(t.joystick->parent(), t.joystickBack.get());

    // Half a unit up and to the left of the button: the knob follows, the marker goes ten times as far.
    const Vec2 drag{-0.3f * TeleportFixture::kCanvasPerUnit, 0.4f * TeleportFixture::kCanvasPerUnit};
    f.input->setTouch(7, button + drag, true);
    f.steps(2);
    EXPECT_TRUE(near(t.knobOffset(), {-0.3f, 0.4f}, 0.01f));
    EXPECT_NEAR(t.fSqr, 0.5f, 1e-4f);
    EXPECT_TRUE(near(t.teleportPos, start + Vec2{-3.0f, 4.0f}, 0.05f));
    // The knob's picture sits that far from the base's middle.
    EXPECT_TRUE(near(t.joystickRect->anchoredPosition, drag, 0.5f));

    // Far past the base: the knob stops at its radius.
    f.input->setTouch(7, button + Vec2{-4.0f * TeleportFixture::kCanvasPerUnit, 0.0f}, true);
    f.steps(2);
    EXPECT_NEAR(t.fSqr, 1.0f, 1e-4f);
    EXPECT_TRUE(near(t.teleportPos, start + Vec2{-10.0f, 0.0f}, 0.05f));

    // Lifting the finger teleports; the knob goes home.
    const Vec2 target = t.teleportPos;
    f.input->setTouch(7, button + Vec2{-4.0f * TeleportFixture::kCanvasPerUnit, 0.0f}, false);
    f.steps(3);
    EXPECT_FALSE(t.isAbilityEnable);
    EXPECT_FALSE(t.joystickBack->activeInHierarchy());
    EXPECT_EQ(t.joystick->parent(), t.defaultParent.get());
    f.arrive();
    EXPECT_TRUE(near(f.chicken(), target, 0.1f));
}

TEST(Teleport, ADeathWhileAimingEndsItWithoutAJump) {
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    const Vec2 start = f.chicken();
    f.holdK();
    f.key(Key::Right, true);
    f.seconds(0.5);
    f.player().GameOver();
    f.steps(2);
    EXPECT_FALSE(t.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);
    EXPECT_FALSE(t.teleportPosObj->activeInHierarchy());
    EXPECT_NEAR(f.chicken().x, start.x, 0.2f);
}

TEST(Teleport, InABossRunTheAllowedAreaGoesWithTheCamera) {
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    GameObject& area = t.teleportRange->gameObject();
    EXPECT_EQ(area.position(), (Vec2{0.0f, 3.0f}));
    GameObject* camera = f.find("Main Camera");
    f.gm().isBossStage = true;
    camera->setPosition({40.0f, 6.0f});
    f.steps(1);
    EXPECT_EQ(area.position(), (Vec2{40.0f, 6.0f}));
    Rect r;
    ASSERT_TRUE(t.allowedArea(r));
    EXPECT_EQ(r, (Rect{25.0f, 2.0f, 30.0f, 8.0f}));
    // The shading covers the area wherever it is.
    EXPECT_EQ(t.teleportRangeSpr->gameObject().position(), (Vec2{40.0f, 6.0f}));
    EXPECT_EQ(t.teleportRangeSpr->size, (Vec2{30.0f, 8.0f}));
    f.gm().isBossStage = false;
    f.steps(1);
    EXPECT_EQ(area.position(), (Vec2{0.0f, 3.0f}));
}

TEST(Teleport, TheLinesPatternRepeatsOncePerWidthAndTheAreaShowsOnlyWhileAiming) {
    TeleportFixture f;
    TeleportAbility& t = f.teleport();
    EXPECT_FLOAT_EQ(t.teleportRangeSpr->color.a, 0.0f);
    f.holdK();
    f.key(Key::Right, true);
    f.seconds(1.0);  // 0.25 s of game time: the area's fade in is done
    EXPECT_NEAR(t.teleportRangeSpr->color.a, 0.6f, 1e-3f);
    EXPECT_NEAR(t.teleportLine->tilesPerUnit, 1.0f / t.teleportLine->startWidth, 1e-4f);
    EXPECT_EQ(t.teleportLine->textureMode, LineTextureMode::Tile);
    EXPECT_TRUE(near(t.teleportLine->points.back(), t.teleportPos, 1e-4f));
    f.key(Key::Right, false);
    f.letGoK();
    f.seconds(0.5);
    EXPECT_FLOAT_EQ(t.teleportRangeSpr->color.a, 0.0f);
}

TEST(TeleportPointer, ThePlainSettingPicksThePointerVersion) {
    TeleportFixture f(/*mapId=*/1, /*pointerAim=*/true);
    ASSERT_EQ(f.player().playerAbility->name(), "Ability_TeleportRemaked");
    EXPECT_TRUE(f.player().playerAbility->activeSelf());
    EXPECT_FALSE(f.find("Ability_Teleport")->activeSelf());
    EXPECT_EQ(f.player().abilitys[4].get(), f.player().playerAbility.get());
}

TEST(TeleportPointer, APointerDragAimsWithinFiveUnitsAndTheLiftTeleportsAFrameLater) {
    TeleportFixture f(1, true);
    Ability_TeleportRemaked& t = f.pointer();
    const Vec2 start = f.chicken();
    f.holdK();
    f.letGoK();
    ASSERT_TRUE(t.isAbilityEnable);
    EXPECT_TRUE(t.isSkillActive);
    EXPECT_FLOAT_EQ(f.player().speed, 0.0f);  // neither walking nor jumping meanwhile
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 0.25f);

    // Camera at (0, 2): the canvas middle (960, 540) is that point; 108 canvas units a unit.
    const Vec2 middle{960.0f, 540.0f};
    const float u = TeleportFixture::kCanvasPerUnit;
    f.input->setPointer(middle + Vec2{-2.0f * u, 0.0f}, true);
    f.steps(1);
    EXPECT_TRUE(t.isTeleporting);
    f.input->setPointer(middle + Vec2{-3.0f * u, 1.0f * u}, true);
    f.steps(2);
    EXPECT_TRUE(near(t.teleportPos, Vec2{-3.0f, 3.0f}, 0.05f));
    // Far away: five units from the chicken at most, towards the pointer.
    f.input->setPointer(middle + Vec2{-12.0f * u, 2.0f * u - start.y * u}, true);
    f.steps(2);
    const Vec2 reach = t.teleportPos - start;
    EXPECT_NEAR(std::sqrt(reach.x * reach.x + reach.y * reach.y), 5.0f, 0.01f);

    const Vec2 target = t.teleportPos;
    f.input->setPointer(middle + Vec2{-12.0f * u, 2.0f * u - start.y * u}, false);
    f.steps(1);
    EXPECT_FALSE(t.isSkillActive);
    EXPECT_TRUE(t.isAbilityEnable);  // one frame between the lift and the jump
    f.steps(1);
    EXPECT_FALSE(t.isAbilityEnable);
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
    f.arrive();
    EXPECT_TRUE(near(f.chicken(), target, 0.1f));
}

TEST(TeleportPointer, KeysAloneAimAndASecondPressTeleports) {
    // A pad or a keyboard without a mouse is never stuck in the slowed time.
    TeleportFixture f(1, true);
    Ability_TeleportRemaked& t = f.pointer();
    const Vec2 start = f.chicken();
    f.holdK();
    f.letGoK();
    f.key(Key::Left, true);
    f.seconds(0.5);
    f.key(Key::Left, false);
    f.steps(1);
    EXPECT_TRUE(near(t.teleportPos, start + Vec2{-2.5f, 0.0f}, 0.12f));
    const Vec2 target = t.teleportPos;
    f.holdK();
    f.letGoK();
    EXPECT_FALSE(t.isAbilityEnable);
    f.arrive();
    EXPECT_TRUE(near(f.chicken(), target, 0.1f));
}

TEST(TeleportCooldown, BeforeTheFirstChickenChoiceOnlyTheJoystickVersionComesBackAfterThreeSeconds) {
    for (bool pointerAim : {false, true}) {
        TeleportFixture f(/*mapId=*/0, pointerAim);
        f.player().PlayerAbilitySet(4);  // the tutorial plays the white chicken; swap to the sky-blue one
        f.steps(2);
        EXPECT_FLOAT_EQ(f.teleport().abilityCooldown, pointerAim ? 30.0f : 3.0f) << (pointerAim ? "pointer" : "joystick");
    }
}

}  // namespace
}  // namespace hl::test
