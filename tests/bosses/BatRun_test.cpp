// The bat's boss run on map 12 played by the real program: the recorded
// solution walks the white chicken into the trigger and lives through the
// 120 s; the death recording stands under the first swing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tapeAt(const std::string& relative) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/" + relative; }

std::string step(int frames) { return R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"; }

int count(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

// Frames of the solution (60 a second): the trigger is entered at about 435,
// the encounter begins at about 1535 and the clear comes 120 s later.
constexpr int kAppearing = 700;
constexpr int kHalfway = 1535 + 60 * 60;

TEST(BatRun, SurvivingTheClockClearsTheRunTheChickenLeavesAndTheCutsceneFollows) {
    const std::string tape = tapeAt("replays/bat_clear.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, kHalfway);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(),
                       {step(kAppearing), R"({"cmd":"state"})", step(kHalfway - kAppearing), R"({"cmd":"state"})",
                        step(frames - kHalfway), R"({"cmd":"state"})", R"({"cmd":"prefs"})",
                        R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 8u);
    const json appearing = json::parse(run.lines[1]);
    const json halfway = json::parse(run.lines[3]);
    const json end = json::parse(run.lines[5]);
    const json prefs = json::parse(run.lines[6]);
    const json log = json::parse(run.lines[7]);

    // Carried into the arena: one appearance, the encounter not begun, the chicken held.
    const json& b0 = appearing["boss"];
    EXPECT_EQ(b0["type"], "BAT");
    EXPECT_EQ(b0["isTrigger"], true);
    EXPECT_EQ(b0["appearances"], 1);
    EXPECT_EQ(b0["started"], false);
    EXPECT_EQ(appearing["player"]["isStun"], true);
    EXPECT_NEAR(appearing["player"]["x"].get<double>(), 49.0, 0.5) << "placed at the arena's mark";

    // Halfway through the clock the bar is half full and follows the time survived.
    const json& b1 = halfway["boss"];
    EXPECT_EQ(b1["started"], true);
    EXPECT_EQ(b1["appearances"], 1);
    const double timer = b1["currentTimer"].get<double>();
    EXPECT_NEAR(timer, 60.0, 1.0);
    EXPECT_NEAR(b1["barFill"].get<double>(), timer / 120.0, 1e-3);
    EXPECT_GE(b1["cycle"].get<int>(), 1) << "a whole cycle of five attacks has passed";
    // The stage clock, counting since the start, leaves room for the rest of the survival.
    EXPECT_GT(halfway["game"]["timer"].get<double>(), 120.0 - timer + 30.0) << "map 12's timer is too short";

    // The clear: the chapter's cutscene, the white chicken gone from the party, the next map stored.
    EXPECT_EQ(end["scene"], "CutScenes");
    EXPECT_EQ(prefs["secure"]["inGame.saveMapid"], 13);
    EXPECT_EQ(prefs["secure"]["inGame.remainChicken"], "1 2 3 4");
    EXPECT_EQ(count(log, "scene 'InGame' loaded"), 1) << "no death on the way";
    EXPECT_EQ(count(log, "scene 'CutScenes' loaded"), 1);
}

// The controls stay through the fade into the arena, go out for the bat's
// appearance after it, untouchable, and come back with the encounter.
TEST(BatRun, TheControlsFadeOutForTheAppearanceAfterTheArenaFade) {
    struct Seen {
        const char* when;
        int frame;
        double alpha;
        bool touchable;
    };
    const Seen seen[] = {{"in the arena, before the bat shows", 880, 1.0, true},
                         {"during the appearance", 1125, 0.0, false},
                         {"after the encounter start", 1610, 1.0, true}};
    std::vector<std::string> cmds;
    int at = 0;
    for (const Seen& s : seen) {
        cmds.insert(cmds.end(), {step(s.frame - at), R"({"cmd":"find","name":"MobileControls"})"});
        at = s.frame;
    }
    cmds.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tapeAt("replays/bat_clear.replay") + " --data-dir " +
                           data.path.string(),
                       cmds);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 2 * std::size(seen));
    for (std::size_t i = 0; i < std::size(seen); ++i) {
        const json found = json::parse(run.lines[2 * i + 1]);
        ASSERT_TRUE(found["components"].contains("CanvasGroup")) << "the controls have a group to fade";
        const json& group = found["components"]["CanvasGroup"];
        EXPECT_DOUBLE_EQ(group["alpha"].get<double>(), seen[i].alpha) << seen[i].when;
        EXPECT_EQ(group["interactable"], seen[i].touchable) << seen[i].when;
        EXPECT_EQ(group["blocksRaycasts"], seen[i].touchable) << seen[i].when;
    }
}

TEST(BatRun, ADeathStartsTheRunOverFromItsTrigger) {
    const std::string tape = tapeAt("bosses/bat_death.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(),
                       {step(frames), R"({"cmd":"state"})", R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 3u);
    const json state = json::parse(run.lines[1]);
    const json log = json::parse(run.lines[2]);
    EXPECT_EQ(state["scene"], "InGame");
    EXPECT_EQ(count(log, "scene 'InGame' loaded"), 2) << "the death reloads the stage";
    const json& b = state["boss"];
    EXPECT_EQ(b["isTrigger"], false);
    EXPECT_EQ(b["appearances"], 0);
    EXPECT_EQ(b["started"], false);
    EXPECT_EQ(b["active"], false);
    EXPECT_EQ(b["currentTimer"], 0.0);
    EXPECT_LT(state["player"]["x"].get<double>(), 10.0) << "back at the start, before the trigger";
}

// On a boss run the brown chicken carries the barrier in place of its foresight.
TEST(BatRun, TheBrownChickenCarriesTheBarrier) {
    TempDir data;
    auto run = runGame("--headless --drive --data-dir " + data.path.string(),
                       {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":12})",
                        R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":1})",
                        R"({"cmd":"load","scene":"InGame","via":"Loading"})", step(400), R"({"cmd":"state"})",
                        R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 5u);
    const json state = json::parse(run.lines[4]);
    ASSERT_EQ(state["scene"], "InGame");
    EXPECT_EQ(state["game"]["isBossStage"], true);
    EXPECT_EQ(state["player"]["abilityNumber"], 1);
    EXPECT_EQ(state["abilities"]["slot"], 5);
    EXPECT_EQ(state["abilities"]["object"], "Ability_Barrier");
}

}  // namespace
}  // namespace hl::test
