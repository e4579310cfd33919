// The cat and the weasel on their own: wandering their range, turning where
// the ground ends, hopping walls, giving up on what holds them.
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct WalkerCase {
    const char* name;
    const char* prefab;
    const char* fields;
};

// The weasel leaves the chicken (far off at x = -40) alone.
constexpr WalkerCase kWalkers[] = {
    {"Cat", "CatEnemy", ""},
    {"Weasel", "WeaselEnemy", R"("chaseDist": 5, "attackDist": 2)"},
};

class Walker : public ::testing::TestWithParam<WalkerCase> {};

// A slab high above the floor (x 17..23, top at 7): the wander range reaches
// far past both ends, so the walker keeps heading off the edge and the ledge
// check keeps turning it back.
TEST_P(Walker, TurnsBackAtBothEndsOfAHighPlatform) {
    EnemyStage f;
    f.load(groundBlock("Slab", {20.0f, 6.5f}, {6.0f, 1.0f}) + ",\n" +
               placed(GetParam().prefab, "Walker", {20.0f, 7.5f}, GetParam().fields),
           -40.0f);
    auto& walker = f.enemy<GroundEnemy>("Walker");
    walker.SetPointVector({5.0f, 7.5f}, {35.0f, 7.5f});
    float lowest = 100.0f, left = 100.0f, right = -100.0f;
    int turns = 0;
    bool facing = walker.spriteRenderer->flipX;
    for (int i = 0; i < 1500; ++i) {  // 30 s
        f.steps(1);
        const Vec2 at = walker.gameObject().position();
        lowest = std::min(lowest, at.y);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        if (walker.spriteRenderer->flipX != facing) {
            facing = !facing;
            ++turns;
        }
    }
    EXPECT_GT(lowest, 7.3f) << "fell off the platform";
    EXPECT_LT(left, 18.5f);
    EXPECT_GT(right, 21.5f);
    EXPECT_GE(turns, 3);
}

// A wall one unit high across the way to the chosen x: over it and on.
TEST_P(Walker, HopsAWallInItsWay) {
    EnemyStage f;
    f.load(groundBlock("Wall", {4.0f, 0.0f}, {1.0f, 1.0f}) + ",\n" +
               placed(GetParam().prefab, "Walker", {0.0f, 0.0f}, GetParam().fields),
           -40.0f);
    auto& walker = f.enemy<GroundEnemy>("Walker");
    walker.SetPointVector({-2.0f, 0.0f}, {12.0f, 0.0f});
    float highest = -100.0f;
    for (int i = 0; i < 300 && walker.gameObject().position().x < 7.0f; ++i) {
        walker.targetX = 9.0f;  // hold the choice
        walker.state = EnemyState::Walk;
        f.steps(1);
        highest = std::max(highest, walker.gameObject().position().y);
    }
    EXPECT_GT(walker.gameObject().position().x, 7.0f);
    EXPECT_GT(highest, 1.0f);  // it went over the top, not through
}

INSTANTIATE_TEST_SUITE_P(Kinds, Walker, ::testing::ValuesIn(kWalkers), NameOf{});

TEST(Walker, ACatHeldInPlaceChoosesSomewhereElse) {
    EnemyStage f;
    // A wall far too high to hop, right ahead of the cat.
    f.load(groundBlock("Cliff", {1.6f, 3.0f}, {1.0f, 7.0f}) + ",\n" + placed("CatEnemy", "Cat", {0.0f, 0.0f}), -40.0f);
    auto& cat = f.enemy<CatEnemy>("Cat");
    cat.SetPointVector({-6.0f, 0.0f}, {6.0f, 0.0f});
    cat.targetX = 5.0f;
    cat.state = EnemyState::Walk;
    bool gaveUp = false;
    for (int i = 0; i < 250 && !gaveUp; ++i) {
        f.steps(1);
        gaveUp = cat.targetX != 5.0f;
    }
    EXPECT_TRUE(gaveUp);
    EXPECT_LT(cat.gameObject().position().x, 1.1f);  // never got past the cliff
}

TEST(Walker, WandersOnlyInsideItsRangeAndRestsOnArrival) {
    EnemyStage f;
    f.load(placed("CatEnemy", "Cat", {0.0f, 0.0f}), -40.0f);
    auto& cat = f.enemy<CatEnemy>("Cat");
    // The prefab's markers, 3 either side, were stored before the first frame.
    EXPECT_FLOAT_EQ(cat.startPosVec.x, -3.0f);
    EXPECT_FLOAT_EQ(cat.endPosVec.x, 3.0f);
    bool rested = false, walked = false;
    for (int i = 0; i < 1000; ++i) {  // 20 s
        f.steps(1);
        const float x = cat.gameObject().position().x;
        ASSERT_GE(cat.targetX, -3.0f);
        ASSERT_LE(cat.targetX, 3.0f);
        ASSERT_GT(x, -3.2f);
        ASSERT_LT(x, 3.2f);
        walked |= cat.state == EnemyState::Walk && cat.animator->currentStateName() == "Enemy_Walk";
        rested |= cat.state == EnemyState::Idle && cat.animator->currentStateName() == "Enemy_Idle";
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(rested);
    // The markers stayed where the range is, though they ride on the cat.
    EXPECT_FLOAT_EQ(cat.startPosObj->position().x, -3.0f);
    EXPECT_FLOAT_EQ(cat.endPosObj->position().x, 3.0f);
}

}  // namespace
}  // namespace hl::test
