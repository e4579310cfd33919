// The fliers' stretch of the enemies course, as its recorded solution plays
// it: the eagle comes out of its block and drops a rock that breaks and goes
// back under it, the bat chases the chicken and is stomped, the star spirit
// dashes and misses, and the chicken reaches the goal without a death.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

constexpr int kLook = 10;  // frames between two looks at the state

TEST(FlyersReplay, EveryFlierDoesItsPartOnTheWayToTheGoal) {
    const std::string tape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/enemies_clear.replay";
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);
    std::vector<std::string> commands;
    for (int f = 0; f < frames; f += kLook) {
        commands.push_back(R"({"cmd":"step","frames":)" + std::to_string(std::min(kLook, frames - f)) + "}");
        commands.push_back(R"({"cmd":"state"})");
    }
    commands.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(), commands);
    ASSERT_EQ(run.exitCode, 0);

    // What each flier was seen doing, and the eagle's rock.
    std::set<std::string> bat, spirit, eagle;
    bool rockFell = false, rockBack = false, died = false;
    json end;
    for (const std::string& l : run.lines) {
        const json s = json::parse(l, nullptr, false);
        if (!s.is_object() || !s.contains("player") || !s["player"].is_object()) continue;
        end = s;
        died = died || s["player"]["playerState"] != "NORMAL";
        if (!s.contains("enemies") || !s["enemies"].is_object()) continue;
        for (const json& e : s["enemies"]["enemies"]) {
            const std::string kind = e["kind"];
            if (kind == "BatEnemy") bat.insert(e["doing"].get<std::string>());
            if (kind == "StarSpiritEnemy") spirit.insert(e["doing"].get<std::string>());
            if (kind != "EagleEnemy") continue;
            eagle.insert(e["doing"].get<std::string>());
            rockFell = rockFell || e["rock"]["falling"].get<bool>();
            rockBack = rockBack || (rockFell && !e["havingRock"].get<bool>() && !e["rock"]["shown"].get<bool>());
        }
    }
    ASSERT_TRUE(end.is_object());
    EXPECT_FALSE(died);
    EXPECT_EQ(end["scene"], "InGame");
    EXPECT_EQ(end["statics"]["targetMapId"], 17);
    EXPECT_EQ(end["game"]["isCleared"], true);
    EXPECT_EQ(bat, (std::set<std::string>{"home", "chasing", "dead"}));
    EXPECT_TRUE(spirit.count("winding up") && spirit.count("dashing") && spirit.count("resting")) << json(spirit).dump();
    EXPECT_TRUE(eagle.count("appearing") && eagle.count("flying") && eagle.count("diving")) << json(eagle).dump();
    EXPECT_TRUE(rockFell);
    EXPECT_TRUE(rockBack);
}

}  // namespace
}  // namespace hl::test
