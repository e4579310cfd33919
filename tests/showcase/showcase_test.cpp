// The engine showcase played through the headless driver at the two screen
// shapes the game ships for: the 16:9 reference and a 19.5:9 phone. Each run
// checks that the parts work together and leaves screenshots in the build
// folder (showcase/) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunGame.h"
#include "support/CaseNames.h"
#include "support/PngPicture.h"

namespace hl::test {
namespace {

using nlohmann::json;
using hl::test::PrintTo;  // table cases print as their name

// A phone's 30 frames a second: drawing every frame offscreen is the slow
// part of the run, and the physics steps the same fixed 0.02 s either way.
constexpr int kFps = 30;
std::string step(int frames) { return R"({"cmd":"step","frames":)" + std::to_string(frames) + "}"; }
std::string click(const std::string& object) { return R"({"cmd":"click","object":")" + object + "\"}"; }
std::string find(const std::string& object) { return R"({"cmd":"find","name":")" + object + "\"}"; }
const std::string kState = R"({"cmd":"state"})";

bool heard(const json& showcase, const std::string& clip, const std::string& kind) {
    for (const auto& e : showcase["sounds"])
        if (e["clip"] == clip && e["kind"] == kind) return true;
    return false;
}

int countOf(const json& showcase, const std::string& clip, const std::string& kind) {
    int n = 0;
    for (const auto& e : showcase["sounds"])
        if (e["clip"] == clip && e["kind"] == kind) ++n;
    return n;
}

std::string animatorState(const json& showcase, const std::string& object) {
    for (const auto& a : showcase["animators"])
        if (a["object"] == object) return a["state"];
    return "";
}

bool restsOnSomething(const json& body) {
    const float speed = std::hypot(body["vx"].get<float>(), body["vy"].get<float>());
    return speed < 0.2f && body["touching"].get<bool>() && body["y"].get<float>() > 3.2f &&
           body["y"].get<float>() < 8.0f;
}

struct Screen {
    const char* name;  // the --offscreen size
    int width, height;
};

class Showcase : public ::testing::TestWithParam<Screen> {};

