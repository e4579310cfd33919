// The brown chicken's foresight through the real player prefab, driven through time.
#include <gtest/gtest.h>

#include <cmath>

#include "ForesightFixture.h"
#include "abilities/RepeatPlayer.h"
#include "abilities/TimerMinusEffect.h"
#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerSprites.h"
#include "player/SleepingPlayer.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

::testing::AssertionResult near(Vec2 a, Vec2 b, float eps = 1e-3f) {
    if (std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

TEST(Foresight, GoingIntoTheFutureLeavesTheSleepingBodyAndCostsTenSeconds) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    ASSERT_TRUE(f.player().isSlotActive(PlayerController::kFutureSlot));
    // Set up off the stage until needed.
    EXPECT_TRUE(near(f.body().position(), Ability_FutureCreate::kSleepParking));
    EXPECT_TRUE(near(f.ghost().position(), Ability_FutureCreate::kGhostParking));
    EXPECT_EQ(f.body().getComponent<PlayerSprites>()->targetSheet, 1);  // it sleeps in brown feathers

    f.walk(-1.0f);
    f.steps(2);
    f.walk(0.0f);
    f.steps(5);
    Vec2 start = f.where();
    f.press();
    EXPECT_TRUE(fc.isAbilityEnable);
    EXPECT_TRUE(Game::isFutureVision());
    // The body lies where the chicken stood, feet on the ground, facing as it faced.
    EXPECT_TRUE(near(f.body().position(), start + Vec2{0.0f, -0.5f}));
    EXPECT_TRUE(f.body().getComponent<SpriteRenderer>()->flipX);
    EXPECT_EQ(f.gm().timer, 290);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 0.6666667f);
    EXPECT_EQ(fc.timerMinusEffect->text->text, "-10");
    EXPECT_TRUE(colorNear(f.player().sr->color, {0, 1, 1, 1}));
    EXPECT_EQ(f.icon().sprite, "foresight/icon_present");
    EXPECT_FALSE(f.ring().gameObject().activeSelf());
    EXPECT_TRUE(fc.clockUI->activeSelf());
    EXPECT_TRUE(fc.abilityParticle->isPlaying());
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.194f);
    // The future tune: one of two, looping under the future.
    AudioSource& music = *f.find("Music")->getComponent<AudioSource>();
    EXPECT_TRUE(music.clip == "bgm_future" || music.clip == "bgm_future2") << music.clip;
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    EXPECT_TRUE(music.loop);
    // The chicken itself goes on from where it stands.
    EXPECT_TRUE(near(f.where(), start));
    f.seconds(2.5);
    EXPECT_NEAR(fc.overlayAlpha(), 0.6f, 1e-3f);
}

