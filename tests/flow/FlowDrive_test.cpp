// The flow played through the program: the loading screen, the start screen
// and the stage timer, as a player meets them from a fresh data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/RunGame.h"
#include "support/PngPicture.h"

namespace hl {
namespace {

using nlohmann::json;

// One program run fed by a growing script of commands; answers come back in order.
class Script {
public:
    void cmd(const json& c) { lines_.push_back(c.dump()); }
    void step(int frames = 1) { cmd({{"cmd", "step"}, {"frames", frames}}); }
    void state() { cmd({{"cmd", "state"}}); }
    void find(const std::string& name) { cmd({{"cmd", "find"}, {"name", name}}); }
    void setInt(const std::string& key, int v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"int", v}}); }
    void setString(const std::string& key, const std::string& v) {
        cmd({{"cmd", "set_pref"}, {"key", key}, {"string", v}});
    }
    std::vector<json> run(const std::string& extraArgs = "") {
        test::TempDir data;
        lines_.push_back(R"({"cmd":"log","since":0})");
        lines_.push_back(R"({"cmd":"quit"})");
        auto r = test::runGame("--headless --drive --data-dir " + data.path.string() + " " + extraArgs, lines_);
        EXPECT_EQ(r.exitCode, 0);
        return r.json();
    }

private:
    std::vector<std::string> lines_;
};

// Enters "InGame" the way the game does (LoadScene, through the loading screen).
void enterInGame(Script& s) { s.cmd({{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}}); }

std::string textOf(const json& found) { return found["components"]["UiText"].value("text", "?"); }
std::string spriteOf(const json& found) { return found["components"]["Image"].value("sprite", "?"); }

