// Test map 15 played by the real program from its recorded solution (from an
// empty data folder: the recording stores the map and the chicken): the white
// chicken rides, climbs and runs over every kind of platform to the goal, and
// the driver's "platforms" section shows each one as it left it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

const std::string kTape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/platforms_clear.replay";

const json& named(const json& list, const std::string& name) {
    for (const json& p : list)
        if (p["name"] == name) return p;
    static const json none;
    return none;
}

int countLines(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

TEST(PlatformsCourse, TheRecordedRunReachesTheGoalOverEveryPlatform) {
    const int frames = recordingEndFrame(kTape);
    ASSERT_GT(frames, 0);
    // Steps of 20 frames with a look at each, until the goal is reached; then to the end.
    std::vector<std::string> input;
    int done = 0;
    for (; frames - done > 20; done += 20) {
        input.push_back(R"({"cmd":"step","frames":20})");
        input.push_back(R"({"cmd":"state"})");
    }
    input.push_back(R"({"cmd":"step","frames":)" + std::to_string(frames - done) + "}");
    input.push_back(R"({"cmd":"state"})");
    input.push_back(R"({"cmd":"log","since":0})");
    input.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + kTape + " --data-dir " + data.path.string(), input);
    ASSERT_EQ(run.exitCode, 0);

    json atGoal, last, log;
    for (const json& j : run.json()) {
        if (!j.is_object()) continue;
        if (j.contains("lines")) log = j;
        if (!j.contains("game")) continue;
        last = j;
        if (atGoal.is_null() && j["game"].is_object() && j["game"].value("isCleared", false)) atGoal = j;
    }
    ASSERT_FALSE(atGoal.is_null()) << "the chicken never reached the goal";
    EXPECT_EQ(atGoal["game"]["currentStage"], 15);
    EXPECT_EQ(atGoal["player"]["playerState"], "NORMAL");

    const json& p = atGoal["platforms"];
    ASSERT_TRUE(p.is_object()) << atGoal.dump();
    EXPECT_EQ(named(p["moveTraps"], "Raft")["state"], "moving");
    EXPECT_EQ(named(p["moveTraps"], "DropBridge")["state"], "falling");
    EXPECT_EQ(named(p["invisibleBlocks"], "BlockFromBelow")["revealed"], true);
    EXPECT_EQ(named(p["invisibleBlocks"], "StoneShown")["revealed"], true);
    EXPECT_EQ(named(p["invisibleBlocks"], "StoneHidden")["revealed"], false) << "landed on, never shown";
    EXPECT_EQ(named(p["invisibleBlocks"], "StoneHidden")["solid"], true);
    ASSERT_EQ(p["disappearGrounds"].size(), 4u);
    for (const json& g : p["disappearGrounds"]) EXPECT_EQ(g["vanished"], true) << g["name"];
    EXPECT_LT(named(p["disappearObjects"], "Barn")["alpha"].get<double>(), 1.0) << "walked behind";
    EXPECT_EQ(named(p["rotateMes"], "Sails")["rotateCurrent"], json::array({0.0, 0.0, -40.0}));

    // The recording ends in the clear, with no death on the way.
    EXPECT_EQ(last["game"]["isCleared"], true);
    EXPECT_EQ(last["game"]["currentStage"], 15);
    EXPECT_EQ(countLines(log, "scene 'InGame' loaded"), 1);
}

}  // namespace
}  // namespace hl::test
