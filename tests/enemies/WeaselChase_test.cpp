// The weasel after the chicken: along the paths the path finder finds, and
// the leap once it is near.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "EnemyFixture.h"
#include "enemies/EnemyAI.h"

namespace hl::test {
namespace {

// The path grid over the test stage.
const std::string kGrid = R"({"name": "Grid", "position": [0, 3], "components": [{"type": "PathGridArea", "size": [60, 10]}]})";

struct ChaseStage : EnemyStage {
    // The chicken stands at x = 0; the weasel starts at `weaselX` with the prefab's distances (chase 9, attack 3.5).
    explicit ChaseStage(float weaselX, const std::string& extra = "", const std::string& fields = "") {
        load(kGrid + ",\n" + (extra.empty() ? "" : extra + ",\n") + placed("WeaselEnemy", "Weasel", {weaselX, 0.0f}, fields));
    }
    WeaselEnemy& weasel() { return enemy<WeaselEnemy>("Weasel"); }
    float x() { return weasel().gameObject().position().x; }
    template <class Done>
    int until(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            steps(1);
        }
        ADD_FAILURE() << "did not happen within " << limit << " steps";
        return limit;
    }
};

TEST(WeaselChase, RunsAtTheChickenAlongAFoundPathThenLeaps) {
    ChaseStage f(7.0f);
    WeaselEnemy& w = f.weasel();
    const std::uint64_t log = Log::nextIndex();
    const std::uint64_t sounds = f.soundMark();

    // Inside the chase distance: a path comes, the weasel runs along it, facing the chicken.
    f.until([&] { return w.state == EnemyState::Chase && w.path.length() > 0; }, 60);
    nlohmann::json seen = enemiesDriverState(*f.engine);
    ASSERT_TRUE(seen.is_object());
    EXPECT_EQ(seen["enemies"][0]["doing"], "chasing");
    EXPECT_GT(seen["enemies"][0]["pathLength"].get<int>(), 0);
    const float from = f.x();
    f.steps(10);
    EXPECT_LT(f.x(), from - 0.4f);
    EXPECT_TRUE(w.spriteRenderer->flipX);
    EXPECT_EQ(w.animator->currentStateName(), "Enemy_Walk");

    // Inside the attack distance: the wind-up, still on the ground, for one second.
    f.until([&] { return !w.canAnything; });
    const double windUp = f.now();
    EXPECT_LT(f.x() - f.chicken().position().x, w.attackDist);
    EXPECT_EQ(w.animator->currentStateName(), "Enemy_Attack");
    EXPECT_TRUE(f.logged(log, "공격!!!!!!!"));
    EXPECT_EQ(f.oneShots(sounds, "weasel_growl"), 1);
    const float crouched = f.x();
    f.untilTime(windUp + 0.98);
    EXPECT_FLOAT_EQ(f.x(), crouched);  // it holds still through the wind-up
    EXPECT_FALSE(w.isAttacking);
    f.until([&] { return w.isAttacking; }, 20);
    EXPECT_EQ(f.oneShots(sounds, "falling"), 1);

    // The leap carries it onto the chicken.
    f.until([&] { return f.dead() || !w.isAttacking; }, 120);
    EXPECT_TRUE(f.dead());
}

TEST(WeaselChase, RecoversAfterLandingAndCanLeapAgain) {
    // The chicken out of reach of the leap, which lands short.
    ChaseStage f(3.2f, "", R"("attackDist": 4, "chaseDist": 4.5, "attackHorizonJumpPower": 0)");
    WeaselEnemy& w = f.weasel();
    f.until([&] { return w.isAttacking; }, 120);
    f.until([&] { return !w.isAttacking; }, 120);
    const double landed = f.now();
    EXPECT_EQ(w.animator->currentStateName(), "Enemy_AttackDelay");
    EXPECT_FLOAT_EQ(w.rb->velocity().x, 0.0f);
    EXPECT_FALSE(w.canAnything);
    f.until([&] { return w.canAnything; }, 120);
    EXPECT_NEAR(f.now() - landed, w.attackDelay, 0.05);
    // Free again with the chicken still near: the next wind-up starts at once.
    f.steps(2);
    EXPECT_FALSE(w.canAnything);
    EXPECT_FALSE(f.dead());
}

TEST(WeaselChase, ALeapAgainstAWallCountsAsLandedAfterAFifthOfASecond) {
    // A low ceiling right over the weasel: the push cannot lift it.
    ChaseStage f(3.0f, groundBlock("Ceiling", {3.0f, 0.22f}, {3.0f, 0.2f}),
                 R"("attackHorizonJumpPower": 0, "attackDist": 0, "chaseDist": 0)");
    WeaselEnemy& w = f.weasel();
    w.attackDist = 3.5f;
    f.until([&] { return !w.canAnything; }, 120);
    const double windUp = f.now();
    f.until([&] { return w.animator->currentStateName() == "Enemy_AttackDelay"; }, 120);
    EXPECT_FALSE(w.isAttacking);
    EXPECT_NEAR(f.now() - windUp, 1.2, 0.05);
    f.until([&] { return w.canAnything; }, 120);
    EXPECT_NEAR(f.now() - windUp, 1.2 + w.attackDelay, 0.05);
}

TEST(WeaselChase, ClimbsAStepOnTheWayToTheChicken) {
    // The chicken on a block one unit up; the weasel below, too far off to leap.
    EnemyStage f;
    f.load(kGrid + ",\n" + groundBlock("Step", {-2.0f, 0.0f}, {6.0f, 1.0f}) + ",\n" +
           placed("WeaselEnemy", "Weasel", {7.0f, 0.0f}, R"("attackDist": 0)"));
    f.placeChicken({-2.0f, 1.02f});
    auto& w = f.enemy<WeaselEnemy>("Weasel");
    for (int i = 0; i < 400 && w.gameObject().position().x > -0.5f; ++i) f.steps(1);
    // Up on the step, close to the chicken.
    EXPECT_LT(w.gameObject().position().x, -0.5f);
    EXPECT_NEAR(w.gameObject().position().y, 1.0f, 0.05f);
    EXPECT_TRUE(w.isGround);
}

TEST(WeaselChase, GoesBackToWanderingWhenTheChickenIsOutOfReach) {
    ChaseStage f(7.0f, "", R"("attackDist": 0)");
    WeaselEnemy& w = f.weasel();
    f.until([&] { return w.state == EnemyState::Chase; }, 60);
    f.placeChicken({-30.0f, 0.02f});
    f.steps(2);
    EXPECT_EQ(w.state, EnemyState::Idle);
    // It wanders its own range again.
    bool wandered = false;
    for (int i = 0; i < 150; ++i) {
        f.steps(1);
        ASSERT_NE(w.state, EnemyState::Chase);
        wandered |= w.state == EnemyState::Walk;
    }
    EXPECT_TRUE(wandered);
    EXPECT_GE(w.targetX, 3.0f);  // the prefab's range, 4 either side of where it stood
    EXPECT_LE(w.targetX, 11.0f);
}

TEST(WeaselChase, SetSpeedsAreThoseItRunsWith) {
    ChaseStage f(7.0f, "", R"("attackDist": 0)");
    WeaselEnemy& w = f.weasel();
    w.EnemySpeedChange(6.0f);
    w.EnemyJumpSpeedChange(12.0f);
    EXPECT_FLOAT_EQ(w.jumpSpeed, 12.0f);
    f.until([&] { return w.state == EnemyState::Chase && w.path.length() > 0; }, 60);
    const float from = f.x();
    f.steps(10);
    EXPECT_NEAR(from - f.x(), 6.0f * 0.2f, 0.05f);
}

// The stand-alone follower: any body with an EnemyAI is pushed along found paths.
TEST(PathFollower, PushesItsBodyAlongFoundPathsOnlyWhileTheChickenIsNear) {
    EnemyStage f;
    f.load(kGrid + R"(,
      {"name": "Follower", "layer": "Enemy", "position": [6, 0],
       "components": [{"type": "Rigidbody2D", "gravityScale": 2.5, "freezeRotation": true, "linearDrag": 2},
                      {"type": "BoxCollider2D", "size": [0.8, 0.8], "friction": 0},
                      {"type": "SpriteRenderer"},
                      {"type": "EnemyAI", "enemySpeed": 600, "jumpSpeed": 8, "activateDist": 10}]})");
    GameObject& follower = *f.find("Follower");
    auto* ai = follower.getComponent<EnemyAI>();
    f.seconds(0.5);
    EXPECT_GT(ai->path.length(), 0);
    EXPECT_LT(follower.position().x, 5.5f);
    EXPECT_TRUE(ai->spriteRenderer->flipX);  // facing the way it moves
    nlohmann::json seen = enemiesDriverState(*f.engine);
    ASSERT_TRUE(seen.is_object());
    EXPECT_EQ(seen["followers"][0]["name"], "Follower");

    // The chicken far away: no more pushing.
    f.placeChicken({-40.0f, 0.02f});
    f.seconds(2.0);  // it comes to rest
    const float x = follower.position().x;
    const int waypoint = ai->path.currentWaupoint;
    f.seconds(1.0);
    EXPECT_EQ(ai->path.currentWaupoint, waypoint);
    EXPECT_NEAR(follower.position().x, x, 0.2f);
}

}  // namespace
}  // namespace hl::test
