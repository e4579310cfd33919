// An enemy's life beyond walking: killed inside the brown chicken's future
// and stood up again when it ends, released from an item block, and the
// sounds it makes when the chicken is near.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EnemyFixture.h"
#include "flow/Game.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// The brown chicken, its foresight ready.
struct BrownStage : EnemyStage {
    explicit BrownStage(const std::string& objects) : EnemyStage(/*chicken=*/1) {
        load(objects, -8.0f);
        steps(5);
    }
    // Drops the chicken onto the enemy and waits for the stomp.
    void stomp(Enemy& e) {
        const Vec2 at = e.gameObject().position();
        placeChicken({at.x, at.y + 1.6f});
        for (int i = 0; i < 60 && !e.isDie; ++i) steps(1);
        ASSERT_TRUE(e.isDie) << e.gameObject().name();
        seconds(0.3);  // bounced off, standing again
    }
    void intoTheFuture() {
        press();
        ASSERT_TRUE(Game::isFutureVision());
    }
    void backToThePresent() {
        press();
        steps(2);
        ASSERT_FALSE(Game::isFutureVision());
    }
};

TEST(EnemyLife, KilledInTheFutureItStandsUpAgainWhereItFellKilledForRealItStaysDead) {
    BrownStage f(placed("CatEnemy", "ForReal", {-3.0f, 0.0f}, R"("enemySpeed": 0)") + ",\n" +
                 placed("CatEnemy", "Rehearsed", {3.0f, 0.0f}, R"("enemySpeed": 0)"));
    Enemy& forReal = f.enemy("ForReal");
    auto& rehearsed = f.enemy<CatEnemy>("Rehearsed");

    f.stomp(forReal);
    EXPECT_FALSE(forReal.isFutureDead);

    f.intoTheFuture();
    f.stomp(rehearsed);
    EXPECT_TRUE(rehearsed.isFutureDead);
    const Vec2 fell = rehearsed.gameObject().position();
    f.seconds(1.0);

    f.backToThePresent();
    EXPECT_FALSE(rehearsed.isDie);
    EXPECT_TRUE(rehearsed.rb->simulated);
    // Stood up in Idle, its wander sequence sets it off again at once.
    EXPECT_EQ(rehearsed.state, EnemyState::Walk);
    EXPECT_EQ(rehearsed.animator->currentStateName(), "Enemy_Walk");
    EXPECT_NEAR(rehearsed.gameObject().position().x, fell.x, 1e-4f);
    // The one killed for real stays dead.
    EXPECT_TRUE(forReal.isDie);
    EXPECT_FALSE(forReal.rb->simulated);

    // It takes up its wandering again.
    rehearsed.enemySpeed = 2.0f;
    float furthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        f.steps(1);
        furthest = std::max(furthest, std::fabs(rehearsed.gameObject().position().x - fell.x));
    }
    EXPECT_GT(furthest, 0.5f);
    // Standing again, it is as deadly as before.
    f.placeChicken({rehearsed.gameObject().position().x - 1.2f, 0.02f});
    f.walk(1.0f);
    for (int i = 0; i < 60 && !f.dead(); ++i) f.steps(1);
    EXPECT_TRUE(f.dead());
}

TEST(EnemyLife, AWeaselKilledMidLeapStandsUpFreeToLeapAgain) {
    BrownStage f(placed("WeaselEnemy", "Weasel", {-4.5f, 0.0f}, R"("enemySpeed": 0)"));
    auto& weasel = f.enemy<WeaselEnemy>("Weasel");
    f.intoTheFuture();
    // The chicken comes near: the wind-up starts, and the chicken lands on it first.
    f.placeChicken({-7.5f, 0.02f});
    for (int i = 0; i < 60 && weasel.canAnything; ++i) f.steps(1);
    ASSERT_FALSE(weasel.canAnything);
    f.stomp(weasel);
    f.placeChicken({-20.0f, 0.02f});
    f.seconds(2.0);  // the leap and its recovery would have come by now
    EXPECT_FALSE(weasel.isAttacking);
    EXPECT_FALSE(weasel.canAnything);

    f.backToThePresent();
    EXPECT_FALSE(weasel.isDie);
    EXPECT_TRUE(weasel.canAnything);
    // The chicken (woken at its body, near again) sets off a new wind-up.
    f.placeChicken({-7.5f, 0.02f});
    for (int i = 0; i < 60 && weasel.canAnything; ++i) f.steps(1);
    EXPECT_FALSE(weasel.canAnything);
}

