// What a touch between the chicken and an enemy does: from above it is a
// stomp (the enemy dies where it stands, the chicken bounces), anything else
// kills the chicken.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct KindCase {
    const char* name;
    const char* prefab;
    const char* fields;  // held in place, and the weasel neither chases nor leaps
};

constexpr KindCase kKinds[] = {
    {"Cat", "CatEnemy", R"("enemySpeed": 0)"},
    {"Weasel", "WeaselEnemy", R"("enemySpeed": 0, "attackDist": 0, "chaseDist": 0)"},
};

class Touch : public ::testing::TestWithParam<KindCase> {};

TEST_P(Touch, LandingOnItKillsItWhereItStandsAndBouncesTheChicken) {
    EnemyStage f;
    f.load(placed(GetParam().prefab, "Foe", {3.0f, 0.0f}, GetParam().fields));
    Enemy& foe = f.enemy("Foe");
    const Vec2 at = foe.gameObject().position();
    const std::uint64_t sounds = f.soundMark();
    f.placeChicken({at.x, at.y + 1.6f});
    for (int i = 0; i < 60 && !foe.isDie; ++i) f.steps(1);

    ASSERT_TRUE(foe.isDie);
    EXPECT_EQ(foe.state, EnemyState::Die);
    EXPECT_FALSE(f.dead());
    EXPECT_FLOAT_EQ(f.player().rb->velocity().y, Enemy::kStompBounce.y);
    EXPECT_EQ(foe.animator->currentStateName(), "Enemy_Death");
    EXPECT_FALSE(foe.rb->simulated);  // stomped on the ground: it lies where it fell
    EXPECT_FALSE(foe.isFutureDead);   // killed in the present: for good
    EXPECT_EQ(f.oneShots(sounds, "block_item"), 1);
    EXPECT_EQ(f.oneShots(sounds, "cat_die"), 1);

    // The chicken comes down through the body: a dead enemy kills nobody.
    f.seconds(1.0);
    EXPECT_FALSE(f.dead());
    EXPECT_NEAR(foe.gameObject().position().x, at.x, 1e-4f);
}

TEST_P(Touch, WalkingIntoItKillsTheChicken) {
    EnemyStage f;
    f.load(placed(GetParam().prefab, "Foe", {2.0f, 0.0f}, GetParam().fields));
    f.walk(1.0f);
    for (int i = 0; i < 60 && !f.dead(); ++i) f.steps(1);
    EXPECT_TRUE(f.dead());
    EXPECT_FALSE(f.enemy("Foe").isDie);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Touch, ::testing::ValuesIn(kKinds), NameOf{});

// The rule itself, at the line: the chicken must be strictly more than 0.2 above.
class TouchProbe : public CatEnemy {
public:
    using Enemy::touchedByPlayer;
};

struct HeightCase {
    const char* name;
    float above;
    bool stomp;
};

constexpr HeightCase kHeights[] = {
    {"ExactlyTwoTenthsAboveDies", 0.2f, false},
    {"JustAboveTwoTenthsStomps", 0.2001f, true},
    {"LevelDies", 0.0f, false},
};

class StompLine : public ::testing::TestWithParam<HeightCase> {};

TEST_P(StompLine, OnlyStrictlyAboveIsAStomp) {
    EnemyStage f;
    f.engine->registry().add<TouchProbe, CatEnemy>("TouchProbe");
    // A cat hanging still at the origin, touching nothing by itself.
    f.load(R"({"name": "Probe", "layer": "Enemy", "components": [{"type": "Rigidbody2D", "bodyType": 1},
              {"type": "SpriteRenderer"}, {"type": "TouchProbe"}]})",
           /*playerX=*/6.0f);
    auto* probe = f.find("Probe")->getComponent<TouchProbe>();
    probe->gameObject().setPosition({0.0f, 0.0f});
    f.chicken().setPosition({0.0f, GetParam().above});
    probe->touchedByPlayer(f.player());
    EXPECT_EQ(probe->isDie, GetParam().stomp);
    EXPECT_EQ(f.dead(), !GetParam().stomp);
}

INSTANTIATE_TEST_SUITE_P(Heights, StompLine, ::testing::ValuesIn(kHeights), NameOf{});

TEST(Touch, TheCatPaysNoMindToADeadChicken) {
    EnemyStage f;
    f.engine->registry().add<TouchProbe, CatEnemy>("TouchProbe");
    f.load(R"({"name": "Probe", "layer": "Enemy", "components": [{"type": "Rigidbody2D", "bodyType": 1},
              {"type": "TouchProbe"}]})",
           6.0f);
    auto* probe = f.find("Probe")->getComponent<TouchProbe>();
    f.player().GameOver();
    ASSERT_TRUE(f.dead());
    f.chicken().setPosition(probe->gameObject().position() + Vec2{0.0f, 1.0f});
    probe->touchedByPlayer(f.player());
    EXPECT_FALSE(probe->isDie);
}

TEST(Touch, ACatStompedInTheAirFallsAndLiesDownWhereItLands) {
    EnemyStage f;
    f.load(placed("CatEnemy", "Cat", {3.0f, 0.0f}, R"("enemySpeed": 0)"));
    CatEnemy& cat = f.enemy<CatEnemy>("Cat");
    // Thrown up, out of the probe's reach, and met by the chicken on the way.
    cat.rb->setVelocity({0.0f, 8.0f});
    f.steps(8);
    ASSERT_FALSE(cat.isGround);
    const Vec2 at = cat.gameObject().position();
    f.placeChicken({at.x, at.y + 1.1f});
    for (int i = 0; i < 30 && !cat.isDie; ++i) f.steps(1);
    ASSERT_TRUE(cat.isDie);
    EXPECT_TRUE(cat.rb->simulated);  // still falling
    f.seconds(1.5);
    EXPECT_FALSE(cat.rb->simulated);
    EXPECT_NEAR(cat.gameObject().position().y, 0.0f, 0.05f);  // on the floor
}

}  // namespace
}  // namespace hl::test
