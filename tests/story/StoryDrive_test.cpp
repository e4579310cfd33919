// The story scene played through the program: the intro's captions, its taps
// and skip and where it leads; which ending each chicken gets for its group's
// count; the white chicken's true ending played to its end and the run reset.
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

// At 60 frames a second 9 s are 540 frames, so this leaves 20 to spare. The other two waits are
// padded likewise: 70 frames for a 60-frame fade, and 780 for an opening of 720.
constexpr int kFirstLineFrames = 560;  // the intro's first line comes up 9 s in
constexpr int kLineGap = 70;           // a closed picture fades for 1 s before the next line
constexpr int kOpeningFrames = 60 * 13;  // an ending's first line comes up 12 s in

// The position in this list is the captionIndex the scene must report, and the texts are compared
// whole, so an edited caption has to be changed here too.
const std::vector<std::string> kIntro = {
    "옛날옛적에 날고싶은 닭들이 있었답니다.",
    "정말 간절히도 날고 싶었던 닭들이었지요.",
    "그때 사악한 악마가 찾아와 닭들에게 날 수 있는 방법이 있다고 꼬드겼어요.",
    "악마는 신의 날개 깃털을 가져가면 날 수 있다며 시간의 힘을 줄테니 신들에게서 훔쳐오라고 말했죠.",
    "너무나 날고 싶었던 닭들은 악마인 줄도 모르고 그 모험을 받아들였답니다.",
    "이건 바로 그 모험에서 일어난 일들이에요!",
};

void tap(Script& s) { s.tap(960, 540); }

// Down and up fall in separate frames, so the game sees a full press. That costs two frames, and a
// state() taken right afterwards already shows what the key did.
void press(Script& s, const char* key) {
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", true}});
    s.step(1);
    s.cmd({{"cmd", "key"}, {"key", key}, {"down", false}});
    s.step(1);
}

// Steps no frame itself, so callers step before they look. What the scene plays depends on the
// store, so prefs have to be set before this call: "inGame.ending" picks an ending over the intro.
void openStory(Script& s) { s.cmd({{"cmd", "load"}, {"scene", "TextCutScenes"}}); }

TEST(StoryIntro, CaptionsInOrderEachTypedByOneTapAndClosedByTheNextThenTheTutorial) {
    Script s;
    openStory(s);
    s.step(100);
    tap(s);  // no line is up yet: nothing happens
    const int early = s.state();
    // 100 frames are already gone and four are allowed for the tap, which brings the loop to about
    // frame 560, with the first line up but still typing.
    s.step(kFirstLineFrames - 104);
    std::vector<int> typing, typed, closed;
    // Three snapshots per line: while typing, after the tap that completes it, and after the tap
    // that closes it. The gap then lets the next line come up; a much longer one would let it
    // finish typing and fail the "still typing" check.
    for (std::size_t i = 0; i < kIntro.size(); ++i) {
        typing.push_back(s.state());
        tap(s);
        typed.push_back(s.state());
        tap(s);
        closed.push_back(s.state());
        s.step(kLineGap);
    }
    // Taken after the last line is closed but before the scene leaves, to show that newbie is not
    // yet written at this point.
    const int stored = s.prefs();
    s.step(60 * 31);
    const int leaving = s.state();
    const int after = s.prefs();
    s.step(300);
    const int stage = s.state();

    auto a = s.run();
    const json& e = a[early]["story"];
    EXPECT_EQ(e["type"], "INTRO");
    // -1 means no line has come up, so the early tap neither started nor used up a caption.
    EXPECT_EQ(e["captionIndex"], -1);
    EXPECT_FALSE(e["waitingForTap"]);
    EXPECT_FALSE(e["skipAvailable"]) << "a new player has no skip";
    EXPECT_EQ(e["bgmClip"], "bgm_story_intro");
    for (std::size_t i = 0; i < kIntro.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const json& t = a[typing[i]]["story"];
        EXPECT_EQ(t["captionIndex"], static_cast<int>(i));
        EXPECT_EQ(t["text"], kIntro[i]);
        EXPECT_TRUE(t["waitingForTap"]);
        EXPECT_FALSE(t["isTextEnd"]);
        EXPECT_LT(t["typedCharacters"].get<int>(), t["lineCharacters"].get<int>()) << "still typing";
        const json& d = a[typed[i]]["story"];
        EXPECT_TRUE(d["isTextEnd"]);
        EXPECT_TRUE(d["waitingForTap"]) << "the first tap only completes the line";
        EXPECT_EQ(d["shown"], kIntro[i]);
        EXPECT_FALSE(a[closed[i]]["story"]["waitingForTap"]);
        // The index stays on the closed line until the next one appears.
        EXPECT_EQ(a[closed[i]]["story"]["captionIndex"], static_cast<int>(i));
    }
    // Nothing stored this key beforehand, so it must be absent here, not merely true.
    EXPECT_FALSE(a[stored]["secure"].contains("newbie")) << "the flag is cleared only at the intro's end";
    EXPECT_EQ(a[leaving]["scene"], "Loading");
    EXPECT_EQ(a[after]["secure"]["newbie"], false);
    EXPECT_EQ(a[stage]["scene"], "InGame");
    EXPECT_EQ(a[stage]["game"]["currentStage"], 0) << "a new game goes on to the tutorial";
}

