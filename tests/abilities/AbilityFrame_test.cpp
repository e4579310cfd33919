#include <gtest/gtest.h>

#include "AbilityFixture.h"
#include "abilities/Ability_Barrier.h"
#include "abilities/Ability_Wink.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

TEST(AbilityFrame, TheChosenChickenIsTheOnlyLiveSlot) {
    for (int chicken = 0; chicken < 5; ++chicken) {
        SCOPED_TRACE(chicken);
        AbilityFixture f(/*mapId=*/1, chicken);
        f.loadStage();
        PlayerController& p = f.player();
        EXPECT_EQ(p.abilityNumber, chicken);
        EXPECT_EQ(p.playerAbility.get(), &f.slot(chicken));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.slot(i).activeSelf(), i == chicken) << "slot " << i;
    }
}

TEST(AbilityFrame, TheTutorialIsTheWhiteChickensWithA3SecondCooldownFromTheStart) {
    AbilityFixture f(/*mapId=*/0, /*chicken=*/3);
    f.loadStage(1);
    auto& wink = f.power<Ability_Wink>(0);
    ASSERT_EQ(f.player().abilityNumber, 0);
    EXPECT_FLOAT_EQ(wink.abilityCooldown, 3.0f);
    EXPECT_EQ(f.icon().sprite, "abilities/icon_wink");

    // The first cooldown counts from game time 0.
    f.untilTime(2.9);
    f.press();
    EXPECT_GT(wink.abilityCurrentCoolDown, 0.0f);
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    f.untilTime(3.05);
    EXPECT_TRUE(wink.isReady);
    f.press();
    EXPECT_NEAR(wink.abilityCurrentCoolDown, 3.0f, 0.021f);  // counted from the press
}

TEST(AbilityFrame, TheWinkFiresOnceEvery30Seconds) {
    AbilityFixture f;
    f.loadStage();
    auto& wink = f.power<Ability_Wink>(0);
    ASSERT_FLOAT_EQ(wink.abilityCooldown, 30.0f);
    ASSERT_TRUE(wink.isReady);

    f.press();
    double fired = wink.abilityCurrentCoolDownTime;
    EXPECT_TRUE(wink.effect->isPlaying());
    EXPECT_EQ(wink.winkFace->currentStateName(), "WinkFace_Wink");
    EXPECT_FALSE(wink.isAbilityEnable);  // the wink has no running state

    // 10 s later: refused, the ring flashes red and settles back to translucent black.
    f.seconds(10.0);
    float left = wink.abilityCurrentCoolDown;
    EXPECT_NEAR(left, 20.0f, 0.05f);
    f.press();
    EXPECT_EQ(wink.abilityCurrentCoolDownTime, fired);
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    EXPECT_NEAR(f.ring().fillAmount, wink.abilityCurrentCoolDown / 30.0f, 0.002f);
    f.seconds(0.25);
    EXPECT_GT(f.ring().color.r, 0.0f);
    EXPECT_LT(f.ring().color.r, 0.9f);
    f.seconds(0.3);
    EXPECT_TRUE(colorNear(f.ring().color, Ability::ringRestColor()));

    // Ready again 30 s after the first press, and the ring is empty.
    f.untilTime(fired + 30.05);
    EXPECT_TRUE(wink.isReady);
    f.steps(1);
    EXPECT_FLOAT_EQ(f.ring().fillAmount, 0.0f);
    f.press();
    EXPECT_GT(wink.abilityCurrentCoolDownTime, fired + 29.0);
}

TEST(AbilityFrame, ARefusalDuringTheFlashStartsTheFlashAgain) {
    AbilityFixture f;
    f.loadStage();
    f.press();
    f.seconds(1.0);
    f.press();
    f.seconds(0.3);
    f.press();  // the running fade is finished at once, then red again
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    f.seconds(0.55);
    EXPECT_TRUE(colorNear(f.ring().color, Ability::ringRestColor()));
}

TEST(AbilityFrame, ADeadChickenCannotUseItsPower) {
    AbilityFixture f;
    f.loadStage();
    f.player().GameOver();
    ASSERT_EQ(f.player().playerState, PlayerState::DEAD);
    f.press();
    auto& wink = f.power<Ability_Wink>(0);
    EXPECT_FLOAT_EQ(wink.abilityCurrentCoolDown, 0.0f);
    EXPECT_FALSE(wink.effect->isPlaying());
}

TEST(AbilityFrame, BossRunsGiveTheBrownChickenTheBarrier) {
    AbilityFixture f(/*mapId=*/6, /*chicken=*/1);
    f.loadStage();
    PlayerController& p = f.player();
    p.PlayerBarrierSet();
    f.steps(1);
    EXPECT_EQ(p.abilityNumber, 1);
    EXPECT_EQ(p.playerAbility.get(), &f.slot(5));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.slot(i).activeSelf(), i == 5) << "slot " << i;
    EXPECT_EQ(f.icon().sprite, "abilities/icon_barrier");
    // The brown chicken keeps its own feathers.
    EXPECT_NE(p.sr->spriteName().find("chicken_brown"), std::string::npos);
    f.press();
    EXPECT_TRUE(f.power<Ability_Barrier>(5).isAbilityEnable);
}

TEST(AbilityFrame, ASwapAwayFromTheBarrierLeavesTheNewChickensIcon) {
    // The barrier puts its icon back when it is switched off; the swap turns
    // every slot off before the new one comes on.
    AbilityFixture f(/*mapId=*/6, /*chicken=*/1);
    f.loadStage();
    f.player().PlayerBarrierSet();
    f.player().PlayerAbilitySet(0);
    EXPECT_EQ(f.player().playerAbility.get(), &f.slot(0));
    EXPECT_EQ(f.icon().sprite, "abilities/icon_wink");
}

}  // namespace
}  // namespace hl::test
