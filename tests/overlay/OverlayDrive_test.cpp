// The overlay in the real program: the timer text and the pause menu through the driver.
#include <gtest/gtest.h>

#include "../app/RunGame.h"

namespace hl {
namespace {

// Drives the program with scripted commands and reads its JSON replies. The checks index the
// replies by command position: 1 is the state in play, 6 the state after Escape, 7 the answer to
// the resume click and 9 the state after it. Adding or removing a command shifts these numbers.
TEST(OverlayDrive, TimerShowsAndEscapePausesTheStage) {
    test::TempDir data;
    auto r = test::runGame("--headless --drive --scene InGame --data-dir " + data.path.string(),
                           {R"({"cmd":"step","frames":400})", R"({"cmd":"state"})",
                            R"({"cmd":"key","key":"Escape","down":true})", R"({"cmd":"step","frames":2})",
                            R"({"cmd":"key","key":"Escape","down":false})", R"({"cmd":"step","frames":30})",
                            R"({"cmd":"state"})", R"({"cmd":"click","object":"ResumeButton"})",
                            R"({"cmd":"step","frames":30})", R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    auto j = r.json();
    ASSERT_GE(j.size(), 11u);
    const auto& playing = j[1];
    ASSERT_TRUE(playing.contains("overlay")) << playing.dump();
    EXPECT_EQ(playing["timeScale"], 1.0);
    const std::string timer = playing["overlay"]["timerText"];
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the digits open.
    EXPECT_EQ(timer.rfind("TIME\n", 0), 0u) << timer;
    const auto& paused = j[6];
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(paused["overlay"]["pauseMenu"]["shown"].get<bool>());
    EXPECT_FALSE(paused["overlay"]["quitPopupOpen"].get<bool>());
    EXPECT_TRUE(j[7]["ok"].get<bool>()) << j[7].dump();
    EXPECT_EQ(j[9]["timeScale"], 1.0);
    EXPECT_FALSE(j[9]["overlay"]["pauseMenu"]["shown"].get<bool>());
}

}  // namespace
}  // namespace hl
