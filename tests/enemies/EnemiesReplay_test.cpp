// The enemies course played through by its recorded solution: the white
// chicken stomps cats and weasels or gets past them, and reaches the goal
// without a death.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tapePath(const std::string& name) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + name; }

TEST(EnemiesReplay, TheCourseIsBeatenByStompingAndDodging) {
    const std::string tape = tapePath("enemies_clear.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 3u);
    const json state = json::parse(run.lines[1]);
    const json log = json::parse(run.lines[2]);
    EXPECT_EQ(state["scene"], "InGame");
    EXPECT_EQ(state["statics"]["targetMapId"], 17);
    EXPECT_EQ(state["game"]["isCleared"], true);
    EXPECT_EQ(state["player"]["playerState"], "NORMAL");
    int loads = 0;
    for (const json& l : log["lines"]) loads += l["text"] == "scene 'InGame' loaded";
    EXPECT_EQ(loads, 1);  // no death on the way
    ASSERT_TRUE(state["enemies"].is_object());
    std::map<std::string, int> kinds, stomped;
    for (const json& e : state["enemies"]["enemies"]) {
        ++kinds[e["kind"]];
        stomped[e["kind"]] += e["isDie"].get<bool>();
    }
    EXPECT_EQ(kinds["CatEnemy"], 3);
    EXPECT_EQ(kinds["WeaselEnemy"], 2);
    EXPECT_GE(stomped["CatEnemy"], 1);
    EXPECT_GE(stomped["WeaselEnemy"], 1);
}

// The weasel boss's run (map 6): of the three weasels it drops behind the
// chicken, one misses a jump and falls into a pit. It leaves the stage there
// instead of falling on below the map, and the run goes on to the clear.
TEST(EnemiesReplay, AWeaselTheBossDropsIntoAPitLeavesTheStage) {
    const std::string tape = tapePath("weasel_clear.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);
    constexpr int kEvery = 10;
    std::vector<std::string> commands;
    for (int f = 0; f < frames; f += kEvery) {
        commands.push_back(R"({"cmd":"step","frames":)" + std::to_string(kEvery) + "}");
        commands.push_back(R"({"cmd":"state"})");
    }
    commands.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(), commands);
    ASSERT_EQ(run.exitCode, 0);
    int most = 0, fewest = 0;
    float lowest = 100.0f;
    bool lostOneOverAPit = false;
    json before = json::array();
    for (std::size_t i = 1; i < run.lines.size(); i += 2) {
        const json s = json::parse(run.lines[i], nullptr, false);
        if (!s.is_object() || s["scene"] != "InGame" || !s["enemies"].is_object()) continue;
        const json& now = s["enemies"]["enemies"];
        const int n = static_cast<int>(now.size());
        for (const json& e : now) lowest = std::min(lowest, e["y"].get<float>());
        // one gone since the last look, and one of those then was already down in a pit
        if (n < static_cast<int>(before.size()))
            for (const json& e : before) lostOneOverAPit |= e["y"].get<float>() < 2.5f;
        most = std::max(most, n);
        fewest = n;
        before = now;
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(fewest, 2);
    EXPECT_TRUE(lostOneOverAPit);
    EXPECT_GT(lowest, -1.0f) << "a weasel went on falling below the stage";
    const json end = json::parse(run.lines[run.lines.size() - 2], nullptr, false);
    EXPECT_EQ(end.value("scene", ""), "CutScenes");
}

}  // namespace
}  // namespace hl::test
