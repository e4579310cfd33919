// The teleport course's solution, replayed by the program: the sky-blue
// chicken teleports over the wall and across the gap and reaches the goal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tape() { return std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/teleport_clear.replay"; }

int countLines(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

TEST(TeleportReplay, TheSkyBlueChickenTeleportsTwiceAndClearsTheCourse) {
    const int frames = recordingEndFrame(tape());
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape() + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 3u);
    const json state = json::parse(run.lines[1]);
    const json log = json::parse(run.lines[2]);
    // The goal's clear: the game is cleared and still on the course, no death on the way.
    EXPECT_EQ(state["scene"], "InGame");
    ASSERT_TRUE(state["game"].is_object()) << state.dump();
    EXPECT_EQ(state["game"]["isCleared"], true);
    EXPECT_EQ(state["game"]["currentStage"], 21);
    EXPECT_EQ(countLines(log, "scene 'InGame' loaded"), 1);
    ASSERT_TRUE(state["abilities"].is_object());
    EXPECT_EQ(state["abilities"]["object"], "Ability_Teleport");
    EXPECT_GT(state["player"]["x"].get<double>(), 55.0);
}

}  // namespace
}  // namespace hl::test