TEST(EnemyLife, AnEnemyDroppedIntoAPitLeavesTheStageLikeTheChicken) {
    // A cat and a weasel (as the weasel boss drops them) let go above the falling zone of a pit.
    EnemyStage f;
    f.load(placed("CatEnemy", "Cat", {10.0f, 3.0f}) + ",\n" + placed("WeaselEnemy", "Weasel", {20.0f, 3.0f}) +
               R"(,
              {"name": "Pit", "tag": "FALLINGABLE", "layer": "Trigger", "position": [15, 0],
               "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [20, 1]}]})",
           -8.0f, 1);
    GameObject& cat = *f.find("Cat");
    GameObject& weasel = *f.find("Weasel");
    f.seconds(1.5);
    for (GameObject* gone : {&cat, &weasel}) {
        SCOPED_TRACE(gone->name());
        EXPECT_FALSE(gone->activeSelf());
        EXPECT_TRUE(gone->getComponent<Enemy>()->isDie);
        // switched off where the zone caught it, not falling on below the stage
        EXPECT_GT(gone->position().y, -1.0f);
    }
    EXPECT_TRUE(f.engine->scene().findObjectsOfType<Enemy>().empty());
    EXPECT_FALSE(f.dead());
}

TEST(EnemyLife, ALivingEnemyIsLeftAloneWhenAFutureEnds) {
    BrownStage f(placed("CatEnemy", "Cat", {3.0f, 0.0f}));
    auto& cat = f.enemy<CatEnemy>("Cat");
    cat.isFutureDead = true;  // revived once already, standing again
    const std::size_t running = f.engine->sequences().countFor(&cat);
    f.intoTheFuture();
    f.seconds(0.5);
    f.backToThePresent();
    EXPECT_FALSE(cat.isDie);
    EXPECT_EQ(f.engine->sequences().countFor(&cat), running);  // no second copy of its sequences
}

struct ReleaseCase {
    const char* name;
    ItemBlockType block;
    float rise;
};

constexpr ReleaseCase kReleases[] = {
    {"FromAQuestionBlock", ItemBlockType::BLOCK, 1.0f},
    {"FromABrick", ItemBlockType::BRICK, 0.5f},
};

class Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, GrowsFadesInAndRisesThenWandersAroundWhereItCameOut) {
    EnemyStage f;
    f.load("", -8.0f);
    // Where the block would copy it: in the air over the block, and held there until it is out.
    const Vec2 from{4.0f, 2.0f};
    GameObject* copy = f.engine->instantiate("CatEnemy", from);
    ASSERT_NE(copy, nullptr);
    auto* cat = copy->getComponent<CatEnemy>();
    cat->CreateReset(GetParam().block);
    EXPECT_TRUE(cat->isAppearing);
    EXPECT_FALSE(cat->rb->simulated);
    EXPECT_FLOAT_EQ(cat->spriteRenderer->color.a, 0.0f);
    EXPECT_FLOAT_EQ(copy->localScale().x, 0.0f);

    f.seconds(0.26);
    EXPECT_TRUE(cat->isAppearing);
    EXPECT_FALSE(cat->rb->simulated);
    EXPECT_GT(copy->localScale().x, 0.1f);
    EXPECT_LT(copy->localScale().x, 0.9f);
    EXPECT_GT(cat->spriteRenderer->color.a, 0.1f);
    EXPECT_LT(cat->spriteRenderer->color.a, 0.9f);
    EXPECT_FLOAT_EQ(copy->position().x, from.x);  // inert: it does not walk yet

    for (int i = 0; i < 30 && cat->isAppearing; ++i) f.steps(1);
    ASSERT_FALSE(cat->isAppearing);
    EXPECT_NEAR(copy->position().y, from.y + GetParam().rise, 1e-3f);
    EXPECT_FLOAT_EQ(copy->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(cat->spriteRenderer->color.a, 1.0f);
    EXPECT_TRUE(cat->rb->simulated);
    EXPECT_NEAR(cat->startPosVec.x, from.x - 7.5f, 1e-3f);
    EXPECT_NEAR(cat->endPosVec.x, from.x + 7.5f, 1e-3f);

    // Down on the floor, it wanders that range.
    f.seconds(6.0);
    EXPECT_NEAR(copy->position().y, 0.0f, 0.05f);
    EXPECT_GE(cat->targetX, from.x - 7.5f);
    EXPECT_LE(cat->targetX, from.x + 7.5f);
}

INSTANTIATE_TEST_SUITE_P(Blocks, Release, ::testing::ValuesIn(kReleases), NameOf{});

TEST(Release, WhileItComesOutItNeitherKillsNorCanBeKilled) {
    EnemyStage f;
    f.load("", 0.0f);
    // Out of a brick right where the chicken stands.
    GameObject* copy = f.engine->instantiate("WeaselEnemy", f.chicken().position());
    auto* weasel = copy->getComponent<WeaselEnemy>();
    weasel->CreateReset(ItemBlockType::BRICK);
    f.seconds(0.4);
    EXPECT_FALSE(f.dead());
    EXPECT_FALSE(weasel->isDie);
    EXPECT_TRUE(weasel->isAppearing);
}

struct EarshotCase {
    const char* name;
    float distance;
    int sounds;
};

constexpr EarshotCase kEarshot[] = {
    {"TenUnitsOffItMeowsOrPurrs", 10.0f, 1},
    {"FurtherOffItIsSilent", 10.01f, 0},
};

class Earshot : public ::testing::TestWithParam<EarshotCase> {};

TEST_P(Earshot, TheAmbientSoundNeedsTheChickenWithinTenUnits) {
    EnemyStage f;
    const std::uint64_t mark = f.soundMark();
    // A cat held in the air, the chicken it listens for stood in by a marker at the given distance.
    f.load(R"({"name": "Listener", "id": "listener", "position": [)" + std::to_string(GetParam().distance) +
               R"(, 20]},
              {"prefab": "CatEnemy", "name": "Cat", "position": [0, 20],
               "components": [{"type": "Rigidbody2D", "bodyType": 1}, {"type": "CatEnemy", "target": {"ref": "listener"}}]})",
           -30.0f);
    EXPECT_EQ(f.oneShots(mark, "cat_meow") + f.oneShots(mark, "cat_purring"), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Distances, Earshot, ::testing::ValuesIn(kEarshot), NameOf{});

}  // namespace
}  // namespace hl::test
