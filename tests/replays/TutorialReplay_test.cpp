// Recorded plays, replayed by the program: every recording ends on the state
// it ended on when it was recorded, and the tutorial's two show its rules (one
// to the goal, one that falls into the pit twice after the save point).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/RunGame.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using nlohmann::json;
using hl::test::PrintTo;  // table cases print as their name

std::string tape(const std::string& name) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + name; }

// Every recording under tests/replays/ with the state hash the program prints
// at its last frame (frame, time, scene, every object and the game's state).
// A new recording is one more line here, its hash taken from
//   henloop --headless --replay tests/replays/NAME.replay --data-dir <empty folder>
// A hash that changes means the game plays differently, or the scene it ends
// in holds other objects now: record it again only when that was meant.
struct Recording {
    const char* name;  // tests/replays/<name>.replay
    const char* hash;  // null: the hash is not stable yet, only the end scene is checked
    const char* endScene = nullptr;
};

constexpr Recording kRecordings[] = {
    {"tutorial_clear", "8837888042402772281"},
    {"tutorial_deaths", "10360231236438727092"},
    {"foresight_clear", "5236533995264553350"},
    {"enemies_clear", "6810382601324027851"},
    {"traps_clear", "867643151926367782"},
    {"items_clear", "8348444958283132833"},
    {"platforms_clear", "18115501305621553093"},
    {"teleport_clear", "4920636741853747187"},
    // Every stage object of the traps, platforms and items courses on one map (tests/replays/record_stage_objects.py).
    {"stage_objects_clear", "18307093871938522785", "InGame"},
    // The three boss runs end in their chapter's farewell cutscene.
    {"bat_clear", "2892079821952255547"},
    {"eagle_clear", "16305862935070320484"},
    {"weasel_clear", "17168008262161197700"},
    {"timefaster_clear", "15332788779584392668"},
    {"timebomb_clear", "9729257710879378357"},
    // The chapter stages from their loading screen to the clear (tests/replays/record_stage.py).
    {"map_01_clear", "12951315837179360937"},
    {"map_02_clear", "14145668784947314929"},
    {"map_03_clear", "17450453910315718186"},
    {"map_04_clear", "1714331269899483031"},
    {"map_05_clear", "9769767682637477449"},
    {"map_07_clear", "12940317870338221309"},
    {"map_08_clear", "13712215332285599109"},
    {"map_10_clear", "8177412668311119021"},
    {"map_11_clear", "6209397311989085858"},
    {"map_13_clear", "2319808598132725478"},
    // The whole game from an empty data folder to the title after the ending
    // (tests/replays/record_full_run.py): every chapter, boss run and cutscene is played.
    {"full_run", "10745564167518250330"},
};

class Replays : public ::testing::TestWithParam<Recording> {};

TEST_P(Replays, EndOnTheRecordedStateHash) {
    const Recording& r = GetParam();
    TempDir data;
    auto run = runGame("--headless --replay " + tape(std::string(r.name) + ".replay") + " --data-dir " +
                       data.path.string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.lines.empty());
    const json end = json::parse(run.lines.back(), nullptr, false);
    ASSERT_TRUE(end.is_object()) << run.lines.back();
    if (!r.hash) {
        EXPECT_EQ(end.value("scene", ""), r.endScene) << r.name << " ends elsewhere now: " << run.lines.back();
        return;
    }
    EXPECT_EQ(end.value("hash", ""), r.hash) << r.name << " ends elsewhere now: " << run.lines.back();
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replays, ::testing::ValuesIn(kRecordings), NameOf{});

TEST(Replays, EveryRecordingHasItsHash) {
    std::set<std::string> listed;
    for (const Recording& r : kRecordings) listed.insert(r.name);
    for (const auto& entry : std::filesystem::directory_iterator(tape(""))) {
        if (entry.path().extension() != ".replay") continue;
        EXPECT_TRUE(listed.count(entry.path().stem().string()))
            << entry.path().filename() << " has no expected hash in kRecordings";
    }
}

int countLines(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

TEST(TutorialReplay, ClearingTheTutorialOpensChickenSelectWithNoChickenChosen) {
    const std::string path = tape("tutorial_clear.replay");
    const int frames = recordingEndFrame(path);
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
    const int frames = recordingEndFrame(path);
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

// Map 22 holds every stage object; its solution meets each on the way to the goal.
TEST(StageObjectsReplay, TheWholeCourseIsBeatenMeetingEveryObject) {
    const std::string path = tape("stage_objects_clear.replay");
    const int frames = recordingEndFrame(path);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + path + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"find","name":"RepeatRock"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 3u);
    const json state = json::parse(run.lines[1]);
    const json rock = json::parse(run.lines[2]);
    EXPECT_EQ(state["game"]["currentStage"], 22);
    EXPECT_EQ(state["game"]["isCleared"], true);
    EXPECT_EQ(state["game"]["tempLife"], 10);  // nine and the extra life
    EXPECT_EQ(state["player"]["abilityNumber"], 1);  // swapped with the brown chicken
    EXPECT_EQ(state["items"]["broken"], 2);
    EXPECT_EQ(state["items"]["used"], 1);
    bool revealed = false;
    for (const json& b : state["platforms"]["invisibleBlocks"]) revealed |= b["name"] == "BlockFromBelow" && b["revealed"];
    EXPECT_TRUE(revealed);
    EXPECT_TRUE(rock["active"]);
}

}  // namespace
}  // namespace hl::test
