// The item course (map 16) played by the program from its solution
// recording: the white chicken breaks both breakable blocks, empties the
// question block, takes the extra time and the extra life, crosses the pit
// through the portals, swaps with the sleeping brown chicken and clears.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

const std::string kTape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/items_clear.replay";

TEST(ItemsCourse, TheSolutionTakesEveryItemCrossesByPortalSwapsChickensAndClears) {
    const int frames = recordingEndFrame(kTape);
    ASSERT_GT(frames, 0);
    constexpr int kEvery = 5;
    std::vector<std::string> input;
    for (int f = 0; f + kEvery <= frames; f += kEvery) {
        input.push_back(R"({"cmd":"step","frames":)" + std::to_string(kEvery) + "}");
        input.push_back(R"({"cmd":"state"})");
    }
    input.push_back(R"({"cmd":"step","frames":)" + std::to_string(frames % kEvery) + "}");
    input.push_back(R"({"cmd":"state"})");
    input.push_back(R"({"cmd":"prefs"})");
    input.push_back(R"({"cmd":"quit"})");
    TempDir data;  // empty: the recording brings the map and the chicken
    RunResult run = runGame("--headless --drive --replay " + kTape + " --data-dir " + data.path.string(), input);
    ASSERT_EQ(run.exitCode, 0);

    int firstLife = -1, timerGain = 0, lastTimer = -1, swapAt = -1;
    bool crossedByPortal = false, stoodCounting = false, offered = false;
    double lastX = 0.0;
    json last, prefs;
    for (const json& j : run.json()) {
        if (j.contains("secure")) prefs = j;
        if (!j.contains("items") || !j["items"].is_object() || !j["player"].is_object()) continue;
        last = j;
        const json& items = j["items"];
        const json& p = j["player"];
        if (j["game"]["isGameStart"] == true && firstLife < 0) firstLife = j["game"]["tempLife"];
        const int timer = j["game"]["timer"];
        if (lastTimer >= 0 && timer > lastTimer) timerGain += timer - lastTimer;
        lastTimer = timer;
        const double x = p["x"];
        crossedByPortal |= lastX > 21.0 && lastX < 22.0 && x > 30.0;  // over the pit in one frame
        lastX = x;
        stoodCounting |= items["portalStanding"].get<double>() > 1.0;
        offered |= !items["offeredSwap"].is_null();
        if (swapAt < 0 && p["abilityNumber"] == 1) swapAt = j["frame"];
    }
    ASSERT_TRUE(last.is_object());
    const json& items = last["items"];
    EXPECT_EQ(items["broken"], 2);  // the box and the brick
    EXPECT_EQ(items["used"], 1);
    EXPECT_EQ(items["hit"], 3);
    for (const json& item : items["items"]) EXPECT_EQ(item["active"], false) << item.dump();  // both taken
    EXPECT_EQ(items["items"].size(), 2u);
    EXPECT_EQ(timerGain, 10);
    EXPECT_EQ(last["game"]["tempLife"], firstLife + 1);
    EXPECT_EQ(prefs["secure"]["inGame.tempLife"], firstLife + 1);
    EXPECT_TRUE(stoodCounting);
    EXPECT_TRUE(crossedByPortal);
    EXPECT_TRUE(offered);
    EXPECT_GT(swapAt, 0);
    EXPECT_EQ(last["player"]["abilityNumber"], 1);  // the brown chicken reached the goal
    ASSERT_EQ(items["chickens"].size(), 1u);
    EXPECT_EQ(items["chickens"][0]["chickenId"], 0);  // the white one sleeps there now
    EXPECT_EQ(last["abilities"]["object"], "Ability_FutureCreate");
    EXPECT_EQ(last["game"]["isCleared"], true) << last.dump();
}

}  // namespace
}  // namespace hl::test
