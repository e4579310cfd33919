/*
 * Kills the chicken in a loaded stage by touch, fall or time over, and checks the player state,
 * the animator, the screens and the stored lives that follow. A death starts either from a tagged
 * box placed by hazard and a few steps, or from a direct call to GameOver, FallGameOver or
 * TimeOver. The end of the death animation then decides between a rewind, a reload and the end of
 * the run. Stored lives are set before loadStage, and since a reload replaces the GameManager,
 * comparing its address tells whether one happened.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/SpriteRenderer.h"
#include "support/CaseNames.h"
#include "player/PlayerAnimation.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

GameObject* hazard(PlayerFixture& f, const std::string& tag, Vec2 at, bool trigger) {
    GameObject* o = f.engine->scene().createObject(tag + " hazard");
    o->setTag(tag);
    o->setPosition(at);
    auto* box = o->addComponent<BoxCollider2D>();
    box->size = {1.0f, 1.0f};
    box->isTrigger = trigger;
    return o;
}

PlayerAnimation& animOf(PlayerController& p) { return *p.playerAnimObj->getComponent<PlayerAnimation>(); }

TEST(PlayerDeath, DeadlyTouchBeforePlayBeginsDoesNotKill) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    // loadStage leaves play already begun, so the flag is taken back by hand. It holds off only
    // the touch: GameOver does not depend on it, as the direct call below shows.
    f.gm().isGameStart = false;  // the start screen is still up
    hazard(f, "DEADABLE", p.gameObject().position(), true);
    f.steps(5);
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);

    // Enemies and traps call the death themselves, start screen or not.
    p.GameOver();
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
    EXPECT_TRUE(p.an->getBool("isDead") || p.an->isTriggerSet("dead"));
}

struct TouchCase {
    const char* name;
    const char* tag;
    bool trigger;
    const char* deathState;
};

class DeadlyTouchTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(DeadlyTouchTest, KillsOncePlayHasBegun) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    ASSERT_TRUE(f.gm().isGameStart);
    // The box is 1 wide, so with its centre 0.6 to the right its near edge lies 0.1 from the
    // chicken's centre: an overlap from the side, for triggers and solid boxes alike.
    hazard(f, GetParam().tag, p.gameObject().position() + Vec2{0.6f, 0.0f}, GetParam().trigger);
    f.steps(3);
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
    f.steps(2);
    EXPECT_EQ(p.an->currentStateName(), GetParam().deathState);
    ASSERT_TRUE(p.deathScreen);
    EXPECT_TRUE(p.deathScreen->gameObject().activeSelf());
    EXPECT_EQ(p.sr->sortingLayer, "UI");
    EXPECT_EQ(p.sr->sortingOrder, 17);
}

INSTANTIATE_TEST_SUITE_P(Tags, DeadlyTouchTest,
                         ::testing::Values(TouchCase{"DeadlyTrigger", "DEADABLE", true, "Player_Dead"},
                                           TouchCase{"DeadlyBody", "DEADABLE", false, "Player_Dead"},
                                           TouchCase{"BossTrigger", "Boss", true, "Player_Dead"},
                                           TouchCase{"FallZone", "FALLINGABLE", true, "Player_FallDead"}),
                         NameOf{});

TEST(PlayerDeath, FallKillsThroughTheRunningBarrier) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    p.PlayerBarrierSet();
    auto* barrier = p.abilitys[5]->addComponent<FakeAbility>();
    barrier->isAbilityEnable = true;

    p.GameOver();  // the barrier takes the hit
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_EQ(barrier->resets, 1);
    barrier->isAbilityEnable = false;
    // The running flag is off now and only isInvincible is set: the hit is still refused, but
    // without a second reset. The fall below kills in this same state.
    barrier->isInvincible = true;
    p.GameOver();
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_EQ(barrier->resets, 1);

    hazard(f, "FALLINGABLE", p.gameObject().position(), true);
    f.steps(3);
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
    EXPECT_FALSE(p.rb->simulated);
}

TEST(PlayerDeath, NoDeathAfterTheClearOrTwice) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    f.gm().isCleared = true;
    p.GameOver();
    p.FallGameOver();
    p.TimeOver();
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    f.gm().isCleared = false;
    p.TimeOver();
    ASSERT_EQ(p.playerState, PlayerState::DEAD);
    EXPECT_TRUE(f.gm().timeOverUI == nullptr || f.gm().timeOverUI->gameObject().activeSelf());
    p.FallGameOver();  // already dead: the body keeps simulating
    // A fall death switches simulated off, as the barrier test shows, so finding it still on means
    // the second death left the body alone.
    EXPECT_TRUE(p.rb->simulated);
}

TEST(PlayerDeath, DeathInsideTheVisionRewindsInsteadOfCosting) {
    PlayerFixture f;
    f.secure->setInt("inGame.tempLife", 4);
    f.loadStage();
    PlayerController& p = f.player();
    p.abilitys[1]->setActive(true);
    auto* vision = p.abilitys[1]->addComponent<FakeAbility>();
    vision->isAbilityEnable = true;
    p.GameOver();
    EXPECT_FALSE(p.deathScreen->gameObject().activeSelf());
    GameManager* before = &f.gm();
    f.steps(5);
    ASSERT_EQ(p.an->currentStateName(), "Player_Dead");
    // Called by hand in place of the animation's own last event. With the vision running it resets
    // the power and the chicken returns to idle; the 4 lives stay and no reload follows.
    animOf(p).PlayerDeadAnimEnd();
    EXPECT_EQ(vision->resets, 1);
    f.steps(2);
    EXPECT_EQ(p.an->currentStateName(), "Player_Idle");
    EXPECT_EQ(f.secure->getInt("inGame.tempLife", -99), 4);
    f.steps(10);
    EXPECT_EQ(GameManager::Instance, before);  // no reload
}

TEST(PlayerDeath, TimeOverInsideTheVisionShowsOnlyTheBanner) {
    PlayerFixture f;
    f.loadStage();
    PlayerController& p = f.player();
    p.abilitys[1]->setActive(true);
    p.abilitys[1]->addComponent<FakeAbility>()->isAbilityEnable = true;
    p.TimeOver();
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
    RectTransform* banner = f.gm().timeOverUI.get();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_FALSE(p.deathScreen->gameObject().activeSelf());
    // A deadly touch moves the sprite to the UI layer along with the death screen; here neither
    // change happens.
    EXPECT_EQ(p.sr->sortingLayer, "Player");
    f.seconds(1.6);  // the banner drops in on real time
    EXPECT_NEAR(banner->anchoredPosition.y, -400.0f, 1.0f);
}

// The death animation's end spends a life: the stage reloads while lives
// remain, and a count below 0 shows the life-over screen instead.
struct LifeCase {
    const char* name;
    int livesBefore;
    // The count after the death decides: 1 goes to 0 and still reloads, 0 goes to -1 and ends the
    // run. As -1 is a real stored value, the lookup defaults to -99 so that a missing key cannot
    // pass for it.
    int livesStored;
    bool lifeOver;
};

class DeathEndTest : public ::testing::TestWithParam<LifeCase> {};

TEST_P(DeathEndTest, SpendsALifeThenReloadsOrEnds) {
    PlayerFixture f;
    f.secure->setInt("inGame.tempLife", GetParam().livesBefore);
    f.loadStage();
    PlayerController& p = f.player();
    GameManager* before = &f.gm();
    p.GameOver();
    f.seconds(2.2);  // the whole death animation; its last event decides
    EXPECT_EQ(f.secure->getInt("inGame.tempLife", -99), GetParam().livesStored);
    f.steps(10);
    if (GetParam().lifeOver) {
        // The reference p is still good here because no reload took place. In the other branch its
        // chicken belongs to the old stage, so the checks go through GameManager::Instance, and
        // before is compared but not dereferenced.
        EXPECT_EQ(GameManager::Instance, before);
        EXPECT_FALSE(p.gameObject().activeSelf());
    } else {
        ASSERT_NE(GameManager::Instance, nullptr);
        EXPECT_NE(GameManager::Instance, before);  // a fresh attempt
        EXPECT_EQ(GameManager::Instance->tempLife, GetParam().livesStored);
    }
}

INSTANTIATE_TEST_SUITE_P(Lives, DeathEndTest,
                         ::testing::Values(LifeCase{"NineLivesLeaveEight", 9, 8, false},
                                           LifeCase{"OneLifeLeavesNone", 1, 0, false},
                                           LifeCase{"NoLifeLeftEndsTheRun", 0, -1, true}),
                         NameOf{});

TEST(PlayerDeath, TutorialDeathsNeverTouchTheStoredLives) {
    PlayerFixture f;
    // The 17 characters replaced are exactly "currentStage": 1, quotes included. If the stage text
    // does not hold them, find gives npos and replace throws std::out_of_range, so the test cannot
    // go on with the wrong stage.
    f.write("scenes/InGame.json", std::string(kStageScene).replace(std::string(kStageScene).find("\"currentStage\": 1"),
                                                                    17, "\"currentStage\": 0"));
    f.secure->setInt("inGame.tempLife", -1);  // even a spent count from an earlier attempt
    for (int death = 0; death < 3; ++death) {
        f.loadStage();
        ASSERT_TRUE(f.gm().isInfinityLife);
        GameManager* before = &f.gm();
        f.player().GameOver();
        f.seconds(2.2);
        f.steps(10);
        EXPECT_EQ(f.secure->getInt("inGame.tempLife", -99), -1) << "death " << death;
        ASSERT_NE(GameManager::Instance, before) << "death " << death << " reloads the stage";
        // The player is looked up again because the reload made a new chicken; an ended run would
        // have left the old one inactive.
        EXPECT_TRUE(f.player().gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace hl::test
