/*
 * Runs the game manager in a live engine and checks stage choice, lives, party, camera zoom,
 * timer, fades, the start screen and sound requests, along with the scene change that leads into a
 * stage. The usual path is to build a fixture, seed stored values, write and load an "InGame"
 * scene, step a frame so the manager starts, and then read its public state. Values the manager
 * takes at start must be seeded before the load. Durations are counted in ticks of 1/60 s, and a
 * time scale of 0 stops game time but not the fades and start screen, which run on real time.
 */
#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/CameraZoomOut.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "platform/camera/FollowCamera.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

namespace hl {
namespace {

using nlohmann::json;

// The manager belongs to the loaded scene, so call this after a load and don't keep the reference
// past the fixture or a scene change.
GameManager& manager() {
    EXPECT_NE(GameManager::Instance, nullptr);
    return *GameManager::Instance;
}

TEST(GameManagerStage, PicksTheStageOfTheMapIdAndOnlyItsRoot) {
    test::FlowFixture f;
    SceneController::targetMapId = 5;
    // A currentStage of -1 names no stage, which leaves the choice to targetMapId.
    f.writeScene("InGame", test::stageScene(-1));
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    EXPECT_EQ(gm.currentStage, 5);
    ASSERT_NE(gm.curStageInfo, nullptr);
    EXPECT_EQ(gm.curStageInfo->stageId, 5);
    EXPECT_EQ(gm.timer, 105);
    Scene& scene = f.engine->scene();
    EXPECT_TRUE(scene.find("Stage5", true)->activeSelf());
    // The second argument lets find reach inactive objects; without it the roots that are rightly
    // switched off could not be looked up.
    for (const char* other : {"Stage0", "Stage4", "Stage6"}) EXPECT_FALSE(scene.find(other, true)->activeSelf()) << other;
    EXPECT_EQ(gm.tempLife, 5) << "a fresh store gives the scene's life";
}

TEST(GameManagerStage, AStageWithoutItsRootIsSkippedWithAWarning) {
    test::FlowFixture f;
    // Chapter1 lists stages 4, 5 and 6, so stageInfos[1] below is stage 5. The starting stage, 4,
    // stays whole and must still be found.
    json scene = test::stageScene(4);
    // Point stage 5's root at nothing.
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "Chapter1") o["components"][0]["stageInfos"][1]["stage"] = nullptr;
    f.writeScene("InGame", scene);
    // Taken before the load, so that only warnings from this load are counted.
    auto mark = Log::nextIndex();
    f.load("InGame");
    f.step();
    EXPECT_EQ(test::FlowFixture::warningsSince(mark, "빈 스테이지 감지"), 1);
    ASSERT_NE(manager().curStageInfo, nullptr);
    EXPECT_EQ(manager().curStageInfo->stageId, 4);
}

TEST(GameManagerLives, TutorialHasInfiniteLivesAndNoTimer) {
    test::FlowFixture f;
    f.secure->setInt(SaveKeys::tempLife, 3);
    f.writeScene("InGame", test::stageScene(0));
    f.load("InGame");
    // Two seconds is enough for a running timer to lose a unit. The scene gives stage 0 a timer of
    // 100, so the 999 below comes from the tutorial rule and not from the stage data.
    f.step(120);
    GameManager& gm = manager();
    EXPECT_TRUE(gm.isInfinityLife);
    EXPECT_FALSE(gm.isNeedTimer);
    EXPECT_EQ(gm.timer, 999);
    gm.StageReset();
    // The fallback of -5 matches no expected value, so a missing key fails the check instead of
    // passing by chance.
    EXPECT_EQ(f.secure->getInt(SaveKeys::tempLife, -5), 3) << "the tutorial never refills or spends lives";
    EXPECT_EQ(f.secure->getInt(SaveKeys::saveMapid, -5), 0);
}

TEST(GameManagerLives, StageResetStoresTheChapterStartAndNineLives) {
    test::FlowFixture f;
    f.secure->setInt(SaveKeys::tempLife, 2);
    // Differs from the expected 4, so the check below proves that the reset wrote the key.
    f.secure->setInt(SaveKeys::saveMapid, 1);
    f.writeScene("InGame", test::stageScene(6));
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    EXPECT_EQ(gm.tempLife, 2);
    // Stage 6 is the last of [4, 5, 6], so the reset goes back to 4, the first of its chapter, and
    // refills the lives both in memory and in the store.
    gm.StageReset();
    EXPECT_EQ(gm.tempLife, 9);
    EXPECT_EQ(f.secure->getInt(SaveKeys::tempLife, -5), 9);
    EXPECT_EQ(f.secure->getInt(SaveKeys::saveMapid, -5), 4);

    // The reward writes 0 to the store while the running manager keeps its 9; the stored count
    // matters to the next stage load, which reads it.
    gm.UserEarnedRewardFromaAD();
    EXPECT_EQ(f.secure->getInt(SaveKeys::tempLife, -5), 0);
    EXPECT_EQ(gm.tempLife, 9) << "the advert reward changes only the stored count";
}

TEST(GameManagerParty, LoadRemoveAndSaveKeepTheTextFormat) {
    test::FlowFixture f;
    f.writeScene("InGame", test::stageScene(4));
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    EXPECT_EQ(gm.remainChickenIndex, (std::vector<int>{0, 1, 2, 3, 4}));

    gm.RemoveRemainChicken(2);
    EXPECT_EQ(f.secure->getString(SaveKeys::remainChicken, ""), "0 1 3 4");
    EXPECT_EQ(SceneController::targetDieChicken, 2);

    // The argument is a chicken's number and not a position: taken as a position, 2 would now
    // remove chicken 3 from [0, 1, 3, 4].
    gm.RemoveRemainChicken(2);  // no longer there: the list stays, the last loss is still recorded
    EXPECT_EQ(gm.remainChickenIndex, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(SceneController::targetDieChicken, 2);

    // Out of numeric order and shorter than the current list, which shows that loading replaces
    // the list and keeps the stored order.
    f.secure->setString(SaveKeys::remainChicken, "4 0");
    gm.LoadRemainChicken();
    EXPECT_EQ(gm.remainChickenIndex, (std::vector<int>{4, 0}));
    gm.remainChickenIndex.clear();
    gm.SaveRemainChicken();
    // The fallback "x" tells a stored empty list from a key that was never written.
    EXPECT_EQ(f.secure->getString(SaveKeys::remainChicken, "x"), "");
}

TEST(GameManagerCamera, ZoomFollowsTheLargestAreaTheChickenIsIn) {
    test::FlowFixture f;
    f.writeScene("InGame", test::stageScene(4));
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    // The test fills zoomOuts by hand, so the areas need no colliders or positions and can share
    // one object.
    GameObject* holder = f.engine->scene().createObject("Areas");
    auto* seven = holder->addComponent<CameraZoomOut>();
    seven->zoomValue = 7;
    auto* nine = holder->addComponent<CameraZoomOut>();
    nine->zoomValue = 9;
    auto* three = holder->addComponent<CameraZoomOut>();
    three->zoomValue = 3;

    EXPECT_FLOAT_EQ(gm.zoomTargetSize(), 5.0f);
    gm.zoomOuts = {seven, nine};
    EXPECT_FLOAT_EQ(gm.zoomTargetSize(), 9.0f);
    gm.zoomOuts = {seven};
    EXPECT_FLOAT_EQ(gm.zoomTargetSize(), 7.0f);
    // 3 is below the normal size of 5, so the normal size applies only when the list is empty and
    // is not a lower limit.
    gm.zoomOuts = {three};
    EXPECT_FLOAT_EQ(gm.zoomTargetSize(), 3.0f) << "one small area alone sets its own size";

    gm.zoomOuts = {seven, nine};
    // zoomTargetSize only computes the size; this call starts the camera's move towards it, and
    // 150 frames leave half a second to spare.
    gm.CameraZoomSet();
    f.step(150);  // the zoom takes 2 s of game time
    ASSERT_NE(gm.currentCamera(), nullptr);
    EXPECT_FLOAT_EQ(gm.currentCamera()->orthographicSize, 9.0f);
    // Leaving the last area needs the same call again, which brings the camera back to 5.
    gm.zoomOuts.clear();
    gm.CameraZoomSet();
    f.step(150);
    EXPECT_FLOAT_EQ(gm.currentCamera()->orthographicSize, 5.0f);
}

TEST(GameManagerTimer, CountsUnitsOfGameTimeAndTimesOverAtZero) {
    test::FlowFixture f;
    json scene = test::stageScene(4);
    // Running out of time kills the player, so this scene adds one and links it to the manager,
    // which the plain stage scene does not do.
    scene["objects"].push_back({{"id", "player"}, {"name", "Player"}, {"tag", "Player"},
                                {"components", json::array({{{"type", "PlayerController"}}})}});
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "GameManager") o["components"][0]["player"] = {{"ref", "player"}};
    f.writeScene("InGame", scene);
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    ASSERT_TRUE(gm.isGameStart);
    // Past the camera's first 0.15 s, play runs (a debug start keeps time going).
    f.step(20);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 1.0f);
    gm.timer = 3;
    PlayerController* player = gm.player.get();
    ASSERT_NE(player, nullptr);