// Where the skip leads, by what is stored; keys work as taps and skip.
struct SkipCase {
    const char* name;
    int mapId;
    int chicken;
    const char* skipKey;
    // The scene 100 frames after the skip key, which for a stage is still the loading screen.
    const char* scene;
};

class StorySkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(StorySkip, SkipFadesOutAndGoesOn) {
    const SkipCase& c = GetParam();
    Script s;
    // A stored false marks a returning player, which is what makes the skip available;
    // NoSkipForANewPlayer leaves the key out.
    s.setBool("newbie", false);
    s.setInt("inGame.saveMapid", c.mapId);
    s.setInt("inGame.saveCurrentChickenIndex", c.chicken);
    s.reopenTitle();  // the title copies the stored map id into the statics
    s.step(2);
    openStory(s);
    s.step(kFirstLineFrames);
    press(s, "Jump");  // Space completes the line like a tap
    const int typed = s.state();
    press(s, c.skipKey);
    const int skipped = s.state();
    // The 1.5 s fade takes 90 frames; ten more see the next scene open.
    s.step(100);
    const int after = s.state();
    const int stored = s.prefs();

    auto a = s.run();
    EXPECT_TRUE(a[typed]["story"]["isTextEnd"]);
    EXPECT_FALSE(a[skipped]["story"]["skipAvailable"]) << "the skip is taken once";
    EXPECT_FALSE(a[skipped]["overlay"]["quitPopupOpen"]) << "the skip's key opens no quit popup";
    EXPECT_EQ(a[skipped]["scene"], "TextCutScenes") << "the screen fades for 1.5 s first";
    EXPECT_EQ(a[after]["scene"], c.scene);
    EXPECT_EQ(a[stored]["secure"]["newbie"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, StorySkip,
    ::testing::Values(SkipCase{"NewGameToTheTutorial", 0, -1, "Escape", "Loading"},
                      SkipCase{"ChapterWithoutChickenToChickenSelect", 4, -1, "Escape", "ChickenSelectScene"},
                      SkipCase{"ChapterWithChickenToTheStage", 4, 2, "Back", "Loading"}),
    NameOf{});

TEST(StoryIntro, NoSkipForANewPlayer) {
    Script s;
    openStory(s);
    s.step(kFirstLineFrames);
    press(s, "Escape");
    // As long as StorySkip waits, so a skip wrongly taken would have left the scene by now.
    s.step(100);
    const int after = s.state();
    auto a = s.run();
    EXPECT_EQ(a[after]["scene"], "TextCutScenes");
    EXPECT_FALSE(a[after]["story"]["skipAvailable"]);
    EXPECT_TRUE(a[after]["overlay"]["quitPopupOpen"]) << "without a skip, Escape asks to quit as on other screens";
}

// Which ending plays for each chicken and stored count (the count is raised
// as the scene opens, so the first of a group plays Ending).
struct EndingCase {
    const char* name;
    int chicken;  // stored; -1: none
    // Counts stored before the scene opens. Chicken 0 raises bakSuk; 2, 3 and 4 raise other, and
    // only the chicken's own count matters. Chicken 2 with counts 3 and 0 ends at 3 and 1 and gets
    // Ending; chicken 4 with other at 1 reaches 2 and gets EndingSec.
    int bakSuk, other;
    bool fromTitle;  // resumed from the title: the count is not raised again
    // The index the scene reports; it differs from the stored one when that is -1, which plays as
    // chicken 3.
    int storyChicken;
    const char* script;
    const char* firstLine;
    int bakSukAfter, otherAfter;
};

class StoryEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(StoryEnding, ChoosesTheScriptByChickenAndCount) {
    const EndingCase& c = GetParam();
    Script s;
    s.setBool("inGame.ending", true);
    s.setInt("inGame.saveCurrentChickenIndex", c.chicken);
    s.setInt("inGame.bakSukEndingCount", c.bakSuk);
    s.setInt("inGame.otherEndingCount", c.other);
    if (c.fromTitle) {
        // Must be stored before the title is reopened, because the title reads the map id as it
        // opens.
        s.setInt("inGame.saveMapid", 13);
        s.reopenTitle();
        s.step(130);
        s.click("Screen Button");
        s.step(240);
    } else {
        openStory(s);
        s.step(1);
    }
    const int opened = s.state();
    // Read as the story opens, so a count raised only at the ending's close would fail.
    const int counts = s.prefs();
    // On the title route the story has already run for part of the 240 frames; the extra time does
    // no harm, as the first line waits for a tap.
    s.step(kOpeningFrames);
    const int first = s.state();

    auto a = s.run();
    ASSERT_EQ(a[opened]["scene"], "TextCutScenes");
    const json& st = a[opened]["story"];
    EXPECT_EQ(st["type"], "ENDING");
    EXPECT_EQ(st["script"], c.script);
    EXPECT_EQ(st["chickenIndex"], c.storyChicken);
    EXPECT_EQ(a[counts]["secure"]["inGame.bakSukEndingCount"], c.bakSukAfter);
    EXPECT_EQ(a[counts]["secure"]["inGame.otherEndingCount"], c.otherAfter);
    EXPECT_EQ(a[first]["story"]["captionIndex"], 0);
    EXPECT_EQ(a[first]["story"]["text"], std::string("<color=#FFD86B>") + c.firstLine + "</color>");
    EXPECT_EQ(a[first]["story"]["bgmClip"], "bgm_story_ending");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StoryEnding,
    ::testing::Values(
        EndingCase{"WhiteFirst", 0, 0, 0, false, 0, "Ending", "어머, 너는 누구니?", 1, 0},
        EndingCase{"WhiteSecond", 0, 1, 0, false, 0, "EndingSec", "어머, 또 왔네?", 2, 0},
        EndingCase{"WhiteFirstAfterOthersEndings", 0, 0, 4, false, 0, "Ending", "어머, 너는 누구니?", 1, 4},
        EndingCase{"NoChickenIsThePinkOne", -1, 0, 0, false, 3, "Ending", "어머, 너는 누구니?", 0, 1},
        EndingCase{"BlueFirst", 2, 3, 0, false, 2, "Ending", "어머, 너는 누구니?", 3, 1},
        EndingCase{"SkyBlueAfterAnotherChickensEnding", 4, 0, 1, false, 4, "EndingSec", "어머, 닭이 또 왔네?", 0, 2},
        EndingCase{"ResumedFromTheTitleCountsNothing", 1, 0, 1, true, 1, "Ending", "어머, 너는 누구니?", 0, 1},
        EndingCase{"ResumedSecondStaysSecond", 0, 2, 0, true, 0, "EndingSec", "어머, 또 왔네?", 2, 0}),
    NameOf{});

// The white chicken's second ending played to its end: the true ending's 29
// lines, the gift, and the run reset to the title with the counts kept.
TEST(StoryEnding, WhiteChickensTrueEndingThenTheRunResetsToTheTitle) {
    Script s;
    s.setBool("inGame.ending", true);
    // Set to false so the last check can tell this reset from the new-game values, where newbie is
    // true.
    s.setBool("newbie", false);
    s.setInt("inGame.saveCurrentChickenIndex", 0);
    s.setInt("inGame.saveMapid", 13);
    s.setString("inGame.remainChicken", "0");
    // Opening the scene raises this to 2, which selects EndingSec.
    s.setInt("inGame.bakSukEndingCount", 1);
    openStory(s);
    s.step(kOpeningFrames);
    std::vector<int> lines;
    int gift = -1;
    // Has to equal the captionCount checked below; each turn completes one line, closes it and
    // waits for the next.
    for (int i = 0; i < 29; ++i) {
        lines.push_back(s.state());
        tap(s);
        tap(s);
        // Looked up straight after the fifteenth line is closed, before the gap brings up the
        // sixteenth.
        if (i == 14) gift = s.find("Gift");
        s.step(kLineGap);
    }
    const int closing = s.state();
    // 23 s for the closing to play out and the title to come back.
    s.step(60 * 23);
    const int title = s.state();
    const int stored = s.prefs();

    auto a = s.run();
    EXPECT_EQ(a[lines.front()]["story"]["script"], "EndingSec");
    EXPECT_EQ(a[lines.front()]["story"]["captionCount"], 29);
    EXPECT_EQ(a[lines[18]]["story"]["text"], "어서 일어나 백숙아! 어서 모험을 떠나야지!") << "the friends' voice has no colour";
    EXPECT_EQ(a[lines[27]]["story"]["text"], "<color=#FF9F8A>우리 모두 날 수 있어!!</color>");
    EXPECT_EQ(a[lines.back()]["story"]["text"], "무슨 말이야?");
    EXPECT_TRUE(a[gift]["active"]) << "the goddess's gift shows once her line is closed";
    EXPECT_EQ(a[closing]["scene"], "TextCutScenes");
    EXPECT_EQ(a[title]["scene"], "Title");
    // The reset must reach the values held in memory as well as the stored ones.
    EXPECT_EQ(a[title]["statics"]["targetMapId"], 0);
    EXPECT_FALSE(a[title]["statics"]["isTitleToEnding"]);
    const json& k = a[stored]["secure"];
    EXPECT_EQ(k["inGame.ending"], false);
    EXPECT_EQ(k["inGame.saveMapid"], 0);
    EXPECT_EQ(k["inGame.remainChicken"], "0 1 2 3 4");
    EXPECT_EQ(k["inGame.saveCurrentChickenIndex"], -1);
    EXPECT_EQ(k["inGame.bakSukEndingCount"], 2) << "the counts stay";
    EXPECT_EQ(k["newbie"], false);
}

}  // namespace
}  // namespace hl
