// The star spirit: the wind-up when the chicken comes near, the dash along
// the line it saw then, the rest after it; and who dies when they touch.
#include <gtest/gtest.h>

#include <cmath>

#include "FlyerFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

constexpr Vec2 kSpirit{4.0f, 0.3f};

TEST(StarSpiritDash, WindsUpThenDashesAlongTheLineItSawThenRests) {
    FlyerStage f;
    f.loadFlyers(placed("StarSpiritEnemy", "Spirit", kSpirit), -8.0f);
    auto& spirit = f.enemy<StarSpiritEnemy>("Spirit");
    EXPECT_EQ(f.seen("Spirit")["doing"], "hovering");

    // The chicken comes within 5: the wind-up, facing it.
    f.placeChicken({0.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return !spirit.canAttack; }, 5));
    const double windUp = f.now();
    // Toward the chicken as it stood then (it is 4 to the left, a little lower).
    const Vec2 saw = spirit.attackDirection;
    EXPECT_NEAR(saw.length(), 1.0f, 1e-4f);
    EXPECT_LT(saw.x, -0.99f);
    EXPECT_LT(saw.y, 0.0f);
    EXPECT_TRUE(spirit.spriteRenderer->flipX);
    EXPECT_EQ(spirit.animator->currentStateName(), "Enemy_AttackReady");
    EXPECT_EQ(f.seen("Spirit")["doing"], "winding up");
    // The chicken runs off; the dash still goes where it was.
    f.placeChicken({-12.0f, 0.02f});
    const std::uint64_t sounds = f.soundMark();
    f.untilTime(windUp + 0.32);
    EXPECT_FALSE(spirit.isAttacking);
    EXPECT_EQ(spirit.gameObject().position(), kSpirit);  // it holds still through the wind-up

    ASSERT_TRUE(f.until([&] { return spirit.isAttacking; }, 6));
    EXPECT_NEAR(f.now() - windUp, StarSpiritEnemy::kWindUpSeconds, 0.05);
    EXPECT_EQ(spirit.animator->currentStateName(), "Enemy_Attack");
    EXPECT_EQ(f.seen("Spirit")["doing"], "dashing");
    EXPECT_EQ(f.oneShots(sounds, "starspirit_rushing"), 1);
    EXPECT_FALSE(spirit.spriteRenderer->flipX);  // pointed along the dash instead
    EXPECT_NEAR(spirit.gameObject().rotation(), std::atan2(saw.y, saw.x) * kRadToDeg, 1e-3f);

    const double dashed = f.now();
    ASSERT_TRUE(f.until([&] { return !spirit.isAttacking; }, 80));
    EXPECT_NEAR(f.now() - dashed, spirit.attackSpeedForSeconds + StarSpiritEnemy::kAfterDashSeconds, 0.05);
    const Vec2 end = kSpirit + saw * spirit.attackDist;
    EXPECT_NEAR(spirit.gameObject().position().x, end.x, 1e-3f);
    EXPECT_NEAR(spirit.gameObject().position().y, end.y, 1e-3f);
    EXPECT_FLOAT_EQ(spirit.gameObject().rotation(), 0.0f);
    EXPECT_TRUE(spirit.spriteRenderer->flipX);
    EXPECT_EQ(spirit.animator->currentStateName(), "Enemy_Idle");
    EXPECT_EQ(f.seen("Spirit")["doing"], "resting");

    // Resting: the chicken right beside it sets nothing off until attackDelay has passed.
    const double rested = f.now();
    f.placeChicken({end.x - 2.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return spirit.canAttack || !spirit.isResting(); }, 80));
    EXPECT_NEAR(f.now() - rested, spirit.attackDelay, 0.05);
    f.steps(2);
    EXPECT_FALSE(spirit.canAttack);  // and at once it winds up again
    EXPECT_TRUE(spirit.isWindingUp());
}

struct ReachCase {
    const char* name;
    float distance;
    bool windsUp;
};

constexpr ReachCase kReach[] = {
    {"FiveUnitsOffItStaysPut", 5.0f, false},
    {"JustInsideItWindsUp", 4.99f, true},
};

class StarSpiritReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(StarSpiritReach, TheChickenMustBeStrictlyNearerThanCheckAttackDist) {
    FlyerStage f;
    // The chicken it watches for stood in by a marker.
    f.loadFlyers(marker("prey", {10.0f + GetParam().distance, 6.0f}) + ",\n" +
                     placed("StarSpiritEnemy", "Spirit", {10.0f, 6.0f}, R"("target": {"ref": "prey"})"),
                 -20.0f);
    f.steps(3);
    EXPECT_EQ(!f.enemy<StarSpiritEnemy>("Spirit").canAttack, GetParam().windsUp);
}

INSTANTIATE_TEST_SUITE_P(Distances, StarSpiritReach, ::testing::ValuesIn(kReach), NameOf{});

TEST(StarSpiritDash, StompedWhileWindingUpItNeverDashes) {
    FlyerStage f;
    f.loadFlyers(placed("StarSpiritEnemy", "Spirit", kSpirit), -8.0f);
    auto& spirit = f.enemy<StarSpiritEnemy>("Spirit");
    const std::uint64_t sounds = f.soundMark();
    f.placeChicken({kSpirit.x, kSpirit.y + 1.2f});
    ASSERT_TRUE(f.until([&] { return spirit.isDie; }, 60));
    EXPECT_FALSE(spirit.canAttack);  // the chicken set the wind-up off on its way down
    EXPECT_FALSE(f.dead());
    EXPECT_FALSE(spirit.rb->simulated);
    EXPECT_EQ(spirit.animator->currentStateName(), "Enemy_Death");
    EXPECT_EQ(f.oneShots(sounds, "starspirit_die"), 1);
    f.seconds(2.0);
    EXPECT_FALSE(spirit.isAttacking);
    EXPECT_EQ(spirit.gameObject().position(), kSpirit);
    EXPECT_EQ(f.oneShots(sounds, "starspirit_rushing"), 0);
}

TEST(StarSpiritDash, LandingOnItDuringTheDashKillsTheChicken) {
    FlyerStage f;
    // A long, slow dash straight along the floor toward where the chicken stood.
    f.loadFlyers(placed("StarSpiritEnemy", "Spirit", {4.0f, 0.0f}, R"("attackSpeedForSeconds": 3, "attackDist": 6)"),
                 -15.0f);
    auto& spirit = f.enemy<StarSpiritEnemy>("Spirit");
    ASSERT_TRUE(spirit.canAttack);
    f.placeChicken({0.0f, 0.02f});
    ASSERT_TRUE(f.until([&] { return spirit.isAttacking; }, 40));
    f.steps(20);
    const Vec2 at = spirit.gameObject().position();
    f.placeChicken({at.x - 0.6f, at.y + 0.7f});  // coming down onto it ahead of its path
    ASSERT_TRUE(f.until([&] { return f.dead(); }, 40));
    EXPECT_FALSE(spirit.isDie);
}

}  // namespace
}  // namespace hl::test
