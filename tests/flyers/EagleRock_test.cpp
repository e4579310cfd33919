// The eagle: its flight near the chicken, the dive for a rock, the drop, and
// the rock's end on the ground or down a pit, after which it hangs hidden
// under the eagle again.
#include <gtest/gtest.h>

#include <cmath>

#include "FlyerFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// The chicken the eagle keeps near is stood in by a marker on the floor, so a dropped rock
// finds no chicken to kill; the real one waits far off.
constexpr Vec2 kPrey{0.0f, 0.0f};
const std::string kPreyMarker = marker("prey", kPrey);
std::string eagleAt(Vec2 at, const std::string& fields = "") {
    return placed("EagleEnemy", "Eagle", at, R"("target": {"ref": "prey"})" + (fields.empty() ? "" : ", " + fields));
}

struct EagleStage : FlyerStage {
    explicit EagleStage(Vec2 at, const std::string& fields = "", const std::string& extra = "") {
        loadFlyers(kPreyMarker + ",\n" + (extra.empty() ? "" : extra + ",\n") + eagleAt(at, fields), -40.0f);
    }
    EagleEnemy& eagle() { return enemy<EagleEnemy>("Eagle"); }
    GameObject& rock() { return *eagle().rockObj; }
    EaglesRock& rockPart() { return *rock().getComponent<EaglesRock>(); }
    bool touchable() { return eagle().gameObject().getComponent<Collider2D>()->enabled(); }
};

TEST(EagleRock, KeepsNearTheChickenDivesForARockAndDropsItNearTheChicken) {
    EagleStage f({6.0f, 7.5f});
    EagleEnemy& eagle = f.eagle();
    const double born = f.now();
    EXPECT_FALSE(eagle.havingRock);
    EXPECT_FALSE(f.rock().activeInHierarchy());

    // Without a rock it flies to points within 7 of the chicken, at its own height.
    ASSERT_TRUE(f.until([&] { return eagle.state == EnemyState::Walk; }, 120));
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Move");
    EXPECT_LE(std::fabs(eagle.targetX - kPrey.x), EagleEnemy::kAimWithoutRock);
    ASSERT_TRUE(f.until([&] { return eagle.state == EnemyState::Idle; }, 200));
    EXPECT_NEAR(eagle.gameObject().position().x, eagle.targetX, EagleEnemy::kArriveWithin);
    EXPECT_FLOAT_EQ(eagle.gameObject().position().y, 7.5f);

    // Five seconds after its first frame: the dive, untouchable all the way.
    const std::uint64_t sounds = f.soundMark();
    ASSERT_TRUE(f.until([&] { return eagle.isDiving(); }, 300));
    EXPECT_NEAR(f.now() - born, EagleEnemy::kFirstRockSeconds, 0.25);
    EXPECT_EQ(eagle.state, EnemyState::Chase);
    EXPECT_FALSE(f.touchable());
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Down");
    EXPECT_EQ(f.oneShots(sounds, "eagle_crying"), 1);
    EXPECT_EQ(f.seen("Eagle")["doing"], "diving");
    const float x = eagle.gameObject().position().x;
    float lowest = 100.0f;
    ASSERT_TRUE(f.until(
        [&] {
            lowest = std::min(lowest, eagle.gameObject().position().y);
            EXPECT_FALSE(eagle.isDiving() && f.touchable());
            return !eagle.isDiving();
        },
        100));
    EXPECT_NEAR(lowest, 7.5f - EagleEnemy::kDiveDepth, 0.01f);
    EXPECT_NEAR(eagle.gameObject().position().y, 7.5f, 0.01f);
    EXPECT_FLOAT_EQ(eagle.gameObject().position().x, x);
    EXPECT_TRUE(f.touchable());
    EXPECT_EQ(eagle.state, EnemyState::Idle);
    EXPECT_TRUE(eagle.havingRock);
    EXPECT_TRUE(f.rock().activeInHierarchy());
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Idle_R");
    EXPECT_EQ(f.seen("Eagle")["havingRock"], true);

    // With the rock it aims within 3 of the chicken and lets go when it gets there.
    ASSERT_TRUE(f.until([&] { return eagle.state == EnemyState::Walk; }, 120));
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Move_R");
    EXPECT_LE(std::fabs(eagle.targetX - kPrey.x), EagleEnemy::kAimWithRock);
    ASSERT_TRUE(f.until([&] { return f.rockPart().isFalling(); }, 300));
    EXPECT_EQ(eagle.animator->currentStateName(), "Enemy_Idle");
    EXPECT_EQ(f.rock().parent(), nullptr);
    EXPECT_LE(std::fabs(f.rock().position().x - kPrey.x), EagleEnemy::kAimWithRock + EagleEnemy::kArriveWithin);
    EXPECT_TRUE(eagle.havingRock);  // until it is back
    EXPECT_EQ(f.seen("Eagle")["rock"]["falling"], true);

    // It shatters on the floor and goes back under the eagle, hidden.
    const std::uint64_t crash = f.soundMark();
    ASSERT_TRUE(f.until([&] { return !eagle.havingRock; }, 120));
    EXPECT_EQ(f.showing<Effect_StoneFrag>(), 1);
    f.steps(2);
    EXPECT_EQ(f.oneShots(crash, "rock_breaking"), 1);
    EXPECT_EQ(f.rock().parent(), &eagle.gameObject());
    EXPECT_FALSE(f.rock().activeSelf());
    EXPECT_EQ(f.rock().localPosition(), EaglesRock::kCatchingPos);
    EXPECT_FALSE(f.rock().getComponent<Rigidbody2D>()->simulated);
}