TEST(Foresight, LeftAloneTheFutureLasts16SecondsAndWakesTheChickenAtTheBody) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    Vec2 start = f.where();
    f.press();
    double pressed = f.now();
    AudioSource& clock = *fc.audioClockSoundSource;
    f.walk(-1.0f);
    f.seconds(0.4);
    f.walk(0.0f);

    // The ticking alternates with the countdown, the hand goes round in 15 s.
    f.untilTime(pressed + 1.5);
    EXPECT_FLOAT_EQ(fc.currentTime, 14.0f);
    EXPECT_EQ(clock.clip, "clock_tik");
    f.untilTime(pressed + 2.5);
    EXPECT_EQ(clock.clip, "clock_tok");
    EXPECT_NEAR(fc.clockUISecondHand->gameObject().rotation(), (1.0f - 13.0f / 15.0f) * -360.0f, 1e-3f);

    // Sixteen one-second waits, each ending on the first frame at or past its time.
    f.untilTime(pressed + 15.98);
    EXPECT_TRUE(fc.isAbilityEnable);
    EXPECT_FALSE(near(f.where(), start, 0.5f));
    f.untilTime(pressed + 16.4);
    EXPECT_FALSE(fc.isAbilityEnable);
    EXPECT_TRUE(near(f.where(), start));
    EXPECT_FALSE(f.player().sr->flipX);  // the body's facing, not the future's
    EXPECT_TRUE(near(f.body().position(), Ability_FutureCreate::kSleepParking));
    EXPECT_TRUE(f.player().rb->simulated);
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
    EXPECT_FLOAT_EQ(fc.currentTime, 15.0f);
    EXPECT_FLOAT_EQ(f.gm().timerScale, 1.0f);
    EXPECT_TRUE(colorNear(f.player().sr->color, Color::white()));
    EXPECT_FLOAT_EQ(ScreenGlitch::instance()->intensity, 0.0f);
    EXPECT_EQ(f.icon().sprite, "abilities/icon_future");
    EXPECT_TRUE(f.ring().gameObject().activeSelf());
    EXPECT_EQ(f.find("Music")->getComponent<AudioSource>()->clip, "bgm_farm");
    EXPECT_TRUE(f.body().getComponent<SleepingPlayer>()->bubbleAnimator->isInState("SleepBubble_Awake"));

    f.seconds(2.1);
    EXPECT_FALSE(fc.clockUI->activeSelf());
    EXPECT_FALSE(fc.abilityParticle->gameObject().activeSelf());
}

TEST(Foresight, TheTimerRunsAFuturePaceOnlyWhileTheFutureLasts) {
    ForesightStage f;
    f.press();
    f.seconds(1.0);
    int before = f.gm().timer;
    f.seconds(2.0);
    EXPECT_EQ(before - f.gm().timer, 3);  // a second every 2/3 s
    f.press();                              // back
    f.seconds(1.0);
    before = f.gm().timer;
    f.seconds(10.0);
    EXPECT_NEAR(before - f.gm().timer, 10, 1);
}

TEST(Foresight, ASecondPressReturnsAtOnceAndTheCostStays) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    Vec2 start = f.where();
    f.press();
    f.walk(1.0f);
    f.seconds(0.4);
    f.walk(0.0f);
    f.seconds(1.0);
    int timer = f.gm().timer;
    f.press();
    EXPECT_FALSE(fc.isAbilityEnable);
    EXPECT_TRUE(near(f.where(), start));
    EXPECT_EQ(f.gm().timer, timer);  // no refund
    EXPECT_NEAR(fc.abilityCurrentCoolDown, 30.0f, 0.05f);

    // The stopped countdown ends nothing later on: the chicken walks off and stays off.
    f.walk(-1.0f);
    f.seconds(0.4);
    f.walk(0.0f);
    f.steps(2);
    Vec2 walked = f.where();
    f.seconds(16.0);
    EXPECT_TRUE(near(f.where(), walked));
    EXPECT_FALSE(fc.isAbilityEnable);
}

TEST(Foresight, TheCooldownRunsFromTheReturn) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    f.press();
    EXPECT_FLOAT_EQ(fc.abilityCurrentCoolDown, 0.0f);  // nothing counts while the future lasts
    f.seconds(5.0);
    EXPECT_FLOAT_EQ(fc.abilityCurrentCoolDown, 0.0f);
    f.press();
    double back = f.now();

    f.seconds(10.0);
    int timer = f.gm().timer;
    f.press();  // too early: refused
    EXPECT_FALSE(fc.isAbilityEnable);
    EXPECT_TRUE(justFlashedRed(f.ring().color));
    EXPECT_EQ(f.gm().timer, timer);

    f.untilTime(back + 30.05);
    EXPECT_TRUE(fc.isReady);
    f.press();
    EXPECT_TRUE(fc.isAbilityEnable);
}

struct DeathCase {
    const char* name;
    float walk;        // towards the thorns (left) or the pit (right)
    bool fall;
};

class ForesightDeath : public ::testing::TestWithParam<DeathCase> {};

