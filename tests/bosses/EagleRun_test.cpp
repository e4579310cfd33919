// The eagle's boss run on map 9 played by the real program: the recorded
// solution runs the white chicken from the trigger through the chase to the
// end x; the bomb recording lobs the pink chicken's time bomb at the eagle
// while its swoop is announced.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tapeAt(const std::string& relative) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/" + relative; }

int count(const json& log, const std::string& text) {
    int n = 0;
    for (const json& l : log["lines"]) n += l["text"] == text;
    return n;
}

// A recording played to its end, its state read every `every` frames.
struct Played {
    std::vector<json> states;
    json prefs, log;
};

Played play(const std::string& tape, int every) {
    const int frames = recordingEndFrame(tape);
    std::vector<std::string> cmds;
    for (int f = 0; f < frames; f += every) {
        cmds.push_back(R"({"cmd":"step","frames":)" + std::to_string(every) + "}");
        cmds.push_back(R"({"cmd":"state"})");
    }
    cmds.push_back(R"({"cmd":"prefs"})");
    cmds.push_back(R"({"cmd":"log","since":0})");
    cmds.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(), cmds);
    Played p;
    EXPECT_EQ(run.exitCode, 0);
    for (std::size_t i = 1; i + 1 < run.lines.size(); i += 2) {
        json s = json::parse(run.lines[i], nullptr, false);
        if (!s.contains("scene")) break;
        p.states.push_back(std::move(s));
    }
    const std::size_t n = run.lines.size();
    if (n >= 3) {
        p.prefs = json::parse(run.lines[n - 3], nullptr, false);
        p.log = json::parse(run.lines[n - 2], nullptr, false);
    }
    return p;
}

bool onRun(const json& s) { return s["scene"] == "InGame" && s["boss"].is_object(); }

// The places of the three ground breaks on map 9 (the camera's x when each plays).
constexpr double kBreaks[] = {54.5, 94.5, 134.5};

TEST(EagleRun, TheChaseThrowsSwoopsAndBreaksTheGroundAndTheEndXClearsItIntoTheCutscene) {
    const Played run = play(tapeAt("replays/eagle_clear.replay"), 3);
    ASSERT_GT(run.states.size(), 100u);

    std::vector<int> attacks;      // rock throws (1) and swoops (3) in the order they began
    std::vector<double> breakAt;   // the camera's x as each break began
    bool appeared = false, rockFlew = false, rockLay = false, heldNearBreak = true;
    int landedAt = -1, crumbledAt = -1;  // the first thrown rock: sample index of its landing and of its end
    int prevPlaying = 0;
    bool prevBreaking = false;
    for (const json& s : run.states) {
        if (!onRun(s)) continue;
        const json& b = s["boss"];
        EXPECT_EQ(b["type"], "DOKSURI");
        EXPECT_EQ(b["appearances"], b["isTrigger"] == true ? 1 : 0) << "one appearance, once the trigger is entered";
        if (b["active"] == true && b["started"] == false) {
            appeared = true;
            EXPECT_EQ(s["player"]["isStun"], true) << "held while the eagle swoops in";
        }
        const int playing = b["playing"];
        if ((playing == 1 || playing == 3) && playing != prevPlaying) {
            attacks.push_back(playing);
            // No attack begins while a break is near and not yet played.
            if (b["isPattern2"] == true && b["isPattern2Playing"] == false) heldNearBreak = false;
        }
        const bool breaking = b["isPattern2Playing"];
        if (breaking && !prevBreaking) {
            breakAt.push_back(b["cameraX"].get<double>());
            EXPECT_EQ(b["cameraStop"], true) << "the chase halts for the break";
        }
        prevPlaying = playing;
        prevBreaking = breaking;
        rockFlew = rockFlew || (b["rock"]["active"] == true && b["rock"]["landed"] == false);
        rockLay = rockLay || (b["rock"]["active"] == true && b["rock"]["landed"] == true);
        const int at = static_cast<int>(&s - run.states.data());
        if (landedAt < 0 && b["rock"]["landed"] == true && b["rock"]["active"] == true) landedAt = at;
        if (landedAt >= 0 && crumbledAt < 0 && b["rock"]["active"] == false) crumbledAt = at;
    }
    EXPECT_TRUE(appeared);
    EXPECT_TRUE(rockFlew) << "a rock was thrown";
    EXPECT_TRUE(rockLay) << "and lay where it landed";
    ASSERT_GT(crumbledAt, landedAt);
    EXPECT_NEAR((crumbledAt - landedAt) * 3, 180, 6) << "it lies 3 s on the ground before it crumbles";
    EXPECT_TRUE(heldNearBreak);
    ASSERT_GE(attacks.size(), 3u);
    for (std::size_t i = 0; i < attacks.size(); ++i)
        EXPECT_EQ(attacks[i], i % 2 == 0 ? 1 : 3) << "rock throw and swoop take turns, the throw first; attack " << i;
    ASSERT_EQ(breakAt.size(), 3u) << "three breaks and no more";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(breakAt[i], kBreaks[i], 0.1) << "break " << i;

    // The last frame of the run: every ground piece gone, the bar full.
    const json* last = nullptr;
    for (const json& s : run.states)
        if (onRun(s)) last = &s;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ((*last)["boss"]["groundPieces"], json::array({false, false, false}));
    EXPECT_EQ((*last)["boss"]["pattern2Idx"], 3);
    EXPECT_EQ((*last)["boss"]["cleared"], true);
    EXPECT_GE((*last)["boss"]["barFill"].get<double>(), 1.0);

    // The clear: the chapter's cutscene, the white chicken gone from the party, the next map stored.
    EXPECT_EQ(run.states.back()["scene"], "CutScenes");
    EXPECT_EQ(run.prefs["secure"]["inGame.saveMapid"], 10);
    EXPECT_EQ(run.prefs["secure"]["inGame.remainChicken"], "1 2 3 4");
    EXPECT_EQ(count(run.log, "scene 'InGame' loaded"), 1) << "no death on the way";
    EXPECT_EQ(count(run.log, "scene 'CutScenes' loaded"), 1);
}

