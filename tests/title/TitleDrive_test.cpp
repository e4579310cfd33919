// The title screen played through the program from a fresh data folder: what it
// shows for new and returning players, where the start tap leads for each kind
// of saved progress, and the controls that reset or keep that progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "title/TitleScript.h"

namespace hl {
namespace {

using nlohmann::json;
using test::NameOf;
using test::PrintTo;  // table cases print as their name
using test::Script;

// The steps run at 60 frames to the second, so 130 frames are about 2.17 s, ten frames past the
// 120 at which taps begin to count.
constexpr int kArmFrames = 130;   // a little past the 2 s before the screen takes taps
// The curtains and fade take 3.25 s, or 195 frames; 240 leaves 45 frames over for the next scene
// to open before its state is read.
constexpr int kOutFrames = 240;   // a little past the 2.5 s + 0.75 s of curtains and fade

// A missing sprite field gives "?" and fails the comparison readably. The component itself must be
// there: indexing a const json by an absent key is undefined.
std::string spriteOf(const json& found) { return found["components"]["SpriteRenderer"].value("sprite", "?"); }
std::string imageOf(const json& found) { return found["components"]["Image"].value("sprite", "?"); }

// The calls on the script only queue commands; the program runs inside run(). Each int kept here
// is an index into the answers, so the expectations have to come after run().
TEST(TitleDrive, FreshInstallShowsTheNightTitleAndTheTapLeadsToTheStory) {
    Script s;
    s.step(5);
    const int early = s.state();
    const int bg = s.find("Day Night BG");
    const int chicken = s.find("Title Chicken");
    const int newGame = s.find("New Game Button");
    const int stored = s.prefs();
    // Taps in the first two seconds do nothing, however long one waits after them.
    s.click("Screen Button");
    // The two early clicks fall at frames 5 and 65, both short of 120. The 300 frames that follow
    // carry the screen well past arming, so a remembered click would show up as a start.
    s.step(60);
    s.click("Screen Button");
    s.step(300);
    const int ignored = s.state();
    s.click("Screen Button");
    // One frame lets the start register while the title is still open, before the curtains have
    // had time to hand over to the next scene.
    s.step(1);
    const int started = s.state();
    s.step(kOutFrames);
    const int after = s.state();

    auto a = s.run();
    const json& t = a[early]["title"];
    EXPECT_EQ(a[early]["scene"], "Title");
    EXPECT_TRUE(t["isNight"]);
    EXPECT_FALSE(t["themeButtonShown"]);
    EXPECT_FALSE(t["screenArmed"]);
    EXPECT_EQ(t["bgmClip"], "bgm_title");
    EXPECT_TRUE(t["bgmPlaying"]);
    EXPECT_FALSE(t["bgmMuted"]);
    EXPECT_FALSE(t["sfxMuted"]);
    EXPECT_EQ(a[early]["timeScale"], 1.0);
    EXPECT_EQ(spriteOf(a[bg]), "title/bg_night");
    EXPECT_EQ(spriteOf(a[chicken]), "title/chicken_night");
    // The fallback is true, so an answer without the field fails here instead of passing as a
    // hidden button.
    EXPECT_FALSE(a[newGame].value("active", true)) << "nothing to start over from on a first run";
    // The title restores the lives and writes nothing else; readers never store their defaults.
    EXPECT_EQ(a[stored]["secure"], json({{"inGame.tempLife", 9}})) << a[stored].dump();

    EXPECT_FALSE(a[ignored]["title"]["isStarting"]);
    EXPECT_TRUE(a[ignored]["title"]["screenArmed"]);
    EXPECT_EQ(a[ignored]["title"]["startSounds"], 0);
    EXPECT_TRUE(a[started]["title"]["isStarting"]);
    EXPECT_EQ(a[started]["title"]["startSounds"], 1);
    EXPECT_EQ(a[after]["scene"], "TextCutScenes");
    EXPECT_FALSE(a[after]["statics"]["isTitleToEnding"]);
}

// Where the start tap leads for each kind of saved progress.
struct Route {
    const char* name;
    int mapId;
    bool ending;
    bool selecting;
    const char* scene;  // the scene right after the title
    bool titleToEnding;
};

// The fixture is empty and only ties the Route parameter to the test below.
class TitleRoute : public ::testing::TestWithParam<Route> {};

TEST_P(TitleRoute, TapOpensTheSceneTheSavedProgressCallsFor) {
    const Route& r = GetParam();
    Script s;
    // The newbie flag is false for each row, so the differences in route come from the map, the
    // ending and the selecting flag alone.
    s.setBool("newbie", false);
    s.setInt("inGame.saveMapid", r.mapId);
    s.setBool("inGame.ending", r.ending);
    s.setBool("select.selecting", r.selecting);
    // Two lives differ from the full nine, so finding 9 later proves that the title wrote it.
    s.setInt("inGame.tempLife", 2);
    s.reopenTitle();
    s.step(kArmFrames);
    const int armed = s.state();
    // The prefs are read before the tap, which pins the restored lives on the title and not on the
    // scene that follows.
    const int stored = s.prefs();
    s.click("Screen Button");
    s.step(kOutFrames);
    const int after = s.state();
    s.step(300);  // past the loading screen, when the route goes through it
    const int later = s.state();

    auto a = s.run();
    EXPECT_EQ(a[armed]["statics"]["targetMapId"], r.mapId) << "the title reads the stored map id at creation";
    EXPECT_EQ(a[stored]["secure"]["inGame.tempLife"], 9);
    EXPECT_EQ(a[after]["scene"], r.scene) << a[after].dump();
    EXPECT_EQ(a[after]["statics"]["isTitleToEnding"], r.titleToEnding);
    // The std::string makes this compare text; two const char pointers would compare addresses.
    if (std::string(r.scene) == "Loading") {
        EXPECT_EQ(a[after]["statics"]["nextScene"], "InGame");
        EXPECT_EQ(a[later]["scene"], "InGame");
        EXPECT_EQ(a[later]["game"]["currentStage"], r.mapId);
    } else {
        EXPECT_EQ(a[later]["scene"], r.scene) << "a direct load stays where it went";
    }
}

// The rows also fix the order of precedence. An unwatched ending wins over map 7 and over a
// pending selection; then map 0 means the story, even while selecting; then selecting opens the
// chicken choice; what is left, such as map 4 with no flags, goes through Loading into its stage.
INSTANTIATE_TEST_SUITE_P(
    SavedProgress, TitleRoute,
    ::testing::Values(Route{"NoGameYet", 0, false, false, "TextCutScenes", false},
                      Route{"ChapterUnderWay", 4, false, false, "Loading", false},
                      Route{"ChoosingAChicken", 4, false, true, "ChickenSelectScene", false},
                      // The very first choice was interrupted: the map is still 0, so the story again.
                      Route{"FirstChoiceInterrupted", 0, false, true, "TextCutScenes", false},
                      Route{"EndingUnwatched", 7, true, true, "TextCutScenes", true},
                      Route{"EndingOnMapZero", 0, true, false, "TextCutScenes", true}),
    NameOf{});

TEST(TitleDrive, ThemeSwitchSwapsPictureAndChickenButNotTheMusicOrTheSave) {
    Script s;
    s.setBool("newbie", false);
    s.reopenTitle();
    s.step(kArmFrames);
    const int day = s.state();
    const int dayBg = s.find("Day Night BG");
    const int dayChicken = s.find("Title Chicken");
    // A real finger on the switch: it sits above the full-screen start button.
    s.tap(1920 - 44 - 112, 1080 - 40 - 53);
    // The tap lands at x 1764, y 987 and steps a frame for the press and another for the release,
    // so the state read here already has the new theme.
    const int night = s.state();
    const int nightBg = s.find("Day Night BG");
    const int nightChicken = s.find("Title Chicken");
    const int nightButton = s.find("Theme Change Button");
    s.step(1);
    s.click("Theme Change Button");
    s.step(1);
    const int back = s.state();
    const int backButton = s.find("Theme Change Button");
    const int stored = s.prefs();

    auto a = s.run();
    EXPECT_FALSE(a[day]["title"]["isNight"]);
    EXPECT_TRUE(a[day]["title"]["themeButtonShown"]);
    EXPECT_EQ(spriteOf(a[dayBg]), "title/bg_day");
    EXPECT_EQ(spriteOf(a[dayChicken]), "title/chicken_day");

    EXPECT_TRUE(a[night]["title"]["isNight"]);
    EXPECT_FALSE(a[night]["title"]["isStarting"]) << "a tap on the switch is not a start tap";
    EXPECT_EQ(spriteOf(a[nightBg]), "title/bg_night");
    EXPECT_EQ(spriteOf(a[nightChicken]), "title/chicken_night");
    EXPECT_EQ(imageOf(a[nightButton]), "title/theme_night");
    EXPECT_EQ(a[night]["title"]["bgmClip"], "bgm_title");
    EXPECT_TRUE(a[night]["title"]["bgmPlaying"]);

    EXPECT_FALSE(a[back]["title"]["isNight"]);
    EXPECT_EQ(imageOf(a[backButton]), "title/theme_day");
    EXPECT_EQ(a[stored]["secure"]["newbie"], false) << "the theme choice is not saved";
}

// No newbie flag or map is stored, so the start leads to the story as on a first run.
TEST(TitleDrive, TwoQuickTapsStartOnceAndAMutedTitleStaysSilent) {
    Script s;
    s.setBool("inGame.BGM", false);
    s.setBool("inGame.SFX", false);
    s.reopenTitle();
    s.step(kArmFrames);
    const int armed = s.state();
    s.tap(960, 540);
    s.tap(960, 540);
    s.step(30);
    // This third press comes about 34 frames after the first tap, well inside the 195 frames of
    // closing, so the title is still there to receive it and must not start again.
    s.click("Screen Button");
    s.step(1);
    const int tapped = s.state();
    s.step(kOutFrames);
    const int after = s.state();

    auto a = s.run();
    EXPECT_TRUE(a[armed]["title"]["bgmMuted"]);
    EXPECT_TRUE(a[armed]["title"]["sfxMuted"]);
    EXPECT_TRUE(a[tapped]["title"]["isStarting"]);
    EXPECT_EQ(a[tapped]["title"]["startSounds"], 1) << "one start sound, dropped by the muted source";
    EXPECT_EQ(a[after]["scene"], "TextCutScenes");
}

TEST(TitleDrive, TheJumpButtonStartsForKeyboardAndGamepadPlayersOnceTheScreenIsArmed) {
    Script s;
    // The key is released at the end of each press; left down, the second call would bring no
    // fresh key-down.
    auto press = [&s] {
        s.cmd({{"cmd", "key"}, {"key", "Jump"}, {"down", true}});
        s.step(2);
        s.cmd({{"cmd", "key"}, {"key", "Jump"}, {"down", false}});
        s.step(2);
    };
    s.step(30);
    press();
    const int early = s.state();
    // The early press was over by frame 34. Another 130 frames bring the second one to frame 164,
    // past arming.
    s.step(kArmFrames);
    press();
    const int started = s.state();
    s.step(kOutFrames);
    const int after = s.state();

    auto a = s.run();
    EXPECT_FALSE(a[early]["title"]["isStarting"]);
    EXPECT_TRUE(a[started]["title"]["isStarting"]);
    EXPECT_EQ(a[started]["title"]["startSounds"], 1);
    EXPECT_EQ(a[after]["scene"], "TextCutScenes");
}

TEST(TitleDrive, LeavingAPausedStageForTheTitleRunsTimeAgain) {
    Script s;
    s.setInt("inGame.saveMapid", 1);
    s.cmd({{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}});
    s.step(200);
    const int stage = s.state();
    s.reopenTitle();
    s.step(1);
    const int title = s.state();

    auto a = s.run();
    // This stops the test if the stage was not reached, since the time scales compared below would
    // then say nothing about leaving a pause.
    ASSERT_EQ(a[stage]["scene"], "InGame");
    EXPECT_EQ(a[stage]["timeScale"], 0.0) << "the stage waits behind its start screen";
    EXPECT_EQ(a[title]["scene"], "Title");
    EXPECT_EQ(a[title]["timeScale"], 1.0);
}

// The values stored for the run differ from what a reset leaves, such as 3 lives against 9 or
// index 3 against -1, so each check at the end proves a write. Music off and effects on also
// differ from each other, so forcing both to one value would be noticed.
TEST(TitleDrive, StartingOverResetsTheRunButKeepsTheSoundSettings) {
    Script s;
    s.setBool("newbie", false);
    s.setInt("inGame.tempLife", 3);
    s.setInt("inGame.saveMapid", 7);
    s.setString("inGame.remainChicken", "0 3 4");
    s.setInt("inGame.saveCurrentChickenIndex", 3);
    s.setBool("inGame.ending", true);
    s.setBool("select.selecting", true);
    s.setInt("inGame.bakSukEndingCount", 2);
    s.setInt("inGame.otherEndingCount", 5);
    s.setBool("inGame.BGM", false);
    s.setBool("inGame.SFX", true);
    s.reopenTitle();
    s.step(kArmFrames);
    const int shown = s.find("New Game Button");
    // Asked, then declined: nothing changes.
    s.click("New Game Button");
    s.step(1);
    const int asked = s.find("New Game Panel");
    s.tap(960, 160);  // a finger on the dimmed screen around the question starts nothing
    s.click("New Game No");
    s.step(1);
    // Read before the question is opened again, so the map id of 7 reflects the declined answer
    // only.
    const int declined = s.prefs();
    const int notStarted = s.state();
    s.click("New Game Button");
    s.step(1);
    s.click("New Game Yes");
    // The test does not reopen the title itself here; the Yes answer has to do it, and the night
    // look below shows that it did.
    s.step(2);
    const int reset = s.prefs();
    const int reopened = s.state();

    auto a = s.run();
    // The fallback is false this time, so a missing field again counts as a failure.
    EXPECT_TRUE(a[shown].value("active", false));
    EXPECT_TRUE(a[asked].value("active", false));
    EXPECT_EQ(a[declined]["secure"]["inGame.saveMapid"], 7);
    EXPECT_FALSE(a[notStarted]["title"]["isStarting"]);

    const json& k = a[reset]["secure"];
    EXPECT_EQ(k["newbie"], true);
    EXPECT_EQ(k["inGame.tempLife"], 9);
    EXPECT_EQ(k["inGame.saveMapid"], 0);
    EXPECT_EQ(k["inGame.remainChicken"], "0 1 2 3 4");
    EXPECT_EQ(k["inGame.saveCurrentChickenIndex"], -1);
    EXPECT_EQ(k["inGame.ending"], false);
    EXPECT_EQ(k["select.selecting"], false);
    EXPECT_EQ(k["inGame.bakSukEndingCount"], 0);
    EXPECT_EQ(k["inGame.otherEndingCount"], 0);
    EXPECT_EQ(k["inGame.BGM"], false);
    EXPECT_EQ(k["inGame.SFX"], true);
    EXPECT_EQ(a[reopened]["scene"], "Title");
    EXPECT_TRUE(a[reopened]["title"]["isNight"]) << "the title opens again as for a new player";
    // The title takes this from the stored map id when it is created, so 0 shows that the save was
    // reset before the title opened again.
    EXPECT_EQ(a[reopened]["statics"]["targetMapId"], 0);
}

TEST(TitleDrive, FirstRunFromTheTitleThroughTheStoryIntoTheTutorial) {
    Script s;
    s.step(kArmFrames);
    s.click("Screen Button");
    s.step(kOutFrames);
    const int story = s.state();
    // The intro: its first line after 9 s, each line typed out by one tap and closed by the next,
    // then pictures, logo and fade for 30.5 s.
    s.step(560);
    // About 605 frames, or 10 s, of the story have passed by now, so the first line is on screen.
    // Each round handles one line with two taps, then waits 70 frames for the next to come up.
    for (int line = 0; line < 6; ++line) {
        s.tap(960, 540);
        s.tap(960, 540);
        s.step(70);
    }
    // This wait has an upper limit too: it must outlast the 30.5 s of pictures but end while the
    // loading screen is still up, because 300 frames later the stage is expected in its place.
    s.step(60 * 31);
    const int leaving = s.state();
    // Taken while still loading, so the newbie flag is shown to be cleared before the tutorial
    // stage opens.
    const int stored = s.prefs();
    s.step(300);
    const int stage = s.state();

    auto a = s.run();
    EXPECT_EQ(a[story]["scene"], "TextCutScenes");
    EXPECT_EQ(a[leaving]["scene"], "Loading");
    EXPECT_EQ(a[stored]["secure"]["newbie"], false);
    EXPECT_EQ(a[stage]["scene"], "InGame");
    EXPECT_EQ(a[stage]["game"]["currentStage"], 0);
}

}  // namespace
}  // namespace hl
