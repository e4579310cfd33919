// When the chicken counts as near the traps that act on their own, the storm
// cloud and the repeating rock: within 8 units of the trap's x, on either
// side, wherever the origin lies. (Subtracting the absolute x values instead
// calls every chicken left of a trap near when both are right of the origin,
// and the reverse left of it; the rows marked so would fail under that rule.)
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "platform/anim/Animator.h"
#include "stage/traps/LightningTrap.h"
#include "stage/traps/MoveRepeatTrap.h"
#include "stage/traps/TrapNearness.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

struct NearCase {
    const char* name;
    float playerX;
    float trapX;
    bool near;
};

const NearCase kNearness[] = {
    {"LeftOfItFarBothRightOfTheOrigin", 2.0f, 20.0f, false},  // subtracting absolutes: near
    {"LeftOfItWithinReach", 14.0f, 20.0f, true},
    {"RightOfItWithinReach", 25.0f, 20.0f, true},
    {"RightOfItFar", 30.0f, 20.0f, false},
    {"EightAwayIsNotNear", 28.0f, 20.0f, false},
    {"RightOfItFarBothLeftOfTheOrigin", -2.0f, -20.0f, false},  // subtracting absolutes: near
    {"LeftOfItWithinReachBothLeftOfTheOrigin", -25.0f, -20.0f, true},
    {"MirroredAcrossTheOrigin", -20.0f, 20.0f, false},  // subtracting absolutes: near
    {"JustAcrossTheOrigin", -3.0f, 3.0f, true},
};

class Nearness : public ::testing::TestWithParam<NearCase> {};

TEST_P(Nearness, IsTheDistanceBetweenTheTwoXs) {
    const NearCase& c = GetParam();
    EXPECT_EQ(isPlayerNear(c.playerX, c.trapX), c.near);
}

// Both traps at the case's x, the chicken at its own: the cloud starts its
// strike and the rock drops exactly when the chicken is near.
TEST_P(Nearness, SetsOffTheCloudAndTheRockOnEitherSide) {
    const NearCase& c = GetParam();
    TrapFixture f;
    const std::string x = std::to_string(c.trapX);
    f.load(R"({"prefab": "LightningTrap", "name": "Cloud", "position": [)" + x + R"(, 4]},
              {"prefab": "MoveRepeatTrap", "name": "Rock", "position": [)" + x + ", 4]}",
           /*frames=*/0);
    f.placePlayer(c.playerX);
    f.steps(3);
    auto& cloud = f.trap<LightningTrap>("Cloud");
    EXPECT_EQ(cloud.isPlaying, c.near);
    EXPECT_TRUE(cloud.ani->isInState(c.near ? LightningTrap::kPlayState : LightningTrap::kIdleState));
    EXPECT_EQ(f.trap<MoveRepeatTrap>("Rock").isNear, c.near);
    EXPECT_EQ(f.piece("Rock").getComponent<Rigidbody2D>()->simulated, c.near);
}

INSTANTIATE_TEST_SUITE_P(Sides, Nearness, ::testing::ValuesIn(kNearness), NameOf{});

}  // namespace
}  // namespace hl::test