// A death in the future is a rehearsal: once its animation is over the
// chicken is back at the body, standing, its physics on, no life spent.
TEST_P(ForesightDeath, RewindsToTheBodyWithoutCostingALife) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    PlayerController& p = f.player();
    int lives = f.gm().tempLife;
    Vec2 start = f.where();
    f.press();
    f.walk(GetParam().walk);
    for (int i = 0; i < 200 && p.playerState != PlayerState::DEAD; ++i) f.steps(1);
    f.walk(0.0f);
    ASSERT_EQ(p.playerState, PlayerState::DEAD);
    EXPECT_EQ(p.rb->simulated, !GetParam().fall);
    EXPECT_FALSE(p.deathScreen->gameObject().activeSelf());
    EXPECT_TRUE(fc.isAbilityEnable);

    f.seconds(1.0);  // the countdown finds the chicken dead and leaves the return to the animation
    EXPECT_TRUE(fc.isAbilityEnable);
    f.seconds(0.9);
    EXPECT_FALSE(fc.isAbilityEnable);
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_TRUE(near(f.where(), start, 0.01f));
    EXPECT_TRUE(p.rb->simulated);
    EXPECT_TRUE(near(p.rb->velocity(), {0.0f, 0.0f}, 0.01f));
    EXPECT_TRUE(p.an->isInState("Player_Idle"));
    EXPECT_FALSE(p.isAnimationStun);
    EXPECT_EQ(f.gm().tempLife, lives);
    EXPECT_NEAR(fc.abilityCurrentCoolDown, 30.0f, 1.0f);

    // Standing, and it stays: no fall, no second death.
    f.seconds(1.0);
    EXPECT_TRUE(near(f.where(), start, 0.05f));
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_EQ(f.engine->scenes().activeName(), "InGame");
}

INSTANTIATE_TEST_SUITE_P(Deaths, ForesightDeath,
                         ::testing::Values(DeathCase{"IntoTheThorns", -1.0f, false},
                                           DeathCase{"DownThePit", 1.0f, true}),
                         NameOf{});

TEST(Foresight, TheReturnResetsEveryGatheredObjectInOrderAndClearsWhatTheFutureMade) {
    ForesightStage f;
    f.find("TrapOff")->setActive(true);  // woke after the set-up: not gathered
    ASSERT_EQ(f.foresight().traps.size(), 3u);

    f.press();
    GameObject* released = f.engine->instantiate("TestCrate", {2.0f, 1.0f});
    Game::noteCreatedWhileFuture(released);
    Ref<GameObject> made(released);
    f.engine->destroy(f.find("TrapB"));  // gone before the return: skipped
    f.seconds(1.0);
    EXPECT_TRUE(FakeTrap::resetLog.empty());
    f.press();
    EXPECT_EQ(FakeTrap::resetLog, (std::vector<std::string>{"TrapA", "TrapC"}));
    f.steps(1);
    EXPECT_FALSE(made);
    EXPECT_TRUE(ObjectManager::Instance->createdObjectWhileFutureList.empty());

    // A call outside the future changes nothing: no resets, the chicken stays put.
    f.walk(1.0f);
    f.seconds(0.3);
    f.walk(0.0f);
    Vec2 here = f.where();
    f.player().slotPower(PlayerController::kFutureSlot)->ResetPlayer();
    EXPECT_EQ(FakeTrap::resetLog.size(), 2u);
    EXPECT_TRUE(near(f.where(), here));
}

