// The life-over screen and its rewarded advert played with the keyboard
// through the program: Enter watches, the advert holds the game and the back
// key (Escape closes it, here once the reward is in), and Enter goes back in.
#include <gtest/gtest.h>

#include <string>

#include "title/TitleScript.h"

namespace hl {
namespace {

using nlohmann::json;
using test::Script;

void press(Script& s, const std::string& key) {
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", true}});
    s.step(1);
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", false}});
    s.step(2);
}

const json& group(const json& found) { return found["components"]["FocusGroup"]; }

TEST(LifeOverKeys, EnterWatchesTheAdvertEscapeClosesItAndEnterGoesBackIn) {
    Script s;
    s.setInt("inGame.saveMapid", 1);
    s.setInt("inGame.tempLife", 0);
    s.cmd({{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}});
    s.step(400);
    s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", true}});
    s.step(440);  // into the first pit, the death, the life-over screen
    s.cmd({{"cmd", "key"}, {"key", "Right"}, {"down", false}});
    s.step(2);
    const int over = s.state();
    const int screen = s.find("LifeOverScreen");
    press(s, "Enter");
    s.step(40);  // the advert's load
    const int watching = s.state();
    s.step(300);  // the reward after 5 s on screen
    const int rewarded = s.state();
    press(s, "Escape");  // the advert takes the back key and closes: the pause menu behind stays shut
    s.step(3);
    const int closed = s.state();
    const int menu = s.find("PausePanel");
    const int afterAdvert = s.find("LifeOverScreen");
    press(s, "Enter");
    s.step(10);
    const int back = s.state();

    auto a = s.run();
    ASSERT_TRUE(a[over]["game"]["lifeOverVisible"]) << a[over].dump();
    EXPECT_EQ(group(a[screen])["focusedName"], "WatchAdButton");
    EXPECT_EQ(a[watching]["adverts"]["showing"]["format"], "rewarded");
    EXPECT_FALSE(a[menu]["activeSelf"]) << "no pause menu behind the advert";
    EXPECT_EQ(a[rewarded]["time"], a[watching]["time"]) << "the game stands still under the advert";
    EXPECT_TRUE(a[closed]["adverts"]["showing"].is_null());
    EXPECT_EQ(group(a[afterAdvert])["focusedName"], "GoBackButton") << "the focus follows the way back";
    EXPECT_EQ(a[back]["scene"], "InGame");
    EXPECT_FALSE(a[back]["game"]["lifeOverVisible"]);
    EXPECT_EQ(a[back]["game"]["tempLife"], 0);
}

}  // namespace
}  // namespace hl
