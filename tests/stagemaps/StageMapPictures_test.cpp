// The start of one stage per chapter, as the game shows it once the start
// screen has gone: pictures left in <build>/screenshots/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/RunGame.h"
#include "flow/CheckpointComponents.h"
#include "frontend/Ending_TempleDoor.h"
#include "level/LevelFixture.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/view/Camera.h"
#include "platform/view/RenderSystem.h"
#include "support/CaseNames.h"
#include "support/PngPicture.h"
#include "view/ViewFixture.h"

namespace hl {
namespace {

using nlohmann::json;
using test::NameOf;
using test::PrintTo;  // table cases print as their name

struct Picture {
    const char* name;  // the chapter's theme
    int map;
    Rgba8 sky;  // the backdrop high over the middle of the screen
};

class StageMapPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(StageMapPictures, TheStageStartsInItsThemeBehindTheChicken) {
    const Picture p = GetParam();
    const auto dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / fmt::format("stage_map_{:02d}_{}.png", p.map, p.name)).string();
    std::filesystem::remove(shot);
    const std::vector<std::string> script = {
        json{{"cmd", "set_pref"}, {"key", "inGame.saveMapid"}, {"int", p.map}}.dump(),
        json{{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}}.dump(),
        // Two seconds of loading screen, then the start screen until play begins.
        json{{"cmd", "step"}, {"frames", 520}}.dump(),
        json{{"cmd", "state"}}.dump(),
        json{{"cmd", "screenshot"}, {"path", shot}}.dump(),
        json{{"cmd", "find"}, {"name", "Main Camera"}}.dump(),
        json{{"cmd", "quit"}}.dump(),
    };
    test::TempDir data;
    const auto r = test::runGame(
        "--headless --drive --scene InGame --offscreen 1920x1080 --data-dir " + data.path.string(), script);
    EXPECT_EQ(r.exitCode, 0);
    const auto a = r.json();
    ASSERT_GE(a.size(), 6u);
    const json& state = a[3];
    EXPECT_EQ(state["scene"], "InGame");
    EXPECT_EQ(state["game"]["currentStage"], p.map);
    EXPECT_TRUE(state["game"].value("isGameStart", false)) << state.dump();
    EXPECT_FALSE(state["game"].value("startScreenVisible", true));
    EXPECT_TRUE(a[4].value("ok", false)) << a[4].dump();

    // What the player sees: the chapter's sky, the timer on its warm dark
    // plate at the top left, the pause button's light disc at the top right,
    // and the chicken's white feathers where the game has it (its position is
    // the middle of its body).
    const PixelImage picture = test::readPng(shot);
    ASSERT_FALSE(picture.empty()) << shot;
    EXPECT_GT(test::shareAround(picture, 0.5, 0.28, 8, 8, [&](Rgba8 c) { return test::near(c, p.sky); }), 0.5)
        << "sky " << test::rgb(test::pixelAt(picture, 0.5, 0.28));
    const Rgba8 plate = test::pixelAt(picture, 0.031, 0.093);
    EXPECT_TRUE(plate.r >= plate.g && plate.g >= plate.b && plate.r > plate.b + 20 && test::brightness(plate) < 110)
        << "timer plate " << test::rgb(plate);
    const Rgba8 pause = test::pixelAt(picture, 0.953, 0.083);
    EXPECT_TRUE(pause.r > 240 && pause.g > 235 && pause.b > 220) << "pause button " << test::rgb(pause);
    const json& camera = a[5];
    const double perUnit = picture.height / (2.0 * camera["components"]["Camera"]["orthographicSize"].get<double>());
    const double chickenX = 0.5 + (state["player"]["x"].get<double>() - camera["x"].get<double>()) * perUnit / picture.width;
    const double chickenY = 0.5 - (state["player"]["y"].get<double>() - camera["y"].get<double>()) * perUnit / picture.height;
    EXPECT_GT(test::shareAround(picture, chickenX, chickenY, 25, 25, test::whiteish), 0.3)
        << "no chicken at " << chickenX << ", " << chickenY;
}

INSTANTIATE_TEST_SUITE_P(OnePerChapter, StageMapPictures,
                         ::testing::Values(Picture{"farm", 1, {179, 224, 248}}, Picture{"forest", 4, {205, 239, 224}},
                                           Picture{"mountain", 7, {196, 226, 253}}, Picture{"cave", 10, {39, 33, 54}},
                                           Picture{"temple", 13, {255, 223, 196}}),
                         NameOf{});

// A stage drawn in the test's own engine, the camera as the stage's camera
// frames it (ten units high, resting on the bottom of the map); the mean
// brightness of the picture.
double drawStage(int map, float cameraX, const std::string& picture) {
    auto out = std::make_unique<OffscreenRenderer>(PixelSize{960, 540});
    if (!out->valid()) return -1.0;
    test::LevelEngine v(test::realAssets());
    registerCheckpointComponents(v.engine->registry());
    v.engine->registry().add<Ending_TempleDoor>("Ending_TempleDoor");
    RenderSystem view(*out);
    v.engine->addSystem(&view);
    GameObject* cam = v.engine->scene().createObject("Main Camera");
    cam->setPosition({cameraX, 5.0f});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Color{0.56f, 0.83f, 0.96f, 1.0f};  // the stage scene's, to show where nothing is drawn
    v.place(fmt::format("maps/map_{:02d}.tmj", map));
    v.frame();
    out->saveScreenshot(test::screenshotPath(picture));
    PixelImage shot;
    double sum = 0.0;
    if (out->capture(shot))
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const Rgba8 c = shot.at(x, y);
                sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            }
    v.engine->removeSystem(&view);
    return shot.empty() ? -1.0 : sum / (static_cast<double>(shot.width) * shot.height);
}

// The cave is dark and the temple bright; the ending stage's far end is its door.
TEST(StageMapLight, TheCaveIsDarkTheTempleBright) {
    const double farm = drawStage(1, 9.0f, "stage_map_01_in_engine.png");
    const double cave = drawStage(10, 9.0f, "stage_map_10_in_engine.png");
    const double temple = drawStage(13, 9.0f, "stage_map_13_in_engine.png");
    drawStage(13, 55.0f, "stage_map_13_temple_door.png");
    ASSERT_GT(cave, 0.0) << "farm " << farm << " cave " << cave << " temple " << temple;
    EXPECT_LT(cave, 90.0);
    EXPECT_LT(cave, farm * 0.6);
    EXPECT_GT(temple, 170.0);
}

}  // namespace
}  // namespace hl