    int deadAt = -1;
    std::vector<int> seen{gm.timer};
    std::vector<int> gaps;
    int lastChange = 0;
    // Five units down to -2 take about 305 frames; the limit of 600 ends the test if the timer
    // stands still.
    for (int frame = 1; frame <= 60 * 10 && gm.timer > -2; ++frame) {
        f.step();
        if (gm.timer != seen.back()) {
            seen.push_back(gm.timer);
            // The change from 3 to 2 makes the list two long and is left out, so the gaps cover 2
            // to 1 and on down to -2, four in all.
            if (seen.size() > 2) gaps.push_back(frame - lastChange);  // the first unit started before the loop
            lastChange = frame;
        }
        // Keeps the timer value of the first frame that finds the player dead; later frames leave
        // it alone.
        if (deadAt < 0 && player->playerState == PlayerState::DEAD) deadAt = gm.timer;
    }
    EXPECT_EQ(deadAt, 0) << "time over comes with the unit that reaches 0, not before";
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, -1, -2})) << "the count goes on below 0";
    for (int gap : gaps) EXPECT_NEAR(gap, 61, 1) << "one unit per second of game time (checked once a frame)";
}


TEST(GameManagerFade, FadesInOnRealTimeCallsBackInTheMiddleAndHidesAfterwards) {
    test::FlowFixture f;
    json scene = test::stageScene(4);
    scene["objects"].push_back({{"id", "fade"}, {"name", "FadeScreen"}, {"active", false},
                                {"components", json::array({{{"type", "RectTransform"}},
                                                            {{"type", "Image"}, {"color", {0, 0, 0, 0}}}})}});
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "GameManager") o["components"][0]["fadeScreen"] = {{"ref", "fade"}};
    f.writeScene("InGame", scene);
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    f.engine->clock().setTimeScale(0.0f);  // a stage clear freezes the game; the fade still runs
    int calledAtFrame = -1;
    // Declared outside the loop because the callback captures it by reference and so records the
    // frame in which it runs.
    int frame = 0;
    // Fade in 1 s, fade out 0.5 s, wait 2 s. The callback is due at 60 + 60 = 120 frames and the
    // end at 120 + 60 + 30 = 210, inside the 240 frames stepped below.
    gm.FadeInOut(1.0f, 0.5f, 2.0f, [&] { calledAtFrame = frame; });
    GameObject* fade = f.engine->scene().find("FadeScreen", true);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->activeSelf());
    float alphaAtCall = -1.0f;
    for (frame = 1; frame <= 60 * 4; ++frame) {
        f.step();
        // Read in the same frame as the callback, to show that the screen is still fully black
        // when a caller swaps what lies behind it.
        if (calledAtFrame == frame) alphaAtCall = fade->getComponent<Image>()->alpha();
    }
    // Black after 1 s, the callback 1 s later (half the wait), then 1 s more and a 0.5 s fade out.
    EXPECT_NEAR(calledAtFrame, 120, 3);
    EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    EXPECT_FALSE(fade->activeSelf()) << "the fade image goes once it is clear again";
    EXPECT_FALSE(gm.isFinished);
}


