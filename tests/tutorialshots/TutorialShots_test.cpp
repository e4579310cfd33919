// Pictures of the tutorial at its main moments, saved into the build folder
// (tutorialshots/*.png) for people to look at. Each picture is taken only
// once the game's own state says the moment is on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunGame.h"
#include "tutorialshots/DrivenGame.h"

namespace hl::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// x positions (world units) where the chicken jumps on its way right: the two steps, the pit, the last step.
const std::deque<double> kJumps = {14.6, 18.6, 38.4, 69.0};

fs::path shotPath(const std::string& name) {
    fs::path dir = fs::path(HENLOOP_BINARY_DIR) / "tutorialshots";
    fs::create_directories(dir);
    return dir / (name + ".png");
}

// A PNG that was really written: the signature and more than a blank frame's bytes.
void expectPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << path;
    EXPECT_GT(fs::file_size(path), 20000u) << path << " looks empty";
}

void shoot(DrivenGame& game, const std::string& name) {
    fs::path path = shotPath(name);
    std::error_code ec;
    fs::remove(path, ec);
    ASSERT_TRUE(game.screenshot(path.string())) << name;
    expectPicture(path);
}

bool inPlay(const json& s) { return s["game"].is_object() && s["game"]["isGameStart"] == true && s["player"].is_object(); }

class TutorialShots : public ::testing::Test {
protected:
    TempDir data;

    std::vector<std::string> args(const std::string& extra = "") {
        std::vector<std::string> a = {"--headless", "--drive", "--scene", "InGame", "--data-dir", data.path.string(),
                                      "--offscreen", "1920x1080"};
        if (!extra.empty()) {
            a.push_back("--replay");
            a.push_back(extra);
        }
        return a;
    }

    // Holds Right, jumping from the ground at each x in jumps, until done says so.
    static json runRight(DrivenGame& game, std::deque<double> jumps, const std::function<bool(const json&)>& done,
                         int limit = 3000) {
        game.key("Right", true);
        json found = nullptr;
        for (int i = 0; i < limit && found.is_null(); ++i) {
            game.step();
            json s = game.state();
            if (s.is_discarded() || s.is_null()) break;
            const json& p = s["player"];
            if (p.is_object() && !jumps.empty() && p["x"].get<double>() >= jumps.front() && p["isGround"] == true) {
                game.tap("Jump");
                jumps.pop_front();
                continue;
            }
            if (done(s)) found = s;
        }
        game.key("Right", false);
        return found;
    }
};

TEST_F(TutorialShots, StartScreenThenPlayThenAJump) {
    DrivenGame game(args());
    ASSERT_TRUE(game.running());

    // The start screen: the stage name over the chicken and its lives, the stage not yet running.
    json s = game.stepUntil([](const json& st) { return st["game"].is_object() && st["game"]["startScreenVisible"] == true; }, 600);
    ASSERT_TRUE(s.is_object()) << "the start screen never showed";
    game.step(60);  // past its fade-in
    s = game.state();
    ASSERT_EQ(s["game"]["startScreenVisible"], true);
    EXPECT_EQ(s["game"]["isGameStart"], false);
    EXPECT_EQ(s["game"]["currentStage"], 0);
    shoot(game, "tutorial_1_start");

    // Play: the chicken standing on the farm, the on-screen buttons showing.
    s = game.stepUntil(inPlay, 1200);
    ASSERT_TRUE(s.is_object()) << "play never began";
    game.step(30);
    s = game.state();
    EXPECT_EQ(s["game"]["startScreenVisible"], false);
    EXPECT_EQ(s["player"]["playerState"], "NORMAL");
    EXPECT_EQ(s["player"]["isGround"], true);
    for (const char* button : {"LeftBtn", "RightBtn", "JumpBtn"})
        EXPECT_EQ(game.send({{"cmd", "find"}, {"name", button}})["active"], true) << button;
    shoot(game, "tutorial_2_play");

    // A jump, near the top of its arc.
    const double groundY = s["player"]["y"].get<double>();
    game.tap("Jump");
    s = game.stepUntil([](const json& st) { return st["player"]["isGround"] == false && st["player"]["vy"].get<double>() <= 1.0; }, 120);
    ASSERT_TRUE(s.is_object()) << "the jump never slowed";
    EXPECT_EQ(s["player"]["isGround"], false);
    EXPECT_GT(s["player"]["y"].get<double>(), groundY + 1.0);  // higher than a step
    shoot(game, "tutorial_3_jump");
}

TEST_F(TutorialShots, FallingIntoThePitShowsTheDeathScreen) {
    DrivenGame game(args());
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(game.stepUntil(inPlay, 1200).is_object());

    // Over the two steps, past the save point, and straight on into the pit.
    json s = runRight(game, {kJumps[0], kJumps[1]},
                      [](const json& st) { return st["player"].is_object() && st["player"]["playerState"] == "DEAD"; });
    ASSERT_TRUE(s.is_object()) << "the chicken never died";
    const double deathX = s["player"]["x"].get<double>();
    EXPECT_GE(deathX, 40.0);
    EXPECT_LE(deathX, 43.0);
    game.step(20);  // the screen darkening
    s = game.state();
    ASSERT_TRUE(s["player"].is_object());
    EXPECT_EQ(s["player"]["playerState"], "DEAD");
    EXPECT_EQ(s["statics"]["isSavePointChecked"], true);
    shoot(game, "tutorial_4_death");
}

TEST_F(TutorialShots, TheClearBannerAtTheGoal) {
    DrivenGame game(args(std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/tutorial_clear.replay"));
    ASSERT_TRUE(game.running());
    json s = game.stepUntil([](const json& st) { return st["game"].is_object() && st["game"]["isCleared"] == true; }, 1700);
    ASSERT_TRUE(s.is_object()) << "the replay never reached the goal";
    // The banner drops in from above the screen after a second; wait until it rests.
    auto bannerY = [&game] {
        json ui = game.send({{"cmd", "find"}, {"name", "GameClearUI"}});
        return ui["components"]["RectTransform"]["anchoredPosition"][1].get<double>();
    };
    for (int i = 0; i < 300 && bannerY() > -399.0; ++i) game.step();
    EXPECT_LE(bannerY(), -399.0) << "the clear banner never came down";
    s = game.state();
    ASSERT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["game"]["isCleared"], true);
    EXPECT_EQ(game.send({{"cmd", "find"}, {"name", "GameClearUI"}})["active"], true);
    EXPECT_GT(s["player"]["x"].get<double>(), 80.0);
    shoot(game, "tutorial_5_clear");
}

}  // namespace
}  // namespace hl::test
