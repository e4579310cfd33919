// The weasel's boss run on map 6 played by the real program, from recorded
// input: the solution runs the chase to the boss clear; the pink chicken's
// recording throws a time bomb at the boss as it appears; the smash
// recording does not jump the first smash; the death recording steps out of
// the trigger and back in, then stands until the boss catches it. Frames are the recordings' own (60 a second): the
// appearance starts at 729, the encounter at 1059.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

constexpr double kEndX = 180.0;             // the run's end x (JokJeBiBossRun)
constexpr double kCameraSpeed = 5.0;        // units a second
constexpr double kWallFromCentre = 9.5;     // the walls' middles, either side of the view's centre
constexpr int kAppearing = 800;
constexpr int kEncounter = 1059;

std::string tapeAt(const std::string& relative) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/" + relative; }

int count(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

// Plays a recording under the driver and takes the state (and the object
// `look` names, if any) at each frame asked for (ascending), then the stored
// keys and the whole log.
struct Played {
    std::vector<json> states;
    std::vector<json> looks;
    json prefs, log;
};

Played play(const std::string& tape, const std::vector<int>& frames, const std::string& look = "") {
    std::vector<std::string> cmds;
    int at = 0;
    const std::size_t per = look.empty() ? 2 : 3;
    for (int f : frames) {
        cmds.push_back(R"({"cmd":"step","frames":)" + std::to_string(f - at) + "}");
        cmds.push_back(R"({"cmd":"state"})");
        if (!look.empty()) cmds.push_back(json{{"cmd", "find"}, {"name", look}}.dump());
        at = f;
    }
    cmds.insert(cmds.end(), {R"({"cmd":"prefs"})", R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(), cmds);
    Played p;
    EXPECT_EQ(run.exitCode, 0);
    if (run.lines.size() < per * frames.size() + 2) {
        ADD_FAILURE() << "the driver answered " << run.lines.size() << " lines";
        return p;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        p.states.push_back(json::parse(run.lines[per * i + 1]));
        if (!look.empty()) p.looks.push_back(json::parse(run.lines[per * i + 2]));
    }
    p.prefs = json::parse(run.lines[per * frames.size()]);
    p.log = json::parse(run.lines[per * frames.size() + 1]);
    return p;
}

TEST(WeaselRun, TheChaseScrollsToTheEndXAndTheClearEndsTheChapter) {
    const std::string tape = tapeAt("replays/weasel_clear.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 3100);
    const Played p = play(tape, {kAppearing, 1500, 1560, 3100, frames}, "Far Hills");
    ASSERT_EQ(p.states.size(), 5u);
    const json& appearing = p.states[0];
    const json& mid0 = p.states[1];
    const json& mid1 = p.states[2];
    const json& cleared = p.states[3];

    // Walked in: one appearance, the boss showing, the chicken held, the encounter not begun.
    const json& b0 = appearing["boss"];
    EXPECT_EQ(b0["type"], "JOKJEBI");
    EXPECT_EQ(b0["kind"], "JokJeBiBoss");
    EXPECT_EQ(b0["appearances"], 1);
    EXPECT_EQ(b0["active"], true);
    EXPECT_EQ(b0["started"], false);
    EXPECT_EQ(b0["animation"], "JokJeBi_Appear");
    EXPECT_EQ(appearing["player"]["isStun"], true);
    EXPECT_TRUE(b0["frontWall"].is_null()) << "the front wall waits for the encounter";

    // The chase: the camera scrolls 5 a second, the boss keeps its place behind
    // the view's centre, the walls keep to its edges and the bar shows x / end x.
    for (const json* s : {&mid0, &mid1}) {
        const json& b = (*s)["boss"];
        EXPECT_EQ(b["started"], true);
        EXPECT_NEAR(b["barFill"].get<double>(), (*s)["player"]["x"].get<double>() / kEndX, 1e-3);
        EXPECT_NEAR(b["limitWall"].get<double>(), b["cameraX"].get<double>() - kWallFromCentre, 1e-3);
        EXPECT_NEAR(b["frontWall"].get<double>(), b["cameraX"].get<double>() + kWallFromCentre, 1e-3);
    }
    const json& m0 = mid0["boss"];
    const json& m1 = mid1["boss"];
    EXPECT_NEAR(m1["cameraX"].get<double>() - m0["cameraX"].get<double>(), kCameraSpeed, 0.02);
    const double behind = m0["x"].get<double>() - m0["cameraX"].get<double>();
    EXPECT_LT(behind, -3.0);
    EXPECT_NEAR(m1["x"].get<double>() - m1["cameraX"].get<double>(), behind, 1e-3);
    EXPECT_EQ(m1["appearances"], 1);
    // The hills stand still on the way in and drift on their own during the chase.
    EXPECT_EQ(p.looks[0]["components"]["BackgroundMove"]["autoMoveDefault"], 0.0);
    EXPECT_EQ(p.looks[1]["components"]["BackgroundMove"]["autoMoveDefault"], 1.0);
    EXPECT_EQ(p.looks[1]["components"]["BackgroundMove"]["isPlayerFollow"], false);

    // The end x reached: the bar full, the clear begun once, the camera held at the end.
    const json& bc = cleared["boss"];
    EXPECT_EQ(bc["cleared"], true);
    EXPECT_GE(bc["barFill"].get<double>(), 1.0);
    EXPECT_LE(bc["cameraX"].get<double>(), kEndX + 0.1);
    EXPECT_GE(bc["cycle"].get<int>(), 1) << "smash, strike and drop have all come";
    EXPECT_EQ(bc["weaselsReleased"], 3);

    EXPECT_EQ(p.states[4]["scene"], "CutScenes");
    EXPECT_EQ(p.prefs["secure"]["inGame.saveMapid"], 7);
    EXPECT_EQ(p.prefs["secure"]["inGame.remainChicken"], "1 2 3 4") << "the white chicken left the party";
    EXPECT_EQ(count(p.log, "scene 'InGame' loaded"), 1) << "no death on the way";
    EXPECT_EQ(count(p.log, "scene 'CutScenes' loaded"), 1);
}

TEST(WeaselRun, ATimeBombHitSkipsTheNextPatternOnce) {
    const std::string tape = tapeAt("bosses/weasel_bomb.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 1700);
    // The smash would blink from 5.1 s into the encounter and strike at 1458.
    const Played p = play(tape, {kEncounter - 10, kEncounter + 330, 1460, frames});
    ASSERT_EQ(p.states.size(), 4u);
    const json& hit = p.states[0]["boss"];
    EXPECT_EQ(hit["started"], false);
    EXPECT_EQ(hit["pendingSkip"], true) << "the bomb's blast reached the appearing boss";

    const json& skipped = p.states[1]["boss"];
    EXPECT_EQ(skipped["pattern"], 1) << "the count moves on past the skipped smash";
    EXPECT_EQ(skipped["pendingSkip"], false);
    EXPECT_EQ(skipped["playing"], 0);
    EXPECT_EQ(skipped["warningShown"], false);
    EXPECT_EQ(p.states[2]["boss"]["animation"], "JokJeBi_Walk") << "no smash";

    const json& next = p.states[3]["boss"];
    EXPECT_EQ(next["pattern"], 2) << "the strike still came, 5 s later";
    EXPECT_EQ(p.states[3]["player"]["playerState"], "NORMAL");
    EXPECT_EQ(count(p.log, "패턴 캔슬됨"), 1);
}

// The solution jumps the smash as it starts and lives (above); this recording
// runs on along the ground and is killed by the slam, well ahead of the boss.
TEST(WeaselRun, TheSmashKillsAChickenOnTheGround) {
    const std::string tape = tapeAt("bosses/weasel_smash.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 1490);
    const Played p = play(tape, {1480, frames});
    ASSERT_EQ(p.states.size(), 2u);
    const json& before = p.states[0];
    EXPECT_EQ(before["boss"]["animation"], "JokJeBi_Pattern1");
    EXPECT_EQ(before["player"]["playerState"], "NORMAL");
    EXPECT_EQ(before["player"]["isGround"], true);
    const json& after = p.states[1];
    EXPECT_EQ(after["player"]["playerState"], "DEAD");
    EXPECT_EQ(after["player"]["isGround"], true);
    EXPECT_GT(after["player"]["x"].get<double>() - after["boss"]["x"].get<double>(), 3.0) << "out of the boss's reach";
}

TEST(WeaselRun, TheTriggerEnteredAgainStartsNothingAndADeathStartsTheRunOver) {
    const std::string tape = tapeAt("bosses/weasel_death.replay");
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 1200);
    const Played p = play(tape, {1105, frames});
    ASSERT_EQ(p.states.size(), 2u);
    const json& back = p.states[0];
    EXPECT_EQ(back["player"]["playerState"], "NORMAL");
    EXPECT_EQ(back["boss"]["appearances"], 1) << "back in the trigger: no second appearance";
    EXPECT_EQ(back["boss"]["started"], true);

    const json& again = p.states[1];
    EXPECT_EQ(again["scene"], "InGame");
    EXPECT_EQ(count(p.log, "scene 'InGame' loaded"), 2) << "the death reloads the stage";
    const json& b = again["boss"];
    EXPECT_EQ(b["isTrigger"], false);
    EXPECT_EQ(b["appearances"], 0);
    EXPECT_EQ(b["started"], false);
    EXPECT_EQ(b["active"], false);
    EXPECT_EQ(b["barFill"], 0.0);
    EXPECT_LT(again["player"]["x"].get<double>(), 10.0) << "back at the start, before the trigger";
    EXPECT_LT(b["cameraX"].get<double>(), 12.0) << "the camera follows the chicken again";
}

// On the forest's boss run the brown chicken carries the barrier, and the tip
// about it shows at the stage start until the player closes it.
TEST(WeaselRun, TheBrownChickenCarriesTheBarrierAndIsToldSo) {
    TempDir data;
    auto run = runGame("--headless --drive --data-dir " + data.path.string(),
                       {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":6})",
                        R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":1})",
                        R"({"cmd":"load","scene":"InGame","via":"Loading"})", R"({"cmd":"step","frames":600})",
                        R"({"cmd":"state"})", R"({"cmd":"find","name":"TodakBossAbilityTip"})",
                        R"({"cmd":"click","object":"TipExitButton"})", R"({"cmd":"step","frames":60})",
                        R"({"cmd":"find","name":"TodakBossAbilityTip"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 9u);
    const json state = json::parse(run.lines[4]);
    const json tip = json::parse(run.lines[5]);
    const json closed = json::parse(run.lines[8]);
    EXPECT_EQ(state["game"]["isBossStage"], true);
    EXPECT_EQ(state["player"]["abilityNumber"], 1);
    EXPECT_EQ(state["abilities"]["slot"], 5);
    EXPECT_EQ(state["abilities"]["object"], "Ability_Barrier");
    EXPECT_EQ(tip["components"]["CanvasGroup"]["alpha"], 1.0);
    EXPECT_EQ(tip["components"]["CanvasGroup"]["interactable"], true);
    EXPECT_EQ(closed["components"]["CanvasGroup"]["alpha"], 0.0);
    EXPECT_EQ(closed["components"]["CanvasGroup"]["interactable"], false);
}

// The on-screen controls fade out for the appearance, untouchable, and come
// back with the encounter (the solution enters the trigger at frame 459, ten
// seconds before the encounter).
TEST(WeaselRun, TheControlsFadeOutForTheAppearanceAndComeBackAtTheEncounter) {
    constexpr int kTrigger = 459;
    const std::vector<int> frames = {kTrigger - 30, kTrigger + 210, kEncounter - 5, kEncounter + 70};
    const Played p = play(tapeAt("replays/weasel_clear.replay"), frames, "MobileControls");
    ASSERT_EQ(p.looks.size(), frames.size());
    struct Seen {
        const char* when;
        double alpha;
        bool touchable;
    };
    const Seen expected[] = {{"before the trigger", 1.0, true},
                             {"3.5 s into the appearance", 0.0, false},
                             {"just before the encounter", 0.0, false},
                             {"after the encounter start", 1.0, true}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(p.looks[i]["components"].contains("CanvasGroup")) << "the controls have a group to fade";
        const json& group = p.looks[i]["components"]["CanvasGroup"];
        EXPECT_DOUBLE_EQ(group["alpha"].get<double>(), expected[i].alpha) << expected[i].when;
        EXPECT_EQ(group["interactable"], expected[i].touchable) << expected[i].when;
        EXPECT_EQ(group["blocksRaycasts"], expected[i].touchable) << expected[i].when;
    }
    EXPECT_EQ(p.states[1]["boss"]["appearances"], 1);
    EXPECT_EQ(p.states[3]["boss"]["started"], true);
}

// The ability tip closes with the keys too: Enter, Space (the gamepad's south
// button is the same key), Escape and the east button. It is no dialog, so the
// run plays on: Escape does not pause, and the chicken still walks afterwards.
struct TipKeyCase {
    std::string name;
    std::string key;
    friend void PrintTo(const TipKeyCase& c, std::ostream* os) { *os << c.name; }
};

class AbilityTipKeys : public ::testing::TestWithParam<TipKeyCase> {};

TEST_P(AbilityTipKeys, ThePressClosesTheTipAndTheRunPlaysOn) {
    const TipKeyCase& c = GetParam();
    const auto key = [&](const std::string& name, bool down) {
        return json{{"cmd", "key"}, {"key", name}, {"down", down}}.dump();
    };
    TempDir data;
    auto run = runGame("--headless --drive --data-dir " + data.path.string(),
                       {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":6})",
                        R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":1})",
                        R"({"cmd":"load","scene":"InGame","via":"Loading"})", R"({"cmd":"step","frames":600})",
                        R"({"cmd":"find","name":"TodakBossAbilityTip"})", key(c.key, true),
                        R"({"cmd":"step","frames":2})", key(c.key, false), R"({"cmd":"step","frames":60})",
                        R"({"cmd":"find","name":"TodakBossAbilityTip"})", R"({"cmd":"state"})", key("Right", true),
                        R"({"cmd":"step","frames":60})", R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 14u);
    const json shown = json::parse(run.lines[4]);
    const json closed = json::parse(run.lines[9]);
    const json after = json::parse(run.lines[10]);
    const json walked = json::parse(run.lines[13]);
    EXPECT_EQ(shown["components"]["CanvasGroup"]["alpha"], 1.0);
    EXPECT_EQ(closed["components"]["CanvasGroup"]["alpha"], 0.0);
    EXPECT_EQ(closed["components"]["CanvasGroup"]["interactable"], false);
    EXPECT_EQ(after["timeScale"], 1.0) << "the key closed the tip and paused nothing";
    EXPECT_GT(walked["player"]["x"].get<double>(), after["player"]["x"].get<double>() + 1.0)
        << "the tip held back no movement key";
}

INSTANTIATE_TEST_SUITE_P(WeaselRun, AbilityTipKeys,
                         ::testing::Values(TipKeyCase{"Enter", "Enter"}, TipKeyCase{"SpaceOrSouthButton", "Jump"},
                                           TipKeyCase{"Escape", "Escape"}, TipKeyCase{"EastButton", "Back"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hl::test
