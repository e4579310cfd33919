// The storm cloud: it strikes once each time the chicken comes near, with a
// thunderclap at the strike; the bolt kills the chicken under it.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "platform/anim/Animator.h"
#include "stage/traps/LightningBolt.h"
#include "stage/traps/LightningTrap.h"

namespace hl::test {
namespace {

constexpr float kCloudX = 10.0f;
// The strike comes this long after the chicken came near, and lasts this long.
constexpr double kStrikeAt = 1.2;
constexpr double kStrikeFor = 0.4;

struct Storm : TrapFixture {
    Storm() {
        load(R"({"prefab": "LightningTrap", "name": "Cloud", "position": [10, 4]})", 0);
        placePlayer(-20.0f);
        steps(5);
    }
    LightningTrap& cloud() { return trap<LightningTrap>("Cloud"); }
    LightningBolt& bolt() { return trap<LightningBolt>("Cloud"); }
    bool striking() { return bolt().bolt->activeSelf(); }
    int thunder() { return heard(sounds().Audio_Thunder); }
};

TEST(LightningTrap, StrikesOnceForAChickenThatComesNearAndAgainWhenItComesBack) {
    Storm f;
    EXPECT_FALSE(f.striking());
    f.placePlayer(kCloudX - 7.0f);  // near, out of the bolt's way
    f.seconds(kStrikeAt - 0.05);
    EXPECT_TRUE(f.cloud().isPlaying);
    EXPECT_FALSE(f.striking());
    EXPECT_EQ(f.thunder(), 0);
    f.seconds(0.1);
    EXPECT_TRUE(f.striking());
    EXPECT_EQ(f.thunder(), 1);
    f.seconds(kStrikeFor);
    EXPECT_FALSE(f.striking());

    // Still near: the cloud calms and does not strike again.
    f.seconds(4.0);
    EXPECT_EQ(f.bolt().strikes, 1);
    EXPECT_TRUE(f.cloud().ani->isInState(LightningTrap::kIdleState));
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);

    f.placePlayer(-20.0f);
    f.steps(2);
    EXPECT_FALSE(f.cloud().isPlaying);
    f.placePlayer(kCloudX + 6.0f);  // back, from the other side
    f.seconds(kStrikeAt + 0.1);
    EXPECT_EQ(f.bolt().strikes, 2);
    EXPECT_EQ(f.thunder(), 2);
}

TEST(LightningTrap, TheBoltKillsTheChickenUnderIt) {
    Storm f;
    f.placePlayer(kCloudX);
    f.seconds(kStrikeAt - 0.05);
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
    f.seconds(0.15);
    EXPECT_EQ(f.player().playerState, PlayerState::DEAD);
}

TEST(LightningTrap, LeavingMidStrikeCalmsTheCloudAndTakesTheBoltAway) {
    Storm f;
    f.placePlayer(kCloudX - 5.0f);
    f.seconds(kStrikeAt + 0.1);
    ASSERT_TRUE(f.striking());
    f.placePlayer(-20.0f);
    f.steps(2);
    EXPECT_TRUE(f.cloud().ani->isInState(LightningTrap::kIdleState));
    EXPECT_FALSE(f.striking());
}

}  // namespace
}  // namespace hl::test
