// The title and its two questions played with the keyboard through the
// program: the focus frame, the start, the start-over question that holds
// the keys from the title behind it, and the quit popup of the back key.
#include <gtest/gtest.h>

#include <string>

#include "title/TitleScript.h"

namespace hl {
namespace {

using nlohmann::json;
using test::Script;

constexpr int kArmFrames = 130;  // a little past the 2 s before the screen takes taps

void press(Script& s, const std::string& key) {
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", true}});
    s.step(1);
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", false}});
    s.step(2);
}

const json& group(const json& found) { return found["components"]["FocusGroup"]; }

// A returning player: the start-over button is shown.
void returningPlayer(Script& s) {
    s.setBool("newbie", false);
    s.setInt("inGame.saveMapid", 2);
    s.reopenTitle();
    s.step(kArmFrames);
}

TEST(TitleKeys, ArrowsFrameTheStartAndTheCornerButtonsAndEnterPressesThem) {
    Script s;
    returningPlayer(s);
    const int untouched = s.find("Canvas");
    press(s, "Down");
    const int shown = s.find("Canvas");
    press(s, "Right");
    const int right = s.find("Canvas");
    press(s, "Left");
    const int left = s.find("Canvas");
    press(s, "Down");
    press(s, "Enter");
    s.step(1);
    const int started = s.state();

    auto a = s.run();
    EXPECT_FALSE(group(a[untouched])["frameShown"]) << "no frame until a menu key is used";
    EXPECT_EQ(group(a[shown])["focusedName"], "Screen Button");
    EXPECT_TRUE(group(a[shown])["frameShown"]) << "the first arrow only shows the focus";
    EXPECT_EQ(group(a[right])["focusedName"], "Theme Change Button") << "the top right corner";
    EXPECT_EQ(group(a[left])["focusedName"], "New Game Button") << "across the top";
    EXPECT_TRUE(a[started]["title"]["isStarting"]) << "back on the start, Enter starts";
}

TEST(TitleKeys, TheStartOverQuestionTakesTheKeysWhileItIsOpen) {
    Script s;
    returningPlayer(s);
    s.click("New Game Button");
    s.step(2);
    const int asked = s.find("New Game Panel");
    press(s, "Jump");  // Space on the question presses its focused No, not the title's start
    const int answered = s.state();
    const int closed = s.find("New Game Panel");
    s.click("New Game Button");
    s.step(2);
    press(s, "Escape");  // the back key is the question's No, and opens no quit popup
    const int backed = s.find("New Game Panel");
    const int popup = s.find("ShutDownPopup");
    const int stored = s.prefs();

    auto a = s.run();
    EXPECT_EQ(group(a[asked])["focusedName"], "New Game No");
    EXPECT_FALSE(a[answered]["title"]["isStarting"]);
    EXPECT_FALSE(a[closed]["activeSelf"]);
    EXPECT_FALSE(a[backed]["activeSelf"]);
    EXPECT_FALSE(a[popup]["components"]["ShutDownPopup"]["popupIsOpen"]);
    EXPECT_EQ(a[stored]["secure"]["inGame.saveMapid"], 2) << "No keeps the saved run";
}

TEST(TitleKeys, TheBackKeyOpensTheQuitPopupAndGoesBackOutOfIt) {
    Script s;
    s.step(kArmFrames);
    press(s, "Escape");
    const int open = s.find("ShutDownPopup");
    const int focus = s.find("Popup");
    press(s, "Jump");  // the title behind does not start
    const int behind = s.state();
    const int closedBySpace = s.find("ShutDownPopup");
    press(s, "Escape");
    press(s, "Back");  // the gamepad's east button goes back as Escape does
    const int closedByBack = s.find("ShutDownPopup");

    auto a = s.run();
    EXPECT_TRUE(a[open]["components"]["ShutDownPopup"]["popupIsOpen"]);
    EXPECT_EQ(group(a[focus])["focusedName"], "NoButton");
    EXPECT_FALSE(a[behind]["title"]["isStarting"]);
    EXPECT_FALSE(a[closedBySpace]["components"]["ShutDownPopup"]["popupIsOpen"]);
    EXPECT_FALSE(a[closedByBack]["components"]["ShutDownPopup"]["popupIsOpen"]);
}

}  // namespace
}  // namespace hl
