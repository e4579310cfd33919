// The foresight course (map 18) played by the program from its solution
// recording: the brown chicken dies once in the future, loses no life for it,
// takes the save point for real and reaches the goal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

const std::string kTape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/foresight_clear.replay";

TEST(ForesightCourse, TheSolutionLooksAheadTwiceAndClearsTheStageWithEveryLife) {
    const int frames = recordingEndFrame(kTape);
    ASSERT_GT(frames, 0);
    constexpr int kEvery = 10;
    std::vector<std::string> input;
    for (int f = 0; f + kEvery <= frames; f += kEvery) {
        input.push_back(R"({"cmd":"step","frames":)" + std::to_string(kEvery) + "}");
        input.push_back(R"({"cmd":"state"})");
    }
    input.push_back(R"({"cmd":"step","frames":)" + std::to_string(frames % kEvery) + "}");
    input.push_back(R"({"cmd":"state"})");
    input.push_back(R"({"cmd":"log","since":0})");
    input.push_back(R"({"cmd":"quit"})");
    TempDir data;  // empty: the recording brings the map and the chicken
    RunResult run = runGame("--headless --drive --replay " + kTape + " --data-dir " + data.path.string(), input);
    ASSERT_EQ(run.exitCode, 0);

    int futures = 0, deathsInFuture = 0, ghostFrames = 0, firstLife = -1, lowestLife = 99;
    bool wasRunning = false, saved = false, savedInFuture = false;
    json last, log;
    for (const json& j : run.json()) {
        if (j.contains("lines")) log = j;
        if (!j.contains("abilities") || !j["player"].is_object() || !j["abilities"].is_object()) continue;
        last = j;
        const json& a = j["abilities"];
        ASSERT_EQ(a["slot"], 1) << j.dump();
        ASSERT_EQ(a["object"], "Ability_FutureCreate");
        bool running = a["isAbilityEnable"];
        if (running && !wasRunning) ++futures;
        if (running && j["player"]["playerState"] == "DEAD") ++deathsInFuture;
        if (running) {
            EXPECT_GT(a["recordedFrames"].get<int>(), 0);
            EXPECT_FLOAT_EQ(j["game"]["timerScale"].get<float>(), 0.6666667f);
        }
        if (j["statics"]["isSavePointChecked"] == true && !saved) {
            saved = true;
            savedInFuture = running;
        }
        if (a["isFuturePlay"] == true) ++ghostFrames;
        if (j["game"]["isGameStart"] == true) {
            if (firstLife < 0) firstLife = j["game"]["tempLife"].get<int>();
            lowestLife = std::min(lowestLife, j["game"]["tempLife"].get<int>());
        }
        wasRunning = running;
    }
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(futures, 2);
    EXPECT_GT(deathsInFuture, 0);  // the painted grass gave way in the first one
    EXPECT_GT(ghostFrames, 0);
    EXPECT_TRUE(saved);
    EXPECT_FALSE(savedInFuture);
    EXPECT_GE(firstLife, 0);
    EXPECT_EQ(lowestLife, firstLife);  // the death in the future spent no life
    EXPECT_EQ(last["game"]["isCleared"], true) << last.dump();
    EXPECT_EQ(last["statics"]["targetMapId"], 18);
    EXPECT_EQ(last["statics"]["savePointPos"], json::array({22.5, 4.0}));  // taken for real on the way
    int loads = 0;
    for (const json& l : log["lines"]) loads += l["text"] == "scene 'InGame' loaded";
    EXPECT_EQ(loads, 1);  // no death ever reloaded the stage
}

}  // namespace
}  // namespace hl::test
