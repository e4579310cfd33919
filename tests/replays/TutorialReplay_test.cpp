// Recorded plays of the tutorial, replayed by the program: one to the goal,
// one that falls into the pit twice after the save point.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tape(const std::string& name) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + name; }

// The frame the recording ends on (its last line, {"end": N}).
int lastFrame(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    json j = json::parse(last, nullptr, false);
    return j.is_object() && j.contains("end") ? j["end"].get<int>() : 0;
}

int countLines(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

TEST(TutorialReplay, ClearingTheTutorialOpensChickenSelectWithNoChickenChosen) {
    const std::string path = tape("tutorial_clear.replay");
    const int frames = lastFrame(path);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + path + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"prefs"})", R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 4u);
    json state = json::parse(run.lines[1]);
    json prefs = json::parse(run.lines[2]);
    json log = json::parse(run.lines[3]);
    EXPECT_EQ(state["scene"], "ChickenSelectScene");
    EXPECT_EQ(countLines(log, "scene 'ChickenSelectScene' loaded"), 1);
    EXPECT_EQ(countLines(log, "scene 'InGame' loaded"), 1);  // no death on the way
    EXPECT_EQ(prefs["secure"]["inGame.saveCurrentChickenIndex"], -1);
    EXPECT_EQ(state["statics"]["isSavePointChecked"], false);  // the clear forgets the save point
}

TEST(TutorialReplay, DeathsAfterTheSavePointRestartThereAndCostNoLives) {
    const std::string path = tape("tutorial_deaths.replay");
    const int frames = lastFrame(path);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + path + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":10})", R"({"cmd":"prefs"})",
                        R"({"cmd":"step","frames":)" + std::to_string(frames - 10) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"prefs"})", R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 6u);
    json before = json::parse(run.lines[1]);
    json state = json::parse(run.lines[3]);
    json after = json::parse(run.lines[4]);
    json log = json::parse(run.lines[5]);

    EXPECT_EQ(state["scene"], "InGame");
    EXPECT_EQ(countLines(log, "scene 'InGame' loaded"), 3);  // the start and two reloads
    EXPECT_EQ(state["statics"]["isSavePointChecked"], true);
    EXPECT_EQ(state["statics"]["savePointPos"], json::array({34.0, 3.0}));
    ASSERT_TRUE(state["player"].is_object());
    EXPECT_EQ(state["player"]["playerState"], "NORMAL");
    EXPECT_NEAR(state["player"]["x"].get<double>(), 34.0, 0.01);
    // The tutorial has endless lives: nothing about lives is stored by its deaths.
    EXPECT_EQ(after["secure"], before["secure"]);
    EXPECT_FALSE(after["secure"].contains("inGame.tempLife"));
    EXPECT_EQ(state["game"]["isInfinityLife"], true);
}

}  // namespace
}  // namespace hl::test
