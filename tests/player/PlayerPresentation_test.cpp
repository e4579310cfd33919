#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "player/FeatherParticleSet.h"
#include "player/LifeOverPlayer.h"
#include "player/PlayerSprites.h"
#include "player/SleepingPlayer.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

GameObject* spawn(PlayerFixture& f, const std::string& prefab, Vec2 at) {
    return f.engine->instantiate(prefab, at);
}

TEST(PlayerSprites, ShowsTheSameFrameOfTheChosenSheet) {
    PlayerFixture f;
    f.loadStage();
    GameObject* anim = f.player().playerAnimObj.get();
    auto* sprites = anim->getComponent<PlayerSprites>();
    auto* renderer = anim->getComponent<SpriteRenderer>();
    ASSERT_EQ(sprites->spriteSheet.size(), 5u);
    // Sheet 0 is the set that the renderer's sprite is looked up in, and targetSheet picks the set
    // to draw from. Frame 5 of sheet 0 is found at index 5, so frame 5 of sheet 3 replaces it.
    sprites->targetSheet = 3;
    renderer->setSprite(sprites->spriteSheet[0].sprites[5]);
    sprites->applySheet();
    EXPECT_EQ(sprites->currentSheet, 5);
    EXPECT_EQ(renderer->spriteName(), sprites->spriteSheet[3].sprites[5]);
    EXPECT_EQ(renderer->spriteName(), "chicken_pink/walk_1");

    // A sprite from no sheet's first set keeps the frame found last.
    renderer->setSprite("farm/crate");
    sprites->applySheet();
    EXPECT_EQ(sprites->currentSheet, 5);
    EXPECT_EQ(renderer->spriteName(), "chicken_pink/walk_1");
}

TEST(PlayerSprites, TheStoredChickenDressesTheAnimation) {
    PlayerFixture f;
    // A map id other than 0 is needed here, since on map 0 the chicken is number 0 whatever index
    // is stored.
    f.secure->setInt("inGame.saveMapid", 4);
    f.secure->setInt("inGame.saveCurrentChickenIndex", 2);
    f.loadStage();
    PlayerController& p = f.player();
    EXPECT_EQ(p.abilityNumber, 2);
    EXPECT_TRUE(p.abilitys[2]->activeSelf());
    f.steps(2);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with "chicken_blue/".
    EXPECT_EQ(p.sr->spriteName().rfind("chicken_blue/", 0), 0u) << p.sr->spriteName();
}

TEST(PlayerSprites, TheTutorialIsTheWhiteChickensAndABrokenChoiceFallsBack) {
    // Index 3 is a usable choice but is paired with map 0, which overrides it. Indexes -1 and 9
    // are paired with map 2, so there only the range check can bring them back to 0.
    for (int stored : {3, -1, 9}) {
        PlayerFixture f;
        f.secure->setInt("inGame.saveMapid", stored == 3 ? 0 : 2);
        f.secure->setInt("inGame.saveCurrentChickenIndex", stored);
        f.loadStage();
        EXPECT_EQ(f.player().abilityNumber, 0) << stored;
    }
}

TEST(LifeOverPlayer, WakeAndRunPlaysOnlyOnce) {
    PlayerFixture f;
    f.loadStage();
    GameObject* figure = spawn(f, "LifeOverPlayer", {0, 0});
    ASSERT_TRUE(figure);
    auto* lifeOver = figure->getComponent<LifeOverPlayer>();
    Animator* ani = figure->getComponent<Animator>();
    f.steps(2);
    EXPECT_EQ(ani->currentStateName(), "LifeOverPlayer_Sleep");
    lifeOver->PlayAwakeAni();
    f.steps(20);
    EXPECT_EQ(ani->currentStateName(), "LifeOverPlayer_Awake&Run");
    float played = ani->normalizedTime();
    EXPECT_GT(played, 0.0f);
    lifeOver->PlayAwakeAni();  // a second press
    f.steps(1);
    // Had the second call restarted the clip, its time would have dropped back below the value
    // read before it.
    EXPECT_GT(ani->normalizedTime(), played);
    EXPECT_TRUE(lifeOver->aniStart);
}

TEST(FeatherParticleSet, TakesTheFigureChickensFeatherAndFiresOnce) {
    PlayerFixture f;
    f.loadStage();
    GameObject* figure = f.engine->scene().createObject("Figure");
    figure->addComponent<PlayerSprites>()->targetSheet = 2;
    GameObject* burst = f.engine->scene().createObject("Burst");
    burst->setActive(false);  // set up before it wakes, as scene data would
    auto* particles = burst->addComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    auto* set = burst->addComponent<FeatherParticleSet>();
    set->clone1 = figure;
    // The list is indexed by the figure's targetSheet, so 2 picks the third entry, the blue
    // feather.
    set->featerSprites = {"player/feather_white", "player/feather_brown", "player/feather_blue"};
    burst->setActive(true);
    f.steps(1);
    EXPECT_EQ(particles->texture, "player/feather_blue");
    EXPECT_FALSE(particles->isPlaying());
    // The flag is a one-time request: the next frame starts the burst and clears it.
    set->canPlayEffcet = true;
    f.steps(1);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(set->canPlayEffcet);
}

struct SleepCase {
    const char* name;
    int livesBefore;
    int livesStored;
    bool lifeOver;
};

class SleepingDeathTest : public ::testing::TestWithParam<SleepCase> {};

// The sleeping chicken's death costs a life exactly like the chicken's: below 0
// spare lives it ends the attempt rather than reloading with -1.
TEST_P(SleepingDeathTest, SpendsALifeWithTheChickensTest) {
    PlayerFixture f;
    f.secure->setInt("inGame.tempLife", GetParam().livesBefore);
    f.loadStage();
    GameObject* sleeper = spawn(f, "SleepingPlayer", {5, -0.5f});
    ASSERT_TRUE(sleeper);
    Animator* animator = sleeper->getComponent<Animator>();
    f.steps(2);
    EXPECT_EQ(animator->currentStateName(), "SleepingPlayer_Sleep");

    // The spike carries the DEADABLE tag and overlaps the sleeper, and with no gravity it stays in
    // place until the contact is handled.
    GameObject* spike = f.engine->scene().createObject("Spike");
    spike->setTag("DEADABLE");
    spike->setPosition({5, 0});
    spike->addComponent<Rigidbody2D>()->gravityScale = 0.0f;
    spike->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    f.steps(3);
    EXPECT_EQ(animator->currentStateName(), "SleepingPlayer_Dead");

    // Kept only to compare addresses. A reload replaces the manager, so this pointer must not be
    // dereferenced after the wait.
    GameManager* before = &f.gm();
    f.seconds(2.0);
    // The default of -99 keeps a missing key from passing as the -1 expected when no spare life
    // was left.
    EXPECT_EQ(f.secure->getInt("inGame.tempLife", -99), GetParam().livesStored);
    f.steps(10);
    if (GetParam().lifeOver) {
        // With the attempt over the scene stays loaded, so the manager is the same one and the
        // chicken is switched off.
        EXPECT_EQ(GameManager::Instance, before);
        EXPECT_FALSE(f.player().gameObject().activeSelf());
    } else {
        EXPECT_NE(GameManager::Instance, before);
    }
}

// Three lives become 2 and the stage reloads. Zero becomes -1, which is still stored, but the
// attempt ends instead.
INSTANTIATE_TEST_SUITE_P(Lives, SleepingDeathTest,
                         ::testing::Values(SleepCase{"ThreeLivesLeaveTwo", 3, 2, false},
                                           SleepCase{"NoLifeLeftEndsTheRun", 0, -1, true}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
