// The enemies course played through by its recorded solution: the white
// chicken stomps cats and weasels or gets past them, and reaches the goal
// without a death.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

TEST(EnemiesReplay, TheCourseIsBeatenByStompingAndDodging) {
    const std::string tape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/enemies_clear.replay";
    std::ifstream in(tape);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const int frames = json::parse(last, nullptr, false).value("end", 0);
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

}  // namespace
}  // namespace hl::test
