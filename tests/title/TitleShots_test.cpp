// Pictures of the title screen, saved into the build folder (titleshots/*.png)
// for people to look at: the night and day looks on a 16:9 screen and on a
// wide phone, the start-over question and the curtains closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "title/TitleScript.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

fs::path shotPath(const std::string& name) {
    fs::path dir = fs::path(HENLOOP_BINARY_DIR) / "titleshots";
    fs::create_directories(dir);
    return dir / (name + ".png");
}

// A PNG that was really written, with more in it than a blank frame.
void expectPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << path;
    EXPECT_GT(fs::file_size(path), 50000u) << path << " looks empty";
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
    expectPicture(picture);
    if (questionTaken >= 0) {
        EXPECT_TRUE(a[questionTaken].value("ok", false));
        expectPicture(question);
    }
    EXPECT_TRUE(a[curtainsTaken].value("ok", false));
    expectPicture(curtains);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleShots,
                         ::testing::Values(Shot{"night_1920x1080", "1920x1080", false},
                                           Shot{"night_2340x1080", "2340x1080", false},
                                           Shot{"day_1920x1080", "1920x1080", true},
                                           Shot{"day_2340x1080", "2340x1080", true}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::test