// The brown chicken on a boss run gets the barrier tip, but only once the start screen has gone.
TEST(GameManagerStart, BrownChickenOnABossRunSeesTheTipAfterTheStartScreen) {
    test::FlowFixture f;
    f.secure->setInt(SaveKeys::saveMapid, 4);
    // Index 1 is the brown chicken, one of the tip's conditions; the boss flag set further down is
    // the other.
    f.secure->setInt(SaveKeys::saveCurrentChickenIndex, 1);
    // With isDebug off the manager goes through the start screen, which a debug start passes over.
    json scene = test::stageScene(6, {{"isDebug", false}, {"gameStartScreen", {{"ref", "startScreen"}}},
                                      {"todakBossAbilityTip", {{"ref", "tip"}}},
                                      {"todakBossAbilityTipExit", {{"ref", "tipExit"}}},
                                      {"player", {{"ref", "player"}}}});
    scene["objects"].push_back({{"id", "player"}, {"name", "Player"}, {"tag", "Player"},
                                {"components", json::array({{{"type", "PlayerController"}}})}});
    scene["objects"].push_back({{"id", "startScreen"}, {"name", "GameStartScreen"}, {"active", false},
                                {"components", json::array({{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}})}});
    // The tip object is active from the start but transparent and closed to input, so its
    // CanvasGroup and not its active state tells whether it shows.
    scene["objects"].push_back(
        {{"id", "tip"}, {"name", "Tip"},
         {"components", json::array({{{"type", "RectTransform"}},
                                     {{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}}})},
         {"children", json::array({{{"id", "tipExit"}, {"name", "TipExit"},
                                    {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Button"}}})}}})}});
    f.writeScene("InGame", scene);
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    gm.isBossStage = true;  // the boss encounter says so one frame after start
    auto* tip = f.engine->scene().find("Tip")->getComponent<CanvasGroup>();
    EXPECT_TRUE(gm.startScreenVisible());
    // Game time is stopped here, so the start screen must count real time: it still shows after 3
    // s and is gone by 5 s.
    f.step(60 * 3);
    EXPECT_FLOAT_EQ(tip->alpha, 0.0f) << "no tip while the start screen shows";
    EXPECT_FALSE(gm.isGameStart);
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 0.0f);
    f.step(60 * 2);
    EXPECT_TRUE(gm.isGameStart);
    EXPECT_FALSE(gm.startScreenVisible());
    EXPECT_FLOAT_EQ(f.engine->clock().timeScale(), 1.0f);
    // The tip fades in rather than appearing at once; 40 frames, about 0.67 s, cover the fade.
    f.step(40);
    EXPECT_FLOAT_EQ(tip->alpha, 1.0f);
    EXPECT_TRUE(tip->interactable);
    EXPECT_TRUE(tip->blocksRaycasts);

    ASSERT_TRUE(f.engine->scene().find("TipExit")->getComponent<Button>()->click());
    f.step(40);
    EXPECT_FLOAT_EQ(tip->alpha, 0.0f);
    EXPECT_FALSE(tip->interactable);
    // Input must be released together with the alpha, or the invisible tip would go on catching
    // touches meant for what lies under it.
    EXPECT_FALSE(tip->blocksRaycasts);
}


TEST(SceneFlow, LoadSceneEmptiesThePoolsAndPassesTheLoadingScreen) {
    test::FlowFixture f;
    // Map id 4 indexes this list, so it needs five entries; the last, "D", is the one used here.
    std::ofstream(f.root / "assets" / "data" / "ChapterInfoDatas.json")
        << R"({"infos": [{"mapName": "T"}, {"mapName": "A"}, {"mapName": "B"}, {"mapName": "C"}, {"mapName": "D"}]})";
    f.writeScene("Loading", {{"objects", json::array({{{"name", "SceneController"},
                                                       {"components", json::array({{{"type", "SceneController"}}})}}})}});
    f.writeScene("InGame", test::stageScene(-1));
    f.writeScene("Start", {{"objects", json::array()}});
    f.load("Start");
    // Stored after the first load and never copied to targetMapId by the test, so a 4 there later
    // must have been read from the store.
    f.secure->setInt(SaveKeys::saveMapid, 4);
    GameObject* holder = f.engine->scene().createObject("PoolTemplate");
    holder->addComponent<CameraZoomOut>();
    PoolManager::CreatePool<CameraZoomOut>(*holder, nullptr, 1);
    ASSERT_EQ(PoolManager::poolCount(), 1u);

    // The target name and the emptied pools are visible at once, while the change to "Loading"
    // happens in the next frame.
    SceneController::LoadScene("InGame");
    EXPECT_EQ(SceneController::nextScene, "InGame");
    EXPECT_EQ(PoolManager::poolCount(), 0u);
    f.step();
    ASSERT_EQ(f.engine->scenes().activeName(), "Loading");
    EXPECT_EQ(SceneController::targetMapId, 4) << "the loading screen re-reads the stored map";
    // Starts at 1 for the step that brought up the loading screen. The loop's limit of 600 frames
    // stops a load that never finishes.
    int frames = 1;
    while (f.engine->scenes().activeName() == "Loading" && frames < 600) {
        f.step();
        ++frames;
    }
    EXPECT_EQ(f.engine->scenes().activeName(), "InGame");
    EXPECT_GE(frames, 120);
    EXPECT_TRUE(SceneController::isLoaded);
    // The new scene's manager needs a frame to start. Its currentStage was written as -1, so the 4
    // below shows that the stored map came through the loading screen.
    f.step();
    EXPECT_EQ(manager().currentStage, 4);
}


TEST(GameManagerSound, ASilencedSourceDropsTheRequest) {
    test::FlowFixture f;
    f.writeScene("InGame", test::stageScene(4));
    f.load("InGame");
    f.step();
    GameManager& gm = manager();
    GameObject* o = f.engine->scene().createObject("Speaker");
    auto* source = o->addComponent<AudioSource>();
    // Keeps the source from starting by itself, so what the checks see comes from SetAudio.
    source->playOnAwake = false;

    source->volume = 0.0f;  // the pause menu mutes effect sources this way
    // The whole request is dropped, not just its sound: applying it would set the volume to 0.7
    // and undo the mute.
    gm.SetAudio(source, "jump", 0.7f, true);
    EXPECT_EQ(source->clip, "");
    EXPECT_FALSE(source->loop);

    // The volume has to be raised by hand, because a silenced source ignores SetAudio and so
    // cannot be woken through it.
    source->volume = 1.0f;
    gm.SetAudio(source, "wing_flap", 0.8f, true);
    EXPECT_EQ(source->clip, "wing_flap");
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    gm.SetAudio(source, "", 1.0f, false);  // no clip: the looping flap ends
    EXPECT_EQ(source->clip, "");
    EXPECT_FALSE(source->isPlaying());
}

TEST(GameManagerDebug, ShowSavedKeysWritesOneDumpWithTheReaderDefaults) {
    test::FlowFixture f;
    f.writeScene("InGame", test::stageScene(4));
    f.load("InGame");
    f.step();
    // Only this key and newbie are stored. The dump fills in the rest with defaults, so it prints
    // 9 lives although a manager started on a fresh store holds the scene's 5.
    f.secure->setInt(SaveKeys::saveMapid, 7);
    f.secure->setBool(SaveKeys::newbie, false);
    auto mark = Log::nextIndex();
    manager().ShowSavedKeys();
    auto lines = Log::since(mark);
    // The five keys share one log entry with line breaks inside it, so the count is 1 and not 5.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text,
              "inGame.tempLife : 9 \ninGame.remainChicken : 0 1 2 3 4 \ninGame.saveMapid : 7 \nnewbie : False \n"
              "inGame.saveCurrentChickenIndex : -1");
}

// A game shut down in one process (as a test or a tool that starts the game
// twice does) leaves no scene singleton pointing at its freed objects.
TEST(GameManagerLifetime, AShutDownEngineLeavesNoInstanceBehind) {
    {
        // The inner block ends the fixture's life before the last check. The assertion inside it
        // proves an instance existed, so the null afterwards comes from the shutdown.
        test::FlowFixture f;
        f.writeScene("InGame", test::stageScene(1));
        f.load("InGame");
        f.step(5);
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    EXPECT_EQ(GameManager::Instance, nullptr);
}

}  // namespace
}  // namespace hl
