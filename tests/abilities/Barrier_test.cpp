#include <gtest/gtest.h>

#include "AbilityFixture.h"
#include "abilities/Ability_Barrier.h"
#include "abilities/TimerMinusEffect.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

// The brown chicken on a boss run, shield ready.
struct BossRun : AbilityFixture {
    BossRun() : AbilityFixture(/*mapId=*/6, /*chicken=*/1) {
        loadStage();
        player().PlayerBarrierSet();
        steps(1);
    }
    Ability_Barrier& barrier() { return power<Ability_Barrier>(5); }
    SpriteRenderer& chicken() { return *player().sr; }
};

TEST(Barrier, ShieldingCostsTenSecondsAndSpeedsTheTimerUp) {
    BossRun f;
    ScreenGlitch* glitch = ScreenGlitch::instance();
    ASSERT_NE(glitch, nullptr);
    f.press();
    Ability_Barrier& b = f.barrier();
    EXPECT_TRUE(b.isAbilityEnable);
    EXPECT_EQ(f.gm().timer, 290);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 0.6666667f);
    EXPECT_TRUE(colorNear(f.chicken().color, {0, 1, 1, 1}));
    EXPECT_TRUE(b.clockUI->activeSelf());
    EXPECT_TRUE(b.clockUIShield->activeSelf());
    EXPECT_TRUE(b.abilityParticle->isPlaying());
    EXPECT_FLOAT_EQ(glitch->intensity, 0.194f);
    EXPECT_FLOAT_EQ(glitch->flipIntensity, 0.194f);
    EXPECT_FLOAT_EQ(glitch->colorIntensity, 0.1f);
    EXPECT_EQ(b.timerMinusEffect->text->text, "-10");

    f.seconds(2.5);
    EXPECT_NEAR(b.overlayAlpha(), 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(b.currentTime, 13.0f);  // one second off after the first, then each second
    // The second hand has gone round by the share of the countdown spent.
    EXPECT_NEAR(b.clockUISecondHand->gameObject().rotation(), (1.0f - 13.0f / 15.0f) * -360.0f, 1e-3f);

    // While shielded the timer loses a second every 2/3 s.
    int before = f.gm().timer;
    f.seconds(2.0);
    EXPECT_EQ(before - f.gm().timer, 3);
}

TEST(Barrier, LeftAloneItEndsAfter16SecondsWith14SecondsOfCooldownLeft) {
    BossRun f;
    f.press();
    double pressed = f.now();
    Ability_Barrier& b = f.barrier();
    // Sixteen one-second waits, each ending on the first frame at or past its time.
    f.untilTime(pressed + 15.98);
    EXPECT_TRUE(b.isAbilityEnable);
    f.untilTime(pressed + 16.4);
    EXPECT_FALSE(b.isAbilityEnable);
    EXPECT_TRUE(b.isInvincible);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);
    EXPECT_FLOAT_EQ(b.currentTime, 15.0f);
    EXPECT_FALSE(b.clockUIShield->activeSelf());
    EXPECT_NEAR(b.abilityCurrentCoolDown, 14.0f, 0.42f);
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.0f);

    // The overlay fades out, the chicken whitens, the timer goes back to its pace.
    f.seconds(2.1);
    EXPECT_FALSE(b.clockUI->activeSelf());
    EXPECT_FALSE(b.abilityParticle->gameObject().activeSelf());
    EXPECT_TRUE(colorNear(f.chicken().color, Color::white()));
    int before = f.gm().timer;
    f.seconds(10.0);
    EXPECT_NEAR(before - f.gm().timer, 10, 1);
}

TEST(Barrier, AHitEndsTheShieldThenOneAndAHalfSecondsOfInvincibility) {
    BossRun f;
    f.press();
    f.seconds(3.0);
    Ability_Barrier& b = f.barrier();
    PlayerController& p = f.player();
    std::uint64_t logFrom = Log::nextIndex();

    p.GameOver();
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_FALSE(b.isAbilityEnable);
    EXPECT_TRUE(b.isInvincible);
    EXPECT_TRUE(b.effect->activeSelf());
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);

    f.seconds(1.0);
    p.GameOver();  // still invincible
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);

    f.seconds(0.6);
    EXPECT_FALSE(b.isInvincible);
    EXPECT_FALSE(b.effect->activeSelf());
    bool logged = false;
    for (const LogLine& line : Log::since(logFrom)) logged |= line.text == "꺼짐" && line.level == LogLevel::Info;
    EXPECT_TRUE(logged);

    // The countdown stopped with the hit: no second ending where the shield would have run out.
    f.seconds(14.0);
    EXPECT_FALSE(b.isInvincible);

    p.GameOver();
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
}

TEST(Barrier, APressWhileShieldedIsRefusedAndCostsNothing) {
    BossRun f;
    f.press();
    f.seconds(1.0);
    f.press();
    EXPECT_EQ(f.gm().timer, 290 - 1);  // one unit of the timer, no second cost
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    EXPECT_TRUE(f.barrier().isAbilityEnable);
}

TEST(Barrier, AFallKillsEvenWhileShielded) {
    BossRun f;
    f.press();
    f.player().FallGameOver();
    EXPECT_EQ(f.player().playerState, PlayerState::DEAD);
}

TEST(Barrier, DeathStopsTheCountdownWithoutEndingTheShield) {
    BossRun f;
    f.press();
    f.seconds(1.5);
    f.player().playerState = PlayerState::DEAD;  // a death that bypasses the shield (time over)
    f.seconds(16.0);
    EXPECT_TRUE(f.barrier().isAbilityEnable);
    EXPECT_FALSE(f.barrier().isInvincible);
}

}  // namespace
}  // namespace hl::test