// The time bomb lobbed at the eagle during the swoop's warnings: the swoop
// still comes, and the attack after it (the rock throw) is skipped, once.
TEST(EagleRun, ATimeBombOnTheEagleSkipsItsNextAttackOnce) {
    const Played run = play(tapeAt("bosses/eagle_bomb.replay"), 2);
    ASSERT_FALSE(run.states.empty());
    int hitAt = -1, usedAt = -1;
    for (std::size_t i = 0; i < run.states.size(); ++i) {
        const json& s = run.states[i];
        if (!onRun(s)) continue;
        const bool pending = s["boss"]["pendingSkip"];
        if (pending && hitAt < 0) hitAt = static_cast<int>(i);
        if (!pending && hitAt >= 0 && usedAt < 0) usedAt = static_cast<int>(i);
    }
    ASSERT_GE(hitAt, 0) << "the blast reached the eagle";
    ASSERT_GT(usedAt, hitAt) << "the skip was used";
    EXPECT_EQ(run.states[static_cast<std::size_t>(hitAt)]["boss"]["playing"], 3) << "hit while the swoop was announced";
    bool swooped = false, threw = false;
    for (int i = hitAt; i <= usedAt; ++i) {
        const json& b = run.states[static_cast<std::size_t>(i)]["boss"];
        swooped = swooped || b["flightOffset"][1].get<double>() > 1.0;
        threw = threw || b["playing"] == 1;
    }
    EXPECT_TRUE(swooped) << "the announced swoop still flies";
    EXPECT_FALSE(threw) << "the rock throw after it is skipped";
    EXPECT_EQ(run.states[static_cast<std::size_t>(usedAt)]["boss"]["pattern"], 1) << "the cycle went on past it";
    EXPECT_EQ(count(run.log, "패턴 캔슬됨"), 1);
    const json& end = run.states.back();
    EXPECT_EQ(end["scene"], "InGame");
    EXPECT_EQ(end["player"]["playerState"], "NORMAL");
    EXPECT_EQ(end["player"]["abilityNumber"], 3);
}

}  // namespace
}  // namespace hl::test