TEST(EagleRock, LeftFarBehindItPicksANewPointAtOnceAndFliesFasterTheFurtherItHasToGo) {
    EagleStage f({20.0f, 7.5f}, R"("enemySpeed": 1.5)");
    EagleEnemy& eagle = f.eagle();
    ASSERT_TRUE(f.until([&] { return eagle.state == EnemyState::Walk; }, 120));
    // Heading somewhere the chicken is not: more than 7 from it, the next step aims near it again.
    eagle.targetX = 40.0f;
    float x = eagle.gameObject().position().x;
    f.steps(1);
    EXPECT_LE(std::fabs(eagle.targetX - kPrey.x), EagleEnemy::kAimWithoutRock);
    // That step covered its whole gap times its speed factor (per second) ...
    const float gap = std::fabs(eagle.targetX - x);
    EXPECT_GT(gap, 10.0f);
    EXPECT_NEAR(x - eagle.gameObject().position().x, gap * 1.5f * 0.02f, 1e-3f);
    // ... and close in, never less than two units' worth.
    ASSERT_TRUE(f.until([&] { return std::fabs(eagle.targetX - eagle.gameObject().position().x) < 1.0f; }, 300));
    x = eagle.gameObject().position().x;
    const float near = std::fabs(eagle.targetX - x);
    f.steps(1);
    EXPECT_NEAR(std::fabs(x - eagle.gameObject().position().x), std::min(near, 2.0f * 1.5f * 0.02f), 1e-4f);
}

struct RockEndCase {
    const char* name;
    bool overAPit;
    int chips;
};

constexpr RockEndCase kRockEnds[] = {
    {"OnTheGroundItShatters", false, 1},
    {"DownAPitItIsLostWithoutChips", true, 0},
};

class RockEnd : public ::testing::TestWithParam<RockEndCase> {};

TEST_P(RockEnd, ItGoesBackUnderTheEagleHidden) {
    // An eagle set to start with its rock; a pit (the falling zone) just under it, or none.
    const std::string pit = R"({"name": "Pit", "tag": "FALLINGABLE", "layer": "Trigger", "position": [3, 2],
                               "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 1]}]})";
    EagleStage f({3.0f, 7.5f}, R"("havingRock": true, "enemySpeed": 0)", GetParam().overAPit ? pit : "");
    EagleEnemy& eagle = f.eagle();
    EXPECT_TRUE(f.rock().activeInHierarchy());
    const std::uint64_t sounds = f.soundMark();
    eagle.Attack();
    f.steps(1);
    ASSERT_TRUE(f.rockPart().isFalling());
    int chips = 0;
    ASSERT_TRUE(f.until(
        [&] {
            chips = std::max(chips, f.showing<Effect_StoneFrag>());
            return !eagle.havingRock;
        },
        200));
    f.steps(3);
    EXPECT_EQ(chips, GetParam().chips);
    EXPECT_EQ(f.oneShots(sounds, "rock_breaking"), GetParam().chips);
    EXPECT_EQ(f.rock().parent(), &eagle.gameObject());
    EXPECT_FALSE(f.rock().activeSelf());
    EXPECT_EQ(f.rock().position(), eagle.gameObject().position() + EaglesRock::kCatchingPos);
}

INSTANTIATE_TEST_SUITE_P(Ends, RockEnd, ::testing::ValuesIn(kRockEnds), NameOf{});

TEST(EagleRock, AFallingRockKillsTheChickenItHits) {
    FlyerStage f;
    f.loadFlyers(placed("EagleEnemy", "Eagle", {0.0f, 6.0f}, R"("havingRock": true, "enemySpeed": 0)"), 0.0f);
    auto& eagle = f.enemy<EagleEnemy>("Eagle");
    eagle.Attack();
    ASSERT_TRUE(f.until([&] { return f.dead(); }, 120));
    EXPECT_TRUE(eagle.havingRock || f.showing<Effect_StoneFrag>() == 1);
}

TEST(EagleRock, WhileItCarriesARockItFetchesNoOther) {
    EagleStage f({3.0f, 7.5f}, R"("havingRock": true, "enemySpeed": 0)");
    EagleEnemy& eagle = f.eagle();
    f.seconds(EagleEnemy::kFirstRockSeconds + 0.5);
    EXPECT_FALSE(eagle.isDiving());
    EXPECT_NEAR(eagle.gameObject().position().y, 7.5f, 1e-4f);
    EXPECT_FALSE(eagle.firstRock);
}

}  // namespace
}  // namespace hl::test