TEST_P(Showcase, PartsWorkTogetherAndShotsAreSaved) {
    const Screen screen = GetParam();
    const std::string size = screen.name;
    const std::filesystem::path shots = std::filesystem::path(HENLOOP_BINARY_DIR) / "showcase";
    std::filesystem::create_directories(shots);
    const std::string calm = (shots / ("showcase_" + size + ".png")).string();
    const std::string glitched = (shots / ("showcase_" + size + "_glitch.png")).string();
    std::filesystem::remove(calm);
    std::filesystem::remove(glitched);

    TempDir data;
    const std::vector<std::string> in = {
        step(1), kState,                           // 0, 1: first frame
        find("Chicken"),                           // 2
        step(kFps * 5 / 2 - 1), kState,            // 3, 4: 2.5 s in
        find("Chicken"),                           // 5
        step(kFps * 7 / 2), kState,                // 6, 7: 6 s in, the first drop has settled
        R"({"cmd":"screenshot","path":")" + calm + "\"}",  // 8
        click("Glitch Button"), step(3), kState,   // 9, 10, 11
        find("Glitch"),                            // 12
        R"({"cmd":"screenshot","path":")" + glitched + "\"}",  // 13
        click("Glitch Button"), step(1), kState,   // 14, 15, 16
        click("Drop Button"), step(kFps * 5 / 2), kState,  // 17, 18, 19
        R"({"cmd":"quit"})",
    };
    const RunResult r =
        runGame("--headless --drive --scene Showcase --frame-step " + std::to_string(1.0 / kFps) + " --offscreen " +
                    size + " --data-dir " + data.path.string(),
                in);
    ASSERT_EQ(r.exitCode, 0);
    const auto a = r.json();
    ASSERT_EQ(a.size(), in.size()) << "the program stopped early";
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i].value("ok", true), false) << i << ": " << r.lines[i];

    const json first = a[1]["showcase"];
    ASSERT_FALSE(first.empty()) << "no showcase state: " << r.lines[1];
    EXPECT_EQ(a[1]["scene"], "Showcase");
    EXPECT_FALSE(first["glitchOn"].get<bool>());
    EXPECT_TRUE(heard(first, "bgm_farm", "Started")) << first["sounds"].dump();
    EXPECT_TRUE(first["sources"]["Music"]["playing"].get<bool>());
    EXPECT_FALSE(heard(first, "button", "Started"));

    // The chicken walks through its Animator, the effects run.
    const json walk = a[4]["showcase"];
    EXPECT_EQ(animatorState(walk, "Sprite"), "Player_Walk") << walk["animators"].dump();
    EXPECT_TRUE(walk["patrol"]["walking"].get<bool>());
    EXPECT_GT(a[5]["x"].get<float>(), a[2]["x"].get<float>() + 3.0f) << "the chicken did not walk";
    EXPECT_GT(walk["particles"]["Feathers"]["alive"].get<int>(), 0);
    EXPECT_GT(walk["particles"]["Kite"]["alive"].get<int>(), 5);
    EXPECT_GT(walk["trails"]["Kite"].get<int>(), 3);
    // The five chickens in the corner idle on their own sheets.
    int idling = 0;
    for (const auto& an : walk["animators"])
        if (an["state"] == "Player_Idle" && an["object"].get<std::string>().starts_with("Chicken ")) ++idling;
    EXPECT_EQ(idling, 5) << walk["animators"].dump();

    // Every crate and ball fell from where it was put and lies still on the
    // farm's ground (top at 3), on its floating platform (top at 6) or on
    // something resting there: none went through.
    const json placed = first["bodies"];
    const json rest = a[7]["showcase"]["bodies"];
    ASSERT_EQ(rest.size(), 6u) << rest.dump();
    ASSERT_EQ(placed.size(), 6u);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const json& b = rest[i];
        EXPECT_TRUE(restsOnSomething(b)) << b.dump();
        EXPECT_LT(b["y"].get<float>(), placed[i]["y"].get<float>() - 1.0f) << "did not fall: " << b.dump();
    }

    // The glitch button turns the screen glitch on with a click sound, and off again.
    const json on = a[11]["showcase"];
    EXPECT_TRUE(on["glitchOn"].get<bool>());
    EXPECT_GT(on["glitch"]["intensity"].get<float>(), 0.0f);
    EXPECT_GT(on["glitch"]["colorIntensity"].get<float>(), 0.0f);
    EXPECT_GT(a[12]["components"]["ScreenGlitch"]["intensity"].get<float>(), 0.0f) << r.lines[12];
    EXPECT_EQ(countOf(on, "button", "Started"), 1) << on["sounds"].dump();
    const json off = a[16]["showcase"];
    EXPECT_FALSE(off["glitchOn"].get<bool>());
    EXPECT_EQ(off["glitch"]["intensity"].get<float>(), 0.0f);
    EXPECT_EQ(off["glitch"]["flipIntensity"].get<float>(), 0.0f);
    EXPECT_EQ(off["glitch"]["colorIntensity"].get<float>(), 0.0f);
    EXPECT_GE(countOf(off, "button", "Started"), 2);

    // The drop button drops one more prop from the sky, with its click.
    const json dropped = a[19]["showcase"];
    EXPECT_EQ(dropped["drops"], 1);
    ASSERT_EQ(dropped["bodies"].size(), 7u) << dropped["bodies"].dump();
    EXPECT_TRUE(restsOnSomething(dropped["bodies"][6])) << dropped["bodies"][6].dump();
    EXPECT_GE(countOf(dropped, "button", "Started"), 3);

    // Both shots fill the screen asked for; the glitch tints its split copies,
    // so it shows colours the calm farm has hardly anywhere.
    const PixelImage calmShot = readPng(calm), glitchedShot = readPng(glitched);
    ASSERT_EQ(calmShot.width, screen.width) << calm;
    ASSERT_EQ(calmShot.height, screen.height) << calm;
    ASSERT_EQ(glitchedShot.width, screen.width) << glitched;
    ASSERT_EQ(glitchedShot.height, screen.height) << glitched;
    auto fringes = [](const PixelImage& shot) {
        int n = 0;
        for (int y = 0; y < shot.height; y += 3)
            for (int x = 0; x < shot.width; x += 3) {
                const Rgba8 c = shot.at(x, y);
                n += (c.r > 200 && c.b > 200 && c.g < 120) || (c.g > 200 && c.b > 200 && c.r < 80);  // magenta, cyan
            }
        return n;
    };
    EXPECT_GT(fringes(glitchedShot), 4 * fringes(calmShot) + 50);
}

INSTANTIATE_TEST_SUITE_P(Screens, Showcase,
                         ::testing::Values(Screen{"1920x1080", 1920, 1080}, Screen{"2340x1080", 2340, 1080}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
