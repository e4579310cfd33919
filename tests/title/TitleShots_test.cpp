// Pictures of the title screen, saved into the build folder (titleshots/*.png)
// for people to look at: the night and day looks on a 16:9 screen and on a
// wide phone, the start-over question and the curtains closing. Each picture
// is checked where it surely shows something known.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CaseNames.h"
#include "support/PngPicture.h"
#include "title/TitleScript.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

namespace fs = std::filesystem;

fs::path shotPath(const std::string& name) {
    fs::path dir = fs::path(HENLOOP_BINARY_DIR) / "titleshots";
    fs::create_directories(dir);
    return dir / (name + ".png");
}

constexpr Rgba8 kNightSky{14, 22, 54};
constexpr Rgba8 kDaySky{116, 194, 238};
constexpr Rgba8 kPopupCream{255, 244, 220};
constexpr Rgba8 kCurtain{0, 0, 0, 255};

// The look itself: its sky high over the middle, the chicken's white feathers
// left of the centre, under the logo.
void expectTitle(const fs::path& path, bool day) {
    const PixelImage picture = readPng(path.string());
    ASSERT_FALSE(picture.empty()) << path;
    const Rgba8 sky = pixelAt(picture, 0.5, 0.04);
    EXPECT_TRUE(near(sky, day ? kDaySky : kNightSky)) << path << ": sky " << rgb(sky);
    EXPECT_GT(shareAround(picture, 0.45, 0.66, 40, 40, whiteish), 0.5) << path << ": no chicken";
}

// The start-over question: its cream card over the middle of the screen.
void expectQuestion(const fs::path& path) {
    const PixelImage picture = readPng(path.string());
    ASSERT_FALSE(picture.empty()) << path;
    EXPECT_GT(shareAround(picture, 0.5, 0.5, 20, 20, [](Rgba8 c) { return near(c, kPopupCream); }), 0.5)
        << path << ": " << rgb(pixelAt(picture, 0.5, 0.5));
}

// The curtains closing in from both sides: black at the edges, the title
// still showing in the middle.
void expectCurtains(const fs::path& path) {
    const PixelImage picture = readPng(path.string());
    ASSERT_FALSE(picture.empty()) << path;
    for (double x : {0.1, 0.9}) EXPECT_EQ(pixelAt(picture, x, 0.5), kCurtain) << path << " at " << x;
    EXPECT_NE(pixelAt(picture, 0.5, 0.5), kCurtain) << path << ": closed already";
}

struct Shot {
    const char* name;
    const char* size;
    bool returning;  // a player past the intro: day look, switch and start-over shown
};

class TitleShots : public ::testing::TestWithParam<Shot> {};

TEST_P(TitleShots, TitleLooks) {
    const Shot& shot = GetParam();
    Script s;
    if (shot.returning) {
        s.setBool("newbie", false);
        s.setInt("inGame.saveMapid", 4);
        s.reopenTitle();
    }
    s.step(150);  // the screen armed, the tweens under way
    const fs::path picture = shotPath(shot.name);
    fs::remove(picture);
    const int taken = s.cmd({{"cmd", "screenshot"}, {"path", picture.string()}});
    std::string question, curtains;
    int questionTaken = -1, curtainsTaken = -1;
    if (shot.returning) {
        s.click("New Game Button");
        s.step(2);
        question = shotPath(std::string(shot.name) + "_start_over").string();
        questionTaken = s.cmd({{"cmd", "screenshot"}, {"path", question}});
        s.click("New Game No");
        s.step(2);
    }
    s.click("Screen Button");
    s.step(60);
    curtains = shotPath(std::string(shot.name) + "_closing").string();
    curtainsTaken = s.cmd({{"cmd", "screenshot"}, {"path", curtains}});

    auto a = s.run(std::string("--offscreen ") + shot.size);
    EXPECT_TRUE(a[taken].value("ok", false)) << a[taken].dump();
    expectTitle(picture, shot.returning);
    if (questionTaken >= 0) {
        EXPECT_TRUE(a[questionTaken].value("ok", false));
        expectQuestion(question);
    }
    EXPECT_TRUE(a[curtainsTaken].value("ok", false));
    expectCurtains(curtains);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleShots,
                         ::testing::Values(Shot{"night_1920x1080", "1920x1080", false},
                                           Shot{"night_2340x1080", "2340x1080", false},
                                           Shot{"day_1920x1080", "1920x1080", true},
                                           Shot{"day_2340x1080", "2340x1080", true}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
