// The goal: it waits for the chicken to stand in it, shows the rest of the
// party, and the zoom-out areas around stages.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "flow/SaveKeys.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

TEST(FinishFlag, AJumpThroughTheGoalCountsOnlyOnceTheChickenLands) {
    StageFixture f;
    // Starts the chicken right above the goal, at x = 10 and y = 2.6, so it has to fall through
    // it.
    f.writeStage("stage", R"({"prefab": "FinishFlag", "name": "Goal", "position": [10, 0]})", {10.0f, 2.6f});
    f.load("stage");
    f.frames(1);
    PlayerController* p = f.player();
    GameManager* gm = f.manager();
    ASSERT_TRUE(p && gm);

    // Falling through the goal area: nothing happens while the chicken is in the air.
    int airborneFrames = 0;
    ASSERT_TRUE(f.runUntil([&] {
        if (!p->isGround) {
            ++airborneFrames;
            EXPECT_FALSE(gm->isCleared);
        }
        return p->isGround;
    }));
    // Guards the check inside the loop: a chicken grounded from the start would never have run it.
    EXPECT_GT(airborneFrames, 5);
    f.frames(3);
    EXPECT_TRUE(gm->isCleared);
    EXPECT_EQ(f.engine->clock().timeScale(), 0.0);
    EXPECT_FALSE(f.find("Goal")->getComponent<BoxCollider2D>()->enabled());
}

// One saved state and the chickens the goal should show for it. The party is a list of chicken
// numbers parted by spaces, and a chicken of -1 stands for none.
struct PartyCase {
    const char* party;
    int mapId;
    int chicken;
    std::vector<std::string> shown;  // sprites of the active slots, in slot order
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// when a case fails.
void PrintTo(const PartyCase& c, std::ostream* os) {
    *os << "party \"" << c.party << "\", map " << c.mapId << ", chicken " << c.chicken;
}

class FinishFlagParty : public ::testing::TestWithParam<PartyCase> {};

TEST_P(FinishFlagParty, ShowsTheOthersInListOrder) {
    const PartyCase& c = GetParam();
    StageFixture f;
    f.secure->setString(SaveKeys::remainChicken, c.party);
    f.secure->setInt(SaveKeys::saveMapid, c.mapId);
    f.secure->setInt(SaveKeys::saveCurrentChickenIndex, c.chicken);
    f.writeStage("stage", R"({"prefab": "FinishFlag", "name": "Goal", "position": [30, 0]})");
    f.load("stage");
    f.frames(1);

    std::vector<std::string> shown;
    // Four slots are enough for a party of five less the one playing. A slot is found even when
    // inactive, so a null here is an error and not just an empty place.
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = f.find("WaitingChicken" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        if (slot->activeSelf()) shown.push_back(slot->getComponent<SpriteRenderer>()->sprite);
    }
    EXPECT_EQ(shown, c.shown);
    // Only the list in memory loses the playing chicken; the stored party stays whole.
    EXPECT_EQ(f.secure->getString(SaveKeys::remainChicken, ""), c.party);
}

// The playing chicken is left out: with 2 playing, the full party shows 0, 1, 3 and 4. On map 0
// with no chicken chosen, 0 is the one left out. A party of one has nobody to show.
INSTANTIATE_TEST_SUITE_P(
    Parties, FinishFlagParty,
    ::testing::Values(
        PartyCase{"0 1 2 3 4", 1, 2, {"chicken_white/idle_0", "chicken_brown/idle_0", "chicken_pink/idle_0",
                                      "chicken_skyblue/idle_0"}},
        PartyCase{"0 1 2 3 4", 0, -1, {"chicken_brown/idle_0", "chicken_blue/idle_0", "chicken_pink/idle_0",
                                       "chicken_skyblue/idle_0"}},
        PartyCase{"1 3", 7, 3, {"chicken_brown/idle_0"}},
        PartyCase{"4", 10, 4, {}}),
    [](const ::testing::TestParamInfo<PartyCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces are dropped and
        // -1 becomes None, as in Party01234_Map0_ChickenNone.
        std::string name = "Party";
        for (const char* c = info.param.party; *c; ++c)
            if (*c != ' ') name += *c;
        return name + "_Map" + std::to_string(info.param.mapId) + "_Chicken" +
               (info.param.chicken < 0 ? std::string("None") : std::to_string(info.param.chicken));
    });

TEST(CameraZoomOut, TheLargestAreaTheChickenIsInWins) {
    StageFixture f;
    f.writeStage("stage", R"(
      {"prefab": "CameraZoomOut", "name": "Wide", "position": [20, 4],
       "components": [{"type": "BoxCollider2D", "size": [20, 8]}, {"type": "CameraZoomOut", "zoomValue": 6}]},
      {"prefab": "CameraZoomOut", "name": "Inner", "position": [20, 4],
       "components": [{"type": "BoxCollider2D", "size": [4, 8]}, {"type": "CameraZoomOut", "zoomValue": 8}]})");
    f.load("stage");
    f.frames(2);
    GameManager* gm = f.manager();
    ASSERT_NE(gm, nullptr);

    struct Step {
        float x;
        float zoom;
        std::size_t inside;
    };
    // Both areas are placed at x = 20, Wide 20 across and Inner 4. At 13 only Wide holds the
    // chicken (6); at 20 both do, and the higher zoom value wins (8) though its box is smaller;
    // outside both it is 5. The jumps leave one area, leave both, and enter both at once.
    const Step walk[] = {{13, 6, 1}, {20, 8, 2}, {14, 6, 1}, {0, 5, 0}, {20, 8, 2}, {40, 5, 0}};
    for (const Step& s : walk) {
        SCOPED_TRACE("player at x = " + std::to_string(s.x));
        f.player()->gameObject().setPosition({s.x, 0.6f});
        f.frames(2);
        EXPECT_FLOAT_EQ(gm->zoomTargetSize(), s.zoom);
        EXPECT_EQ(gm->zoomOuts.size(), s.inside);
    }
}

}  // namespace
}  // namespace hl::test