int warningsAbout(const json& log, const std::string& needle) {
    int n = 0;
    for (const auto& line : log["lines"])
        if (line["level"] == "warning" && line["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
}

TEST(FlowDrive, LoadingScreenShowsTheStoredMapForTwoSecondsThenStageOneBeginsBehindTheStartScreen) {
    Script s;
    s.setInt("inGame.saveMapid", 1);
    enterInGame(s);
    // The loading screen, frame by frame: its bar, its scene.
    const int loadingFrames = 200;
    for (int i = 0; i < loadingFrames; ++i) {
        s.step();
        s.find("ProgressBar");
        s.state();
        if (i == 0) {
            s.find("MapName");
            s.find("MapImage");
            s.find("MapIcon");
        }
    }
    // The start screen after one more second, then the start of play.
    s.step(60);
    s.state();
    s.find("StageName");
    s.find("LifeCount");
    s.step(240);
    s.state();
    s.step(600);
    s.state();

    auto a = s.run();
    std::size_t i = 1;  // the enter command
    EXPECT_TRUE(a[i].value("ok", false)) << a[i].dump();
    ++i;

    int firstInGame = -1;
    float lastWidth = 0.0f;
    bool sawHold = false;
    for (int f = 0; f < loadingFrames; ++f) {
        const json& bar = a[i + 1];
        const json& st = a[i + 2];
        if (f == 0) {
            EXPECT_EQ(textOf(a[i + 3]), "농장 1");
            EXPECT_EQ(spriteOf(a[i + 4]), "flow/map_farm");
            EXPECT_EQ(spriteOf(a[i + 5]), "flow/icon_farm");
        }
        if (st["scene"] == "Loading") {
            ASSERT_TRUE(bar.value("ok", false));
            float width = bar["components"]["RectTransform"]["sizeDelta"][0].get<float>();
            EXPECT_GE(width, lastWidth) << "the bar never shrinks (frame " << f << ")";
            EXPECT_LE(width, 1200.0f);
            if (width >= 1080.0f - 0.5f) sawHold = true;
            lastWidth = width;
            EXPECT_FALSE(st["statics"]["isLoaded"].get<bool>() && width < 1080.0f - 0.5f);
        } else if (firstInGame < 0) {
            firstInGame = f;
            EXPECT_EQ(st["scene"], "InGame");
        }
        i += 3 + (f == 0 ? 3 : 0);
    }
    EXPECT_TRUE(sawHold) << "the bar shows the 90% the held load reports";
    ASSERT_GT(firstInGame, 0) << "the stage never activated";
    EXPECT_GE(firstInGame, 120) << "the loading screen stays at least 2 s (1 s before the load, 1 s after it holds)";

    const json& start = a[i + 1];
    EXPECT_EQ(start["scene"], "InGame");
    EXPECT_TRUE(start["statics"]["isLoaded"].get<bool>());
    EXPECT_EQ(start["statics"]["targetMapId"], 1);
    EXPECT_EQ(start["timeScale"], 0.0) << "the stage waits behind the start screen";
    EXPECT_TRUE(start["game"]["startScreenVisible"].get<bool>());
    EXPECT_FALSE(start["game"]["isGameStart"].get<bool>());
    EXPECT_EQ(start["game"]["timer"], 300);
    EXPECT_EQ(textOf(a[i + 2]), "STAGE - 1-1");
    EXPECT_EQ(textOf(a[i + 3]), "9") << "the title stored 9 spare lives when the program opened on it";
    i += 4;

    const json& playing = a[i + 1];
    EXPECT_EQ(playing["timeScale"], 1.0);
    EXPECT_TRUE(playing["game"]["isGameStart"].get<bool>());
    EXPECT_FALSE(playing["game"]["startScreenVisible"].get<bool>());
    const json& later = a[i + 3];
    double gameSeconds = later["time"].get<double>() - playing["time"].get<double>();
    int units = playing["game"]["timer"].get<int>() - later["game"]["timer"].get<int>();
    EXPECT_NEAR(units, gameSeconds, 1.0) << "one timer unit per second of game time";
    EXPECT_GE(units, 8);
}

TEST(FlowDrive, TutorialShowsInfiniteLivesAndItsTimerStandsStill) {
    Script s;
    s.setInt("inGame.saveMapid", 0);
    s.setInt("inGame.tempLife", 4);
    enterInGame(s);
    s.step(200);
    s.find("LifeCount");
    s.step(300);
    s.state();
    s.step(300);
    s.state();
    s.cmd({{"cmd", "prefs"}});
    auto a = s.run();
    std::size_t i = 3;
    EXPECT_EQ(textOf(a[i + 1]), "∞");
    const json& playing = a[i + 3];
    EXPECT_EQ(playing["scene"], "InGame");
    EXPECT_TRUE(playing["game"]["isGameStart"].get<bool>());
    EXPECT_TRUE(playing["game"]["isInfinityLife"].get<bool>());
    EXPECT_EQ(playing["game"]["timer"], 999);
    EXPECT_EQ(a[i + 5]["game"]["timer"], 999);
    EXPECT_EQ(a[i + 6]["secure"]["inGame.tempLife"], 4);
}

// A chicken that runs into the first pit dies; the end of its death spends a
// spare life (none in the tutorial) and reloads the stage.
TEST(FlowDrive, AFallIntoAPitSpendsASpareLifeExceptInTheTutorial) {
    struct Case {
        int map;
        int storedLives;
        int livesAfter;
        int hops;  // enough to reach the pit once, not twice
        bool lifeOver;
    };
    // With no spare life left the death stores -1 and shows the life-over screen instead of a reload.
    for (const Case& c : {Case{0, 4, 4, 36, false}, Case{1, 3, 2, 12, false}, Case{1, 0, -1, 12, true}}) {
        Script s;
        s.setInt("inGame.saveMapid", c.map);
        s.setInt("inGame.tempLife", c.storedLives);
        enterInGame(s);
        s.step(400);  // loading screen and start screen
        s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", true}});
        for (int hop = 0; hop < c.hops; ++hop) {  // hops carry the chicken over the tutorial's low blocks
            s.step(20);
            if (c.map == 0) s.cmd({{"cmd", "key"}, {"key", "Jump"}, {"down", true}});
            s.step(2);
            if (c.map == 0) s.cmd({{"cmd", "key"}, {"key", "Jump"}, {"down", false}});
        }
        s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", false}});
        s.step(60);
        s.state();
        s.cmd({{"cmd", "prefs"}});
        auto a = s.run();
        ASSERT_GE(a.size(), 4u);
        const json& log = a.back().contains("lines") ? a.back() : a[a.size() - 2];
        int stageLoads = 0;
        for (const auto& line : log["lines"])
            if (line["text"] == "scene 'InGame' loaded") ++stageLoads;
        const json& st = a[a.size() - 4];
        const json& prefs = a[a.size() - 3];
        EXPECT_EQ(stageLoads >= 2, !c.lifeOver) << "map " << c.map << ": a death with lives left reloads the stage";
        EXPECT_EQ(st["game"]["lifeOverVisible"], c.lifeOver) << "map " << c.map;
        EXPECT_EQ(prefs["secure"]["inGame.tempLife"], c.livesAfter) << "map " << c.map;
        EXPECT_EQ(st["game"]["tempLife"], c.livesAfter) << "map " << c.map << ": the reloaded stage reads the stored count";
    }
}

TEST(FlowDrive, ChapterAgainAfterTheLastLifeRestartsTheChapterWithNineLives) {
    Script s;
    s.setInt("inGame.saveMapid", 1);
    s.setInt("inGame.tempLife", 0);
    enterInGame(s);
    s.step(400);
    s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", true}});
    s.step(440);  // into the first pit, the death, the life-over screen
    s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", false}});
    s.state();
    s.cmd({{"cmd", "click"}, {"object", "ChapterAgainButton"}});
    s.step(120);
    s.state();
    s.cmd({{"cmd", "prefs"}});
    auto a = s.run();
    std::size_t i = 7;
    EXPECT_TRUE(a[i]["game"]["lifeOverVisible"].get<bool>()) << a[i].dump();
    EXPECT_EQ(a[i]["game"]["tempLife"], -1);
    EXPECT_TRUE(a[i + 1].value("ok", false)) << a[i + 1].dump();
    const json& again = a[i + 3];
    EXPECT_EQ(again["scene"], "InGame");
    EXPECT_FALSE(again["game"]["lifeOverVisible"].get<bool>()) << "a fresh attempt of the stage";
    EXPECT_EQ(again["game"]["tempLife"], 9);
    EXPECT_EQ(again["game"]["currentStage"], 1);
    EXPECT_EQ(a[i + 4]["secure"]["inGame.tempLife"], 9);
    EXPECT_EQ(a[i + 4]["secure"]["inGame.saveMapid"], 1);
}

// The other way out of life over: a rewarded advert watched to its end stores 0
// spare lives, swaps the watch button for the way back, and that way reloads the
// same stage with 0 lives; closing the advert early earns nothing.
TEST(FlowDrive, AWatchedAdvertLetsTheChickenGoBackIntoTheStageWithNoSpareLives) {
    for (bool watchToTheEnd : {true, false}) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        Script s;
        s.setInt("inGame.saveMapid", 1);
        s.setInt("inGame.tempLife", 0);
        enterInGame(s);
        s.step(400);
        s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", true}});
        s.step(440);
        s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", false}});
        s.cmd({{"cmd", "click"}, {"object", "WatchAdButton"}});
        s.step(watchToTheEnd ? 330 : 120);  // the reward comes after 5 s on screen
        s.cmd({{"cmd", "click"}, {"object", "Advert Close"}});
        s.step(10);
        s.find("GoBackButton");
        s.find("WatchAdButton");
        s.cmd({{"cmd", "prefs"}});
        s.cmd({{"cmd", "click"}, {"object", "GoBackButton"}});
        s.step(10);
        s.state();
        auto a = s.run();
        std::size_t i = 11;  // the first find
        EXPECT_TRUE(a[i - 2].value("ok", false)) << "the advert could be closed: " << a[i - 2].dump();
        EXPECT_EQ(a[i]["active"].get<bool>(), watchToTheEnd) << a[i].dump();
        EXPECT_EQ(a[i + 1]["active"].get<bool>(), !watchToTheEnd) << a[i + 1].dump();
        EXPECT_EQ(a[i + 2]["secure"]["inGame.tempLife"], watchToTheEnd ? 0 : -1);
        EXPECT_EQ(a[i + 3].value("ok", false), watchToTheEnd) << "the way back exists only after the reward";
        if (watchToTheEnd) {
            const json& back = a[i + 5];
            EXPECT_EQ(back["scene"], "InGame");
            EXPECT_FALSE(back["game"]["lifeOverVisible"].get<bool>());
            EXPECT_EQ(back["game"]["tempLife"], 0);
            EXPECT_EQ(back["game"]["currentStage"], 1);
            EXPECT_EQ(back["player"]["playerState"], "NORMAL");
        }
    }
}

// Map 1 is cleared by its solution replay (fed to the frames the script steps,
// from the loading screen; its header stores the map id). The clear fades out
// and reloads the stage with the next map; nothing about the map is stored
// inside a chapter.
TEST(FlowDrive, ClearingAStageReloadsInGameWithTheNextMap) {
    Script s;
    s.step(2347);  // the recording's last frame, half a second into the clear
    s.state();
    s.step(760);
    s.state();
    s.cmd({{"cmd", "prefs"}});
    auto a = s.run(std::string("--replay ") + HENLOOP_SOURCE_DIR + "/tests/replays/map_01_clear.replay");
    const json& cleared = a[a.size() - 6];
    const json& next = a[a.size() - 4];
    const json& prefs = a[a.size() - 3];
    ASSERT_TRUE(cleared.contains("game")) << cleared.dump();
    EXPECT_TRUE(cleared["game"]["isCleared"].get<bool>()) << "the chicken should have reached the goal";
    EXPECT_EQ(cleared["timeScale"], 0.0);
    EXPECT_EQ(next["scene"], "InGame");
    EXPECT_EQ(next["statics"]["targetMapId"], 2);
    EXPECT_EQ(next["game"]["currentStage"], 2);
    EXPECT_FALSE(next["game"]["isCleared"].get<bool>());
    EXPECT_EQ(next["game"]["stageName"], "1-2");
    EXPECT_EQ(prefs["secure"]["inGame.saveMapid"], 1);
}

// Pictures of the loading screen with its map card and of the start screen,
// left in the build folder for a look and checked where they surely show
// something known.
TEST(FlowDrive, ScreenshotsOfTheLoadingAndStartScreens) {
    Script s;
    s.setInt("inGame.saveMapid", 4);
    s.setInt("inGame.tempLife", 9);
    enterInGame(s);
    s.step(70);
    const std::string loading = std::string(HENLOOP_BINARY_DIR) + "/flow_loading.png";
    const std::string startScreen = std::string(HENLOOP_BINARY_DIR) + "/flow_start_screen.png";
    s.cmd({{"cmd", "screenshot"}, {"path", loading}});
    s.step(130);
    s.state();
    s.cmd({{"cmd", "screenshot"}, {"path", startScreen}});
    auto a = s.run("--offscreen 960x540");
    EXPECT_TRUE(a[4].value("ok", false)) << a[4].dump();
    EXPECT_EQ(a[6]["scene"], "InGame");
    EXPECT_TRUE(a[6]["game"].value("startScreenVisible", false));
    EXPECT_TRUE(a[7].value("ok", false)) << a[7].dump();

    // Loading map 4: orange bands over a cream page, the forest's card with
    // its green, the yellow bar part of the way along its dark track.
    const PixelImage load = test::readPng(loading);
    ASSERT_FALSE(load.empty()) << loading;
    const auto at = [](const PixelImage& p, double x, double y) { return test::pixelAt(p, x, y); };
    EXPECT_TRUE(test::near(at(load, 0.5, 0.04), {247, 165, 49})) << test::rgb(at(load, 0.5, 0.04));
    EXPECT_TRUE(test::near(at(load, 0.1, 0.55), {255, 233, 204})) << test::rgb(at(load, 0.1, 0.55));
    const Rgba8 card = at(load, 0.31, 0.59);
    EXPECT_TRUE(card.g > card.r + 30 && card.g > card.b + 30) << "card " << test::rgb(card);
    EXPECT_TRUE(test::near(at(load, 0.21, 0.85), {255, 210, 63})) << test::rgb(at(load, 0.21, 0.85));
    EXPECT_TRUE(test::near(at(load, 0.79, 0.85), {59, 40, 29})) << test::rgb(at(load, 0.79, 0.85));

    // The start screen: the stage's name on its red ribbon over a dark backdrop.
    const PixelImage start = test::readPng(startScreen);
    ASSERT_FALSE(start.empty()) << startScreen;
    EXPECT_TRUE(test::near(at(start, 0.26, 0.2), {201, 74, 90})) << test::rgb(at(start, 0.26, 0.2));
    EXPECT_LT(test::brightness(at(start, 0.04, 0.56)), 70);
}

// A store written by the debug panel or by hand: the game warns once per key
// and plays on with the defaults.
TEST(FlowDrive, UnusableStoredValuesFallBackToTheirDefaults) {
    Script s;
    s.setInt("inGame.saveMapid", 42);
    s.setString("inGame.remainChicken", "0 x 2");
    enterInGame(s);
    s.step(1);
    s.find("MapName");
    s.step(200);
    s.state();
    auto a = s.run();
    std::size_t i = 3;
    EXPECT_EQ(textOf(a[i + 1]), "튜토리얼") << "an unknown map shows map 0's card";
    const json& st = a[i + 3];
    EXPECT_EQ(st["scene"], "InGame");
    EXPECT_EQ(st["game"]["currentStage"], 0);
    // The full party, less the white chicken that plays it (the goal takes it out to show the others).
    EXPECT_EQ(st["game"]["remainChickenIndex"], json({1, 2, 3, 4}));
    const json& log = a.back().contains("lines") ? a.back() : a[a.size() - 2];
    EXPECT_EQ(warningsAbout(log, "inGame.saveMapid"), 1);
    EXPECT_EQ(warningsAbout(log, "inGame.remainChicken"), 1);
}

}  // namespace
}  // namespace hl
