// Pictures of the tutorial at its main moments, saved into the build folder
// (tutorialshots/*.png) for people to look at. Each picture is taken only
// once the game's own state says the moment is on screen, and is checked
// where it surely shows something known: the chicken where the game has it,
// the sky, the timer's plate, the banners.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "app/RunGame.h"
#include "support/PngPicture.h"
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

constexpr Rgba8 kTutorialSky{142, 211, 245};
constexpr Rgba8 kStageRibbon{201, 74, 90};
constexpr Rgba8 kClearBanner{123, 186, 62};

// A picture of the moment read back, with where the game has the chicken on
// it (its position is the middle of its body).
struct Picture {
    PixelImage image;
    double chickenX = -1.0, chickenY = -1.0;  // fractions of the picture; -1 with no chicken in play
};

Picture shoot(DrivenGame& game, const std::string& name) {
    const fs::path path = shotPath(name);
    std::error_code ec;
    fs::remove(path, ec);
    Picture p;
    if (!game.screenshot(path.string())) {
        ADD_FAILURE() << name << ": no screenshot";
        return p;
    }
    p.image = readPng(path.string());
    if (p.image.empty()) {
        ADD_FAILURE() << path << " is no picture";
        return p;
    }
    const json s = game.state();
    const json camera = game.send({{"cmd", "find"}, {"name", "Main Camera"}});
    if (s["player"].is_object() && camera.contains("x")) {
        const double perUnit =
            p.image.height / (2.0 * camera["components"]["Camera"]["orthographicSize"].get<double>());
        p.chickenX = 0.5 + (s["player"]["x"].get<double>() - camera["x"].get<double>()) * perUnit / p.image.width;
        p.chickenY = 0.5 - (s["player"]["y"].get<double>() - camera["y"].get<double>()) * perUnit / p.image.height;
    }
    return p;
}

// White feathers where the game has the chicken.
void expectChicken(const Picture& p) {
    ASSERT_GE(p.chickenX, 0.0) << "no chicken in play";
    EXPECT_GT(shareAround(p.image, p.chickenX, p.chickenY, 25, 25, whiteish), 0.3)
        << "no chicken drawn at " << p.chickenX << ", " << p.chickenY;
}

// The stage's overlay: the timer on its warm dark plate at the top left.
void expectTimerPlate(const Picture& p) {
    const Rgba8 plate = pixelAt(p.image, 0.031, 0.093);
    EXPECT_TRUE(plate.r >= plate.g && plate.g >= plate.b && plate.r > plate.b + 20 && brightness(plate) < 110)
        << "timer plate " << rgb(plate);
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
    const Picture start = shoot(game, "tutorial_1_start");
    ASSERT_FALSE(start.image.empty());
    // The stage's name on its red ribbon, the chicken under it, all over a dark backdrop.
    EXPECT_TRUE(near(pixelAt(start.image, 0.26, 0.213), kStageRibbon)) << rgb(pixelAt(start.image, 0.26, 0.213));
    EXPECT_GT(shareAround(start.image, 0.42, 0.6, 30, 30, whiteish), 0.4);
    EXPECT_LT(brightness(pixelAt(start.image, 0.05, 0.5)), 70);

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
    const Picture play = shoot(game, "tutorial_2_play");
    ASSERT_FALSE(play.image.empty());
    EXPECT_TRUE(near(pixelAt(play.image, 0.5, 0.28), kTutorialSky)) << rgb(pixelAt(play.image, 0.5, 0.28));
    expectTimerPlate(play);
    expectChicken(play);

    // A jump, near the top of its arc.
    const double groundY = s["player"]["y"].get<double>();
    game.tap("Jump");
    s = game.stepUntil([](const json& st) { return st["player"]["isGround"] == false && st["player"]["vy"].get<double>() <= 1.0; }, 120);
    ASSERT_TRUE(s.is_object()) << "the jump never slowed";
    EXPECT_EQ(s["player"]["isGround"], false);
    EXPECT_GT(s["player"]["y"].get<double>(), groundY + 1.0);  // higher than a step
    const Picture jump = shoot(game, "tutorial_3_jump");
    ASSERT_FALSE(jump.image.empty());
    expectChicken(jump);
    EXPECT_LT(jump.chickenY, play.chickenY - 0.05) << "drawn no higher than on the ground";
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
    const Picture death = shoot(game, "tutorial_4_death");
    ASSERT_FALSE(death.image.empty());
    // The stage darkens behind the dying chicken, which stays bright over it.
    const Rgba8 sky = pixelAt(death.image, 0.5, 0.28);
    EXPECT_LT(brightness(sky), brightness(kTutorialSky) * 6 / 10) << rgb(sky);
    expectChicken(death);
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
    const Picture clear = shoot(game, "tutorial_5_clear");
    ASSERT_FALSE(clear.image.empty());
    // The green banner across the upper middle, the sky still bright around it.
    for (double x : {0.26, 0.73})
        EXPECT_TRUE(near(pixelAt(clear.image, x, 0.3), kClearBanner)) << x << ": " << rgb(pixelAt(clear.image, x, 0.3));
    EXPECT_TRUE(near(pixelAt(clear.image, 0.5, 0.13), kTutorialSky)) << rgb(pixelAt(clear.image, 0.5, 0.13));
    expectChicken(clear);
}

}  // namespace
}  // namespace hl::test
