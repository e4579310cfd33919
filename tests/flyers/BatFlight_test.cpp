// The bat after the chicken along the paths the path finder finds, home
// again when the chicken gets away, and its fall when it is stomped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FlyerFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// A pillar of ground between the bat's home and the chicken, its top at y = 4.
const std::string kPillar = groundBlock("Pillar", {3.0f, 1.75f}, {1.0f, 4.5f});
constexpr Vec2 kHome{6.0f, 1.5f};

// Whether the bat's body (0.62 x 0.5, 0.04 below its centre) is in the pillar (x 2.5..3.5 below y = 4)
// deeper than a brush of its corner.
bool insidePillar(Vec2 at) {
    constexpr float kBrush = 0.05f;
    return std::fabs(at.x - 3.0f) < 0.5f + 0.31f - kBrush && at.y - 0.04f - 0.25f < 4.0f - kBrush;
}

TEST(BatFlight, ChasesOverAWallAlongItsPathThenFliesHomeAndSettles) {
    FlyerStage f;
    f.loadFlyers(kPillar + ",\n" + placed("BatEnemy", "Bat", kHome), 0.0f);
    auto& bat = f.enemy<BatEnemy>("Bat");
    EXPECT_EQ(bat.waitPosition, kHome);

    // The chicken is within reach (about 6.2 of the prefab's 7): a path comes and the bat takes it, over the pillar.
    ASSERT_TRUE(f.until([&] { return bat.state == EnemyState::Chase && bat.path.length() > 0; }, 60));
    EXPECT_EQ(bat.animator->currentStateName(), "Enemy_Follow");
    EXPECT_EQ(f.seen("Bat")["doing"], "chasing");
    EXPECT_GT(f.seen("Bat")["pathLength"].get<int>(), 0);
    float highest = -10.0f;
    bool crashed = false;
    ASSERT_TRUE(f.until(
        [&] {
            const Vec2 at = bat.gameObject().position();
            crashed = crashed || insidePillar(at);
            highest = std::max(highest, at.y);
            return at.x < 2.0f;
        },
        400));
    EXPECT_FALSE(crashed);
    EXPECT_GT(highest, 4.0f);  // it went over the top
    EXPECT_TRUE(bat.spriteRenderer->flipX);
    EXPECT_FALSE(f.dead());

    // The chicken gets away: home along a path, over the pillar again.
    f.placeChicken({-25.0f, 0.02f});
    f.steps(1);
    EXPECT_EQ(bat.state, EnemyState::Walk);
    f.steps(2);
    EXPECT_EQ(f.seen("Bat")["doing"], "flying home");
    crashed = false;
    ASSERT_TRUE(f.until(
        [&] {
            crashed = crashed || insidePillar(bat.gameObject().position());
            return bat.state == EnemyState::Idle;
        },
        600));
    EXPECT_FALSE(crashed);
    EXPECT_LT(Vec2::distance(bat.gameObject().position(), kHome), BatEnemy::kSettleWithin);
    EXPECT_EQ(bat.animator->currentStateName(), "Enemy_Idle");
    EXPECT_EQ(f.seen("Bat")["doing"], "home");
    const Vec2 settled = bat.gameObject().position();
    f.seconds(1.0);
    EXPECT_EQ(bat.gameObject().position(), settled);  // it stays
}

TEST(BatFlight, TurnsBackAtOnceWhenTheChickenComesBackOnTheWayHome) {
    FlyerStage f;
    f.loadFlyers(placed("BatEnemy", "Bat", kHome), 0.0f);
    auto& bat = f.enemy<BatEnemy>("Bat");
    ASSERT_TRUE(f.until([&] { return bat.gameObject().position().x < 3.0f; }, 300));
    f.placeChicken({-25.0f, 0.02f});
    f.steps(10);
    ASSERT_EQ(bat.state, EnemyState::Walk);
    f.placeChicken({0.0f, 0.02f});
    f.steps(1);
    EXPECT_EQ(bat.state, EnemyState::Chase);
}

