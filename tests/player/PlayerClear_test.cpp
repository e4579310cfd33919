#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "flow/StageInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

struct ClearCase {
    const char* name;
    int stageId;
    const char* nextScene;
    int storedChicken;  // "inGame.saveCurrentChickenIndex" afterwards (-99: untouched)
    int storedMap;      // "inGame.saveMapid" afterwards (-99: untouched)
};

class ClearTest : public ::testing::TestWithParam<ClearCase> {};

// The goal: time stops, the chicken cheers on real time, and after the banner,
// the advert and the fade the next map begins.
TEST_P(ClearTest, LeadsToTheNextMap) {
    const ClearCase& c = GetParam();
    PlayerFixture f;
    f.secure->setInt("inGame.saveMapid", c.stageId);
    f.secure->setInt("inGame.saveCurrentChickenIndex", c.stageId == 0 ? 0 : 3);
    SceneController::targetMapId = c.stageId;
    SceneController::isSavePointChecked = true;
    f.loadStage();
    StageInfo stage;
    stage.stageId = c.stageId;
    f.gm().curStageInfo = &stage;
    f.gm().SaveRemainChicken();
    PlayerController& p = f.player();

    p.GameClear();
    EXPECT_TRUE(f.gm().isCleared);
    EXPECT_FALSE(SceneController::isSavePointChecked);
    EXPECT_EQ(f.engine->clock().timeScale(), 0.0f);
    EXPECT_TRUE(p.an->updateUnscaled);
    f.steps(5);
    EXPECT_EQ(p.an->currentStateName(), "Player_Cheer");  // plays on real time

    p.GameOver();  // nothing kills a chicken that has cleared
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);

    f.seconds(12.0);
    EXPECT_EQ(f.engine->scenes().activeName(), c.nextScene);
    EXPECT_EQ(SceneController::targetMapId, c.stageId + 1);
    EXPECT_EQ(f.secure->getInt("inGame.saveCurrentChickenIndex", -99), c.storedChicken);
    EXPECT_EQ(f.secure->getInt("inGame.saveMapid", -99), c.storedMap);
    if (c.stageId == 3) {
        EXPECT_EQ(f.secure->getString("inGame.remainChicken", ""), "0 1 2 4");
        EXPECT_EQ(SceneController::targetDieChicken, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ClearTest,
                         ::testing::Values(ClearCase{"TutorialToChickenSelect", 0, "ChickenSelectScene", -1, 0},
                                           ClearCase{"MidChapterToItsNextStage", 2, "InGame", 3, 2},
                                           ClearCase{"ChapterEndToItsCutscene", 3, "CutScenes", 3, 4}),
                         NameOf{});

bool loggedSince(std::uint64_t from, const std::string& part) {
    for (const LogLine& l : Log::since(from))
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

// The interstitial is asked for 2 s (real time) after the goal; this test
// program has no advert client, so the advert component says it has none.
TEST(PlayerClear, AsksForTheInterstitialTwoSecondsIn) {
    PlayerFixture f;
    SceneController::targetMapId = 2;
    f.loadStage();
    ASSERT_TRUE(f.player().ads);
    std::uint64_t from = Log::nextIndex();
    f.player().GameClear();
    f.seconds(1.9);
    EXPECT_FALSE(loggedSince(from, "no interstitial"));
    f.seconds(0.2);
    EXPECT_TRUE(loggedSince(from, "no interstitial"));
}

TEST(PlayerClear, NothingHappensBeforeTheBannerAndAdvertTime) {
    PlayerFixture f;
    SceneController::targetMapId = 2;
    f.loadStage();
    StageInfo stage;
    stage.stageId = 2;
    f.gm().curStageInfo = &stage;
    GameManager* before = &f.gm();
    f.player().GameClear();
    f.seconds(3.9);
    EXPECT_EQ(GameManager::Instance, before);
    EXPECT_EQ(SceneController::targetMapId, 2);
}

}  // namespace
}  // namespace hl::test
