// Chicken select played with the keyboard through the program: going on
// after the talk, choosing along the row, the card and its back, the start.
#include <gtest/gtest.h>

#include <string>

#include "title/TitleScript.h"

namespace hl {
namespace {

using nlohmann::json;
using test::Script;

constexpr int kTalkFrames = 150;    // the talk: 1 s, the bubbles, 1 s, and a little
constexpr int kPromptFrames = 300;  // the prompt's 3 s wait and its fades
constexpr int kPanelFrames = 70;    // the card's 1 s slide

void press(Script& s, const std::string& key) {
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", true}});
    s.step(1);
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", false}});
    s.step(2);
}

const json& group(const json& found) { return found["components"]["FocusGroup"]; }

TEST(ChickenSelectKeys, EnterGoesOnArrowsChooseEscapeClosesTheCardAndEnterStarts) {
    Script s;
    s.cmd({{"cmd", "load"}, {"scene", "ChickenSelectScene"}});
    s.step(10);
    press(s, "Enter");  // during the talk: too early, as a tap would be
    const int early = s.state();
    s.step(kTalkFrames);
    const int talked = s.state();
    press(s, "Enter");
    const int goneOn = s.state();
    s.step(kPromptFrames);
    press(s, "Right");  // Enter was used already: the frame is up and moves at once
    press(s, "Right");
    const int row = s.find("SelectImgs");
    press(s, "Enter");
    s.step(kPanelFrames);
    const int card = s.state();
    const int cardFocus = s.find("AbilityPanel");
    press(s, "Escape");  // the card's back; no quit popup over it
    s.step(kPanelFrames);
    const int closed = s.state();
    const int popup = s.find("ShutDownPopup");
    const int rowAgain = s.find("SelectImgs");
    press(s, "Jump");
    s.step(kPanelFrames);
    press(s, "Jump");  // the card's start
    s.step(5);
    const int started = s.state();
    const int stored = s.prefs();

    auto a = s.run();
    EXPECT_FALSE(a[early]["chickenSelect"]["canSkipTalk"]);
    EXPECT_TRUE(a[talked]["chickenSelect"]["canSkipTalk"]) << "the early Enter did not go on";
    EXPECT_FALSE(a[goneOn]["chickenSelect"]["canSkipTalk"]) << "Enter went on";
    EXPECT_EQ(group(a[row])["focusedName"], "SelectBtn2");
    EXPECT_TRUE(group(a[row])["frameShown"]);
    EXPECT_TRUE(a[card]["chickenSelect"]["isPanelShow"]);
    EXPECT_EQ(a[card]["chickenSelect"]["curAbility"], 2);
    EXPECT_EQ(group(a[cardFocus])["focusedName"], "StartButton");
    EXPECT_FALSE(a[closed]["chickenSelect"]["isPanelShow"]);
    EXPECT_FALSE(a[popup]["components"]["ShutDownPopup"]["popupIsOpen"]);
    EXPECT_EQ(group(a[rowAgain])["focusedName"], "SelectBtn2") << "the row keeps its place";
    EXPECT_NE(a[started]["scene"], "ChickenSelectScene");
    EXPECT_EQ(a[stored]["secure"]["inGame.saveCurrentChickenIndex"], 2) << "the third chicken of the party";
}

}  // namespace
}  // namespace hl