TEST(Foresight, TheGhostWalksTheRecordedFutureOverAndOver) {
    ForesightStage f;
    Ability_FutureCreate& fc = f.foresight();
    f.press();
    f.walk(-1.0f);
    f.seconds(0.3);
    f.jump();
    f.seconds(0.5);
    f.walk(1.0f);
    f.seconds(0.2);
    f.walk(0.0f);
    f.seconds(0.2);
    f.press();
    const std::size_t n = fc.recordedFrames();
    // Samples 0.04 s apart at this frame rate (0.03 s at the least), the first one at the press.
    EXPECT_NEAR(static_cast<double>(n), 1.2 / 0.04, 2.0);
    ASSERT_EQ(fc.RecordNumber_Sprite.size(), n);
    ASSERT_EQ(fc.RecordNumber_SpriteFlipX.size(), n);
    EXPECT_FALSE(fc.RecordNumber_SpriteFlipX.front());  // the first at the press, facing right
    EXPECT_TRUE(fc.RecordNumber_SpriteFlipX[5]);         // walking left
    EXPECT_FALSE(fc.RecordNumber_SpriteFlipX.back());   // then right again
    bool flew = false;
    for (Vec2 at : fc.RecordNumber_XY) flew |= at.y > fc.RecordNumber_XY.front().y + 1.0f;
    EXPECT_TRUE(flew);

    // Sample after sample at the recorded pace (two frames each), then from the start again; the
    // first one shows in the frame of the return.
    SpriteRenderer& ghost = f.ghostSprite();
    for (std::size_t k = 0; k < 2 * n + 1; ++k) {
        std::size_t i = k % n;
        EXPECT_TRUE(near(f.ghost().position(), fc.RecordNumber_XY[i])) << "sample " << i;
        EXPECT_EQ(ghost.spriteName(), fc.RecordNumber_Sprite[i]) << "sample " << i;
        EXPECT_EQ(ghost.flipX, fc.RecordNumber_SpriteFlipX[i]) << "sample " << i;
        f.steps(1);
        EXPECT_TRUE(near(f.ghost().position(), fc.RecordNumber_XY[i])) << "sample " << i << " holds";
        f.steps(1);
    }

    // The next future stops the ghost and records afresh.
    f.untilTime(f.now() + 30.0);
    f.press();
    f.steps(1);
    EXPECT_FALSE(fc.isFuturePlay);
    EXPECT_TRUE(near(f.ghost().position(), Ability_FutureCreate::kGhostParking));
    EXPECT_LE(fc.recordedFrames(), 2u);
}

TEST(Foresight, TheTrailStaysWhereTheFutureEndedAndGoesWithTheNextOne) {
    ForesightStage f;
    TrailRenderer& trail = *f.foresight().effect;
    f.steps(5);
    EXPECT_TRUE(trail.trailPoints().empty());  // nothing drawn before a future
    f.press();
    EXPECT_EQ(trail.gameObject().parent(), &f.slot(PlayerController::kFutureSlot));
    f.walk(-1.0f);
    f.seconds(0.6);
    f.walk(0.0f);
    f.steps(2);
    Vec2 end = f.where();
    f.press();
    EXPECT_EQ(trail.gameObject().parent(), nullptr);
    EXPECT_TRUE(near(trail.gameObject().position(), end));
    EXPECT_GE(trail.trailPoints().size(), 5u);
    f.walk(1.0f);
    f.seconds(0.5);
    EXPECT_TRUE(near(trail.gameObject().position(), end));  // it stays behind while the chicken walks off
    f.seconds(10.0);
    EXPECT_TRUE(trail.trailPoints().empty());  // faded over its 10 s
}

TEST(Foresight, TheGlowCopiesTheChickensFrameAndTheBadgeTheButtonsIcon) {
    ForesightStage f;
    GameObject* aura = f.find("FutureAura");
    GameObject* badge = f.find("ReturnIcon");
    ASSERT_NE(aura, nullptr);
    ASSERT_NE(badge, nullptr);
    f.press();
    f.walk(-1.0f);
    f.seconds(0.3);
    SpriteRenderer& glow = *aura->getComponent<SpriteRenderer>();
    EXPECT_EQ(glow.spriteName(), f.player().sr->spriteName());
    EXPECT_TRUE(glow.flipX);
    EXPECT_EQ(badge->getComponent<Image>()->sprite, "foresight/icon_present");
}

}  // namespace
}  // namespace hl::test
