// What the flying enemies share with every enemy: who dies when they touch,
// and the stand-up after a death inside the brown chicken's future.
#include <gtest/gtest.h>

#include "FlyerFixture.h"
#include "flow/Game.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct KindCase {
    const char* name;
    const char* prefab;
    const char* still;      // fields that hold it where it is
    const char* deathClip;  // the kind's death sound
};

constexpr KindCase kKinds[] = {
    {"Bat", "BatEnemy", R"("chaseDist": 0)", "bat_die"},
    {"StarSpirit", "StarSpiritEnemy", R"("checkAttackDist": 0)", "starspirit_die"},
    {"Eagle", "EagleEnemy", R"("enemySpeed": 0)", "eagle_die"},
};

class FlyerTouch : public ::testing::TestWithParam<KindCase> {};

TEST_P(FlyerTouch, LandingOnItKillsItWithItsOwnSound) {
    FlyerStage f;
    f.loadFlyers(placed(GetParam().prefab, "Foe", {3.0f, 0.1f}, GetParam().still), -3.0f);
    Enemy& foe = f.enemy("Foe");
    const std::uint64_t sounds = f.soundMark();
    f.placeChicken({3.0f, 1.4f});
    ASSERT_TRUE(f.until([&] { return foe.isDie; }, 60));
    EXPECT_EQ(foe.state, EnemyState::Die);
    EXPECT_FALSE(f.dead());
    EXPECT_FLOAT_EQ(f.player().rb->velocity().y, Enemy::kStompBounce.y);
    EXPECT_FALSE(foe.rb->simulated);
    EXPECT_FALSE(foe.isFutureDead);
    EXPECT_EQ(foe.animator->currentStateName(), "Enemy_Death");
    EXPECT_EQ(f.oneShots(sounds, "block_item"), 1);
    EXPECT_EQ(f.oneShots(sounds, GetParam().deathClip), 1);
    // Only the eagle leaves feathers.
    EXPECT_EQ(f.showing<Effect_EagleFeather>(), dynamic_cast<EagleEnemy*>(&foe) ? 1 : 0);
    f.seconds(1.0);
    EXPECT_FALSE(f.dead());  // a dead one kills nobody
}

TEST_P(FlyerTouch, RunningIntoItKillsTheChicken) {
    FlyerStage f;
    f.loadFlyers(placed(GetParam().prefab, "Foe", {2.0f, 0.1f}, GetParam().still), 0.0f);
    f.walk(1.0f);
    ASSERT_TRUE(f.until([&] { return f.dead(); }, 60));
    EXPECT_FALSE(f.enemy("Foe").isDie);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlyerTouch, ::testing::ValuesIn(kKinds), NameOf{});

// The brown chicken with its foresight: what a death inside the future leaves when it ends.
struct Rehearsal : FlyerStage {
    explicit Rehearsal(const std::string& objects) : FlyerStage(/*chicken=*/1) {
        loadFlyers(objects, -8.0f);
        steps(5);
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
    void stomp(Enemy& e) {
        const Vec2 at = e.gameObject().position();
        placeChicken({at.x, at.y + 1.3f});
        ASSERT_TRUE(until([&] { return e.isDie; }, 60));
        EXPECT_TRUE(e.isFutureDead);
        placeChicken({-8.0f, 0.02f});
    }
};

TEST(FlyerLife, ABatKilledInTheFutureStandsUpWhereItFellAndWaitsThere) {
    Rehearsal f(placed("BatEnemy", "Bat", {3.0f, 2.5f}, R"("chaseDist": 0)"));
    auto& bat = f.enemy<BatEnemy>("Bat");
    f.intoTheFuture();
    f.stomp(bat);
    f.seconds(1.5);  // down on the floor
    const Vec2 fell = bat.gameObject().position();
    ASSERT_LT(fell.y, 0.0f);

    f.backToThePresent();
    EXPECT_FALSE(bat.isDie);
    EXPECT_TRUE(bat.rb->simulated);
    EXPECT_EQ(bat.state, EnemyState::Idle);
    EXPECT_EQ(bat.animator->currentStateName(), "Enemy_Idle");
    // It does not fly home, nor fall through anything: it waits where it lies.
    f.seconds(1.0);
    EXPECT_NEAR(bat.gameObject().position().x, fell.x, 1e-3f);
    EXPECT_NEAR(bat.gameObject().position().y, fell.y, 1e-3f);
    // And chases again once the chicken is within reach.
    bat.chaseDist = 7.0f;
    f.placeChicken({0.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return bat.state == EnemyState::Chase; }, 30));
}

TEST(FlyerLife, AStarSpiritKilledInTheFutureDriftsAgainAndIsReadyAtOnce) {
    Rehearsal f(placed("StarSpiritEnemy", "Spirit", {3.0f, 0.3f}));
    auto& spirit = f.enemy<StarSpiritEnemy>("Spirit");
    f.intoTheFuture();
    f.stomp(spirit);
    f.seconds(2.0);  // its wind-up would have ended long ago

    f.backToThePresent();
    EXPECT_FALSE(spirit.isDie);
    EXPECT_TRUE(spirit.rb->simulated);
    EXPECT_TRUE(spirit.canAttack);
    // Its drift starts at once on the stand-up.
    EXPECT_EQ(spirit.state, EnemyState::Walk);
    EXPECT_EQ(spirit.animator->currentStateName(), "Enemy_Move");
    f.placeChicken({0.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return spirit.isWindingUp(); }, 5));
}

TEST(FlyerLife, AnEagleKilledInTheFutureFliesOnAndFetchesRocksAgain) {
    Rehearsal f(placed("EagleEnemy", "Eagle", {3.0f, 0.3f}, R"("enemySpeed": 0)"));
    auto& eagle = f.enemy<EagleEnemy>("Eagle");
    f.intoTheFuture();
    f.stomp(eagle);
    f.seconds(1.0);

    f.backToThePresent();
    EXPECT_FALSE(eagle.isDie);
    EXPECT_TRUE(eagle.rb->simulated);
    EXPECT_EQ(eagle.state, EnemyState::Walk);
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Move");
    // The rock wait starts over too: the next dive comes 10 to 12 s on.
    const double back = f.now();
    ASSERT_TRUE(f.until([&] { return eagle.isDiving(); }, 700));
    EXPECT_GE(f.now() - back, EagleEnemy::kRockCheckMinSeconds - 0.05);
    EXPECT_LE(f.now() - back, EagleEnemy::kRockCheckMaxSeconds + 0.05);
}

}  // namespace
}  // namespace hl::test
