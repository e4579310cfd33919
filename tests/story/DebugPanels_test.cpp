// The developers' panel through the program: only a --dev start reaches it;
// its rows write their values and print the store; the chicken row marks and
// stores its choice; the offset reset puts a scrolled picture back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/CaseNames.h"
#include "title/TitleScript.h"

namespace hl {
namespace {

using nlohmann::json;
using test::Script;

// An answer without an "active" field counts as switched off; value() throws if the answer is not
// a JSON object.
bool active(const json& found) { return found.value("active", false); }

// A script is written first and played by run(), so find(), state() and prefs() return indexes
// into the answers, and nothing can be checked before run() has returned.
TEST(DebugPanels, OnlyADevelopmentStartShowsTheButtonAndOpensThePanel) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "normal start");
        Script s;
        s.step(2);
        const int button = s.find("Dev Button");
        s.click("Dev Button");
        s.step(2);
        const int afterClick = s.state();
        // The command goes round the button, so the normal start is also tested against a direct
        // load of the scene, not just against a click that leads nowhere.
        s.cmd({{"cmd", "load"}, {"scene", "DebugPanel"}});
        s.step(2);
        const int opened = s.state();
        auto a = s.run(dev ? "--dev" : "");
        EXPECT_EQ(active(a[button]), dev);
        EXPECT_EQ(a[afterClick]["scene"], dev ? "DebugPanel" : "Title");
        EXPECT_EQ(a[opened]["scene"], dev ? "DebugPanel" : "Title") << "a normal start is sent back to the title";
    }
}

TEST(DebugPanels, RowsWriteTheirValuesAndPrintTheStore) {
    Script s;
    s.cmd({{"cmd", "load"}, {"scene", "DebugPanel"}});
    s.step(2);
    s.click("Set Keys 0");  // the new-game values
    const int fresh = s.prefs();
    s.click("Set Keys 2");  // the pink chicken before the temple
    const int pink = s.prefs();
    s.click("Show Keys");
    s.step(1);
    // Reading from index 0 takes in the lines of both Set Keys clicks as well as the Show Keys
    // dump, which the two counts below rely on.
    const int log = s.cmd({{"cmd", "log"}, {"since", 0}});
    auto a = s.run("--dev");

    // The defaults are the new game's reset, without "select.selecting".
    EXPECT_EQ(a[fresh]["secure"], json({{"inGame.tempLife", 9},
                                        {"inGame.remainChicken", "0 1 2 3 4"},
                                        {"inGame.saveMapid", 0},
                                        {"newbie", true},
                                        {"inGame.saveCurrentChickenIndex", -1},
                                        {"inGame.ending", false},
                                        {"inGame.bakSukEndingCount", 0},
                                        {"inGame.otherEndingCount", 0}}));
    EXPECT_EQ(a[pink]["secure"]["inGame.saveMapid"], 13);
    EXPECT_EQ(a[pink]["secure"]["inGame.remainChicken"], "3");
    EXPECT_EQ(a[pink]["secure"]["inGame.saveCurrentChickenIndex"], 3);
    // Each comparison adds 0 or 1. The dump is a single log entry with line breaks inside it, so
    // its whole text has to match, down to "False" for newbie; it shows chicken 3 and map 13
    // because Show Keys is clicked after the second preset.
    int done = 0, dump = 0;
    for (const json& l : a[log]["lines"]) {
        done += l["text"] == "완료";
        dump += l["text"] == "inGame.tempLife : 9 \ninGame.remainChicken : 3 \ninGame.saveMapid : 13 \nnewbie : False \n"
                             "inGame.saveCurrentChickenIndex : 3";
    }
    // One for each Set Keys click; Show Keys must not add a third.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(dump, 1);
}

TEST(DebugPanels, ChickenButtonsMarkAndStoreTheStartChicken) {
    Script s;
    // Stored before the scene loads, so the panel already meets the odd value when it opens.
    s.setInt("debug.startChicken", 7);  // no such button: none is marked
    s.cmd({{"cmd", "load"}, {"scene", "DebugPanel"}});
    s.step(2);
    const int none = s.find("Chickens");
    s.click("Chicken 3");
    const int marked = s.find("Chickens");
    const int button = s.find("Chicken 3");
    const int other = s.find("Chicken 0");
    const int stored = s.prefs();
    auto a = s.run("--dev");
    EXPECT_EQ(a[none]["components"]["PlayerSelectDebug"]["highlighted"], -1);
    EXPECT_EQ(a[marked]["components"]["PlayerSelectDebug"]["highlighted"], 3);
    // Colours are RGBA: the marked button turns red, while an unmarked one stays white.
    EXPECT_EQ(a[button]["components"]["Image"]["color"], json({1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(a[other]["components"]["Image"]["color"], json({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(a[stored]["secure"]["debug.startChicken"], 3);
}

TEST(DebugPanels, SwitchingTheResetOffPutsTheScrolledPictureBack) {
    Script s;
    s.cmd({{"cmd", "load"}, {"scene", "DebugPanel"}});
    s.step(120);
    const int scrolled = s.find("Scrolling Clouds");
    s.click("Scroll Reset Toggle");  // the switch acts at once, before the clouds drift on
    const int reset = s.find("Scrolling Clouds");
    auto a = s.run("--dev");
    const json& before = a[scrolled]["components"]["SpriteRenderer"]["materialOffset"];
    const json& after = a[reset]["components"]["SpriteRenderer"]["materialOffset"];
    // Stops here if the renderer reports no offset array, since indexing any other kind of value
    // below would throw.
    ASSERT_TRUE(before.is_array()) << a[scrolled].dump();
    EXPECT_NE(before[0], 0.0) << "the clouds drift";
    // Compared exactly and on both axes: the reset has to write zero, not just come near it.
    EXPECT_EQ(after, json({0.0, 0.0}));
}

}  // namespace
}  // namespace hl