TEST(BatFlight, NoPathRequestsWhileTheChickenIsOutOfReach) {
    FlyerStage f;
    f.loadFlyers(placed("BatEnemy", "Bat", kHome), -20.0f);
    auto& bat = f.enemy<BatEnemy>("Bat");
    f.seconds(2.0);
    EXPECT_EQ(bat.state, EnemyState::Idle);
    EXPECT_EQ(bat.path.length(), 0);
    EXPECT_EQ(f.paths->pendingCount(), 0u);
    EXPECT_EQ(bat.gameObject().position(), kHome);
}

struct FallCase {
    const char* name;
    float y;           // where the bat hangs
    bool falls;        // stomped in the air it drops; on the ground it stays
};

constexpr FallCase kFalls[] = {
    {"InTheAirItDropsAndLiesDownWhereItLands", 2.0f, true},
    {"OnTheGroundItStaysWhereItIs", 0.0f, false},
};

class BatStomp : public ::testing::TestWithParam<FallCase> {};

TEST_P(BatStomp, TheChickenBouncesAndTheBatFalls) {
    FlyerStage f;
    // Out of reach of the chicken's approach: it keeps to its home.
    f.loadFlyers(placed("BatEnemy", "Bat", {3.0f, GetParam().y}, R"("chaseDist": 0)"), -3.0f);
    auto& bat = f.enemy<BatEnemy>("Bat");
    f.steps(2);
    EXPECT_EQ(bat.isGround, !GetParam().falls);
    const std::uint64_t sounds = f.soundMark();
    f.placeChicken({3.0f, GetParam().y + 1.3f});
    ASSERT_TRUE(f.until([&] { return bat.isDie; }, 60));
    EXPECT_FALSE(f.dead());
    EXPECT_FLOAT_EQ(f.player().rb->velocity().y, Enemy::kStompBounce.y);
    EXPECT_EQ(bat.animator->currentStateName(), "Enemy_Death");
    EXPECT_EQ(f.oneShots(sounds, "block_item"), 1);
    EXPECT_EQ(f.oneShots(sounds, "bat_die"), 1);
    EXPECT_EQ(bat.rb->simulated, GetParam().falls);

    f.placeChicken({-6.0f, 0.02f});
    f.seconds(1.5);
    EXPECT_FALSE(bat.rb->simulated);
    EXPECT_NEAR(bat.gameObject().position().x, 3.0f, 0.05f);
    // On the floor (its collider's bottom on the floor's top), or still where it was stomped.
    EXPECT_NEAR(bat.gameObject().position().y, GetParam().falls ? -0.5f + 0.29f : GetParam().y, 0.06f);
    EXPECT_EQ(bat.animator->currentStateName(), GetParam().falls ? "Enemy_DeathGround" : "Enemy_Death");
}

INSTANTIATE_TEST_SUITE_P(Heights, BatStomp, ::testing::ValuesIn(kFalls), NameOf{});

TEST(BatFlight, OutOfAnItemBlockItsHomeIsWhereItCameOut) {
    FlyerStage f;
    f.loadFlyers("", -20.0f);
    const Vec2 from{4.0f, 2.0f};
    GameObject* copy = f.engine->instantiate("BatEnemy", from);
    ASSERT_NE(copy, nullptr);
    auto* bat = copy->getComponent<BatEnemy>();
    bat->CreateReset(ItemBlockType::BLOCK);
    ASSERT_TRUE(f.until([&] { return !bat->isAppearing; }, 60));
    EXPECT_NEAR(bat->waitPosition.y, from.y + 1.0f, 0.01f);

    // Chased away from there and left alone, it goes back to where it came out.
    f.placeChicken({0.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return copy->position().x < 2.5f; }, 300));
    f.placeChicken({-25.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return bat->state == EnemyState::Idle; }, 600));
    EXPECT_LT(Vec2::distance(copy->position(), bat->waitPosition), BatEnemy::kSettleWithin);
}

}  // namespace
}  // namespace hl::test
