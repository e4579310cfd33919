// The chicken select screen played through the program from a fresh data
// folder: who stands in the picture, who talks and what they say, the prompt,
// the ability card, and the start that leads into the chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/RunGame.h"

namespace hl {
namespace {

using nlohmann::json;

// Plays the screen from outside the program. A test queues drive commands in a Script, run() sends
// them all to one program run, and the answers are then looked up by the label given when queuing.
// Order matters: stored values go in before the screen opens, and steps give the talk, the prompt
// and the card time to finish. Who speaks is drawn at random, so most checks compare the reported
// draw with the bubbles instead of expecting fixed speakers. Waits are seconds times kFps, often
// with ten frames of margin.
constexpr int kFps = 60;

// One program run fed by a growing script; every answer is kept in order and
// the commands a test wants to read back are remembered by name.
class Script {
public:
    // The label stores the index this command is about to get, so it has to be recorded before the
    // push. The same index later finds the answer, which relies on the program answering each
    // command once and in order.
    void cmd(const json& c, const std::string& label = "") {
        if (!label.empty()) labels_.push_back({label, lines_.size()});
        lines_.push_back(c.dump());
    }
    void step(int frames) { cmd({{"cmd", "step"}, {"frames", frames}}); }
    void state(const std::string& label) { cmd({{"cmd", "state"}}, label); }
    void find(const std::string& name, const std::string& label) { cmd({{"cmd", "find"}, {"name", name}}, label); }
    void prefs(const std::string& label) { cmd({{"cmd", "prefs"}}, label); }
    void click(const std::string& name, const std::string& label = "") {
        cmd({{"cmd", "click"}, {"object", name}}, label);
    }
    // A frame runs while the pointer is down and another after it is up, so press and release are
    // not merged into one frame. Unlike click, which names an object, this goes by screen
    // position.
    void tap(float x, float y) {
        cmd({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", true}});
        step(1);
        cmd({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", false}});
        step(1);
    }
    void setInt(const std::string& key, int v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"int", v}}); }
    void setBool(const std::string& key, bool v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"bool", v}}); }
    void setString(const std::string& key, const std::string& v) {
        cmd({{"cmd", "set_pref"}, {"key", key}, {"string", v}});
    }
    // Opens the screen directly (as the title and the chapter cutscene do) or,
    // to give it a map id, through the loading screen, which reads the stored one.
    void openSelect() { cmd({{"cmd", "load"}, {"scene", "ChickenSelectScene"}}); }
    void openSelectAtStoredMap() {
        cmd({{"cmd", "load"}, {"scene", "ChickenSelectScene"}, {"via", "Loading"}});
        step(4 * kFps);  // the loading screen holds for at least two seconds
    }

    // Appends the log request and quit, so every test can read "log" without asking for it. Call
    // it once, after the last command: anything queued later would come after quit. It returns
    // void because ASSERT_EQ needs that.
    void run(int seed = 1) {
        test::TempDir data;
        labels_.push_back({"log", lines_.size()});
        lines_.push_back(R"({"cmd":"log","since":0})");
        lines_.push_back(R"({"cmd":"quit"})");
        auto r = test::runGame("--headless --drive --seed " + std::to_string(seed) + " --data-dir " +
                                   data.path.string(),
                               lines_);
        ASSERT_EQ(r.exitCode, 0);
        answers_ = r.json();
    }
    // The first match wins if a label is used twice. An unknown label or an answer that never came
    // gives a shared null value, static because a reference to it is returned.
    const json& at(const std::string& label) const {
        static const json missing;
        for (const auto& [name, index] : labels_)
            if (name == label) return index < answers_.size() ? answers_[index] : missing;
        return missing;
    }
    // Takes the screen's own part out of a state answer, or null if the answer has none, for
    // instance because another scene is up.
    json select(const std::string& label) const { return at(label).value("chickenSelect", json()); }

private:
    std::vector<std::string> lines_;
    // Label and index into lines_, which is also the index into answers_.
    std::vector<std::pair<std::string, std::size_t>> labels_;
    std::vector<json> answers_;
};

// The "?" fallback tells a component without a text field apart from one whose text is empty.
std::string textOf(const json& found) { return found["components"]["UiText"].value("text", "?"); }
std::string spriteOf(const json& found) { return found["components"]["Image"].value("sprite", "?"); }
bool activeOf(const json& found) { return found.value("active", false); }

int logLinesWith(const json& log, const std::string& level, const std::string& needle) {
    int n = 0;
    for (const auto& line : log["lines"])
        if (line["level"] == level && line["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
}

// Indexed by chicken number. The first test indexes it by place in the picture, which is the same
// number as long as all five chickens are alive.
const std::vector<std::string> kCheerful = {"나는 왜 능력이 없지?", "앞을 미리 확인하고 가보자!!", "빠르게 가보자구!!",
                                            "장애물은 나에게 맡기라구!!", "나는 하늘을 날꺼야!!"};

TEST(ChickenSelect, FirstChoiceAfterTheTutorialStartsMapOneThroughTheLoadingScreen) {
    Script s;
    s.openSelect();
    s.step(1);
    // Read one frame after opening: the flag that a choice is under way must be stored at once,
    // not when the choice is made.
    s.prefs("openedKeys");
    s.state("opened");
    s.step(2 * kFps + 10);
    s.state("talked");
    s.click("BlockTouchPanel");
    s.step(4 * kFps + 10);  // 3 s, the dim and the prompt's fade; then touches pass
    s.find("BlackBG", "dim");
    s.find("SelectTxt", "promptText");
    s.state("prompt");
    // A real tap on the blue chicken (place 2 of five, standing at x 960).
    s.tap(960, 315);
    s.step(kFps + 10);
    s.state("card");
    s.find("PlayerName", "name");
    s.find("PlayerAbilityName", "ability");
    s.find("PlayerAbilityExplain", "explain");
    s.find("PlayerSprite", "portrait");
    s.find("AbilityIcon", "icon");
    s.find("Chapter0 Slot2", "slot2");
    s.click("StartButton");
    // One frame is enough for the choice to be stored and the loading screen to come up, and short
    // enough that the map name can still be read on it.
    s.step(1);
    s.prefs("startedKeys");
    s.state("started");
    s.find("MapName", "mapName");
    s.step(4 * kFps);
    s.state("inGame");
    s.run();

    EXPECT_EQ(s.at("openedKeys")["secure"].value("select.selecting", false), true);
    const json opened = s.select("opened");
    EXPECT_EQ(opened["livingChicken"], json::array({0, 1, 2, 3, 4}));
    EXPECT_EQ(opened["curChapter"], 0);
    EXPECT_EQ(opened["canSkipTalk"], false);

    const json talked = s.select("talked");
    EXPECT_EQ(talked["canSkipTalk"], true);
    for (int i = 0; i < 5; ++i) {
        // randChickenIdx lists the places that speak, so a bubble must be shown for exactly those
        // and stay hidden for the others.
        const bool speaks = std::find(talked["randChickenIdx"].begin(), talked["randChickenIdx"].end(), i) !=
                            talked["randChickenIdx"].end();
        EXPECT_EQ(talked["bubbles"][i]["shown"], speaks) << i;
        if (speaks) {
            EXPECT_EQ(talked["bubbles"][i]["text"], kCheerful[static_cast<std::size_t>(i)]) << i;
        }
    }

    EXPECT_TRUE(activeOf(s.at("dim")));
    // Entry 3 of the colour is its alpha: 190 / 255 is about 0.745, so the fade has to have ended
    // by now.
    EXPECT_NEAR(s.at("dim")["components"]["Image"]["color"][3].get<float>(), 190.0f / 255.0f, 1e-3);
    EXPECT_TRUE(activeOf(s.at("promptText")));
    const json prompt = s.select("prompt");
    for (const auto& b : prompt["bubbles"]) EXPECT_FALSE(b["shown"].get<bool>());

    const json card = s.select("card");
    EXPECT_TRUE(card["isPanelShow"].get<bool>());
    EXPECT_EQ(card["curAbility"], 2);
    // Resting on the moved position shows that the slide is over; the next check fixes its length
    // at 11 units to the left.
    EXPECT_NEAR(card["panelX"].get<float>(), card["movedAbilityPanelPosX"].get<float>(), 1e-3);
    EXPECT_NEAR(card["defaultAbilityPanelPosX"].get<float>() - card["movedAbilityPanelPosX"].get<float>(), 11.0f, 1e-4);
    EXPECT_EQ(textOf(s.at("name")), "퍼렁이");
    EXPECT_EQ(textOf(s.at("ability")), "시간 가속");
    EXPECT_EQ(textOf(s.at("explain")),
              "퍼렁이는 자신의 시간을 가속시켜서 점프 속도와 이동 속도를 크게 증가시킵니다. ");
    EXPECT_EQ(spriteOf(s.at("portrait")), "select/portrait_blue");
    EXPECT_EQ(spriteOf(s.at("icon")), "select/icon_blue");
    EXPECT_EQ(spriteOf(s.at("slot2")), "select/pose0_blue");

    const json& keys = s.at("startedKeys")["secure"];
    // Each fallback differs from the expected value (true against false, -1 against 2, 0 against
    // 1), so a key that was not written fails the check.
    EXPECT_EQ(keys.value("select.selecting", true), false);
    EXPECT_EQ(keys.value("inGame.saveCurrentChickenIndex", -1), 2);
    EXPECT_EQ(keys.value("inGame.saveMapid", 0), 1);
    EXPECT_EQ(s.at("started")["scene"], "Loading");
    EXPECT_EQ(s.at("started")["statics"]["targetMapId"], 1);
    EXPECT_EQ(s.at("started")["statics"]["nextScene"], "InGame");
    EXPECT_EQ(textOf(s.at("mapName")), "농장 1");
    EXPECT_EQ(s.at("inGame")["scene"], "InGame");
    EXPECT_EQ(logLinesWith(s.at("log"), "error", "ChickenSelectScene"), 0);
}

TEST(ChickenSelect, FirstChapterTheWhiteChickenAlwaysSpeaksAndEveryoneIsCheerful) {
    // The draw depends on the seed, so several are tried; each must keep the same rules.
    for (int seed = 1; seed <= 6; ++seed) {
        Script s;
        s.openSelect();
        s.step(1);
        s.state("drawn");
        s.run(seed);
        const json drawn = s.select("drawn");
        // randChicken holds chicken numbers, randChickenIdx the places they stand in, and randTalk
        // the column of the line each one says. The three lists run in parallel.
        const int k = static_cast<int>(drawn["randChicken"].size());
        EXPECT_TRUE(k == 2 || k == 3) << "seed " << seed << ": " << k;
        EXPECT_EQ(drawn["randChickenIdx"].size(), drawn["randChicken"].size());
        EXPECT_NE(std::find(drawn["randChicken"].begin(), drawn["randChicken"].end(), 0), drawn["randChicken"].end())
            << "seed " << seed;
        for (const auto& column : drawn["randTalk"]) EXPECT_EQ(column, 5) << "seed " << seed;
        std::vector<int> slots = drawn["randChickenIdx"].get<std::vector<int>>();
        // Sorting brings equal places side by side, so adjacent_find reports any place drawn
        // twice.
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "seed " << seed;
    }
}

// Rows of the talk table that name the lost chicken (columns 1 and 3), with the blue one lost.
std::string namedLine(int speaker, int column) {
    // One row per speaker, by chicken number. Row 2 belongs to the lost chicken itself and only
    // keeps the numbering.
    static const std::vector<std::vector<std::string>> rows = {
        {"퍼렁이 어딨는지 알아?", "퍼렁이는 우리 마음속에 남아있어..."},
        {"퍼렁이는 좋은 친구였어...", "퍼렁이는 우릴 위해 희생했어..."},
        {"퍼렁이가 어디갔지?", "퍼렁이는 우릴 위해 희생했어..."},
        {"퍼렁이는 좋은 친구였어...", "퍼렁이는 우리 마음속에 남아있어..."},
        {"퍼렁이가 어디갔지?", "퍼렁이는 우릴 위해 희생했어..."}};
    static const std::vector<std::vector<std::string>> plain = {
        {"내가 능력만 있었어도..", "...?"},
        {"내가 미래를 봤더라면...", "..."},
        {"내가 좀만 더 빨랐더라도...", "..."},
        {"그때 부수고 갔어야 했는데...", "..."},
        {"내가 좀만 더 빨랐더라도...", "..."}};
    // Columns 1 and 3 map to entries 0 and 1 of rows, columns 0 and 2 to entries 0 and 1 of plain.
    // Speaker 0 with column 2, for example, gives plain[0][1], "...?".
    if (column == 1) return rows[speaker][0];
    if (column == 3) return rows[speaker][1];
    return plain[speaker][column == 0 ? 0 : 1];
}

TEST(ChickenSelect, LaterChaptersTalkAboutTheLostFriendByName) {
    for (int seed = 1; seed <= 3; ++seed) {
        Script s;
        s.setInt("inGame.saveMapid", 7);  // mountain, chapter 2: three chickens left
        s.setString("inGame.remainChicken", "0 1 3");
        // The chicken played last is 2 and it is absent from the party above, so it must come back
        // as the one that was lost.
        s.setInt("inGame.saveCurrentChickenIndex", 2);
        s.openSelectAtStoredMap();
        s.step(2 * kFps + 10);
        s.state("talked");
        s.find("Stage2", "stage2");
        s.find("Stage0", "stage0");
        s.find("Chapter2 Slot2", "slot2");
        s.run(seed);
        const json talked = s.select("talked");
        ASSERT_TRUE(talked.is_object()) << "seed " << seed;
        EXPECT_EQ(talked["curChapter"], 2);
        EXPECT_EQ(talked["livingChicken"], json::array({0, 1, 3}));
        EXPECT_EQ(talked["deadChickenIdx"], 2);
        EXPECT_TRUE(activeOf(s.at("stage2")));
        EXPECT_FALSE(activeOf(s.at("stage0")));
        // Places are filled from the living party in order: with 0, 1 and 3 left, place 2 holds
        // chicken 3, the pink one.
        EXPECT_EQ(spriteOf(s.at("slot2")), "select/pose26_pink");  // chapter 2, place 2: the 26 set
        const int k = static_cast<int>(talked["randChicken"].size());
        EXPECT_TRUE(k == 1 || k == 2) << "seed " << seed;
        for (int i = 0; i < k; ++i) {
            // Place and chicken number differ here: chicken 3 stands in place 2. The bubble is
            // found by place, the expected line by chicken.
            const int slot = talked["randChickenIdx"][i];
            const int speaker = talked["randChicken"][i];
            const int column = talked["randTalk"][i];
            EXPECT_GE(column, 0);
            EXPECT_LE(column, 3);
            EXPECT_EQ(talked["bubbles"][slot]["text"], namedLine(speaker, column)) << "seed " << seed;
        }
    }
}

TEST(ChickenSelect, WhenTheWhiteChickenWasLostTheFirstSpeakerMissesItsWink) {
    // Indexed by chicken number; entry 0 is empty because the white chicken is the lost one and
    // cannot speak.
    const std::vector<std::string> missWhite = {"", "윙크가 귀여운 친구였는데...", "뒤를 잘 확인 하면서 갔어야 했는데...",
                                                "내 능력이 백숙이한테 갔더라면..", "같이 순간이동 할 수 있었으면..."};
    Script s;
    s.setInt("inGame.saveMapid", 4);  // forest, chapter 1
    s.setString("inGame.remainChicken", "1 2 3 4");
    s.setInt("inGame.saveCurrentChickenIndex", 0);
    s.openSelectAtStoredMap();
    s.step(2 * kFps + 10);
    s.state("talked");
    s.find("Chapter1 Slot3", "slot3");
    s.click("BlockTouchPanel");
    s.step(5 * kFps);
    // The button number is a place, not a chicken: in the party 1 2 3 4, place 3 is chicken 4, the
    // number expected in the stored key below.
    s.click("SelectBtn3");
    s.step(kFps + 10);
    s.click("StartButton");
    s.step(1);
    s.prefs("startedKeys");
    s.state("started");
    s.run();

    const json talked = s.select("talked");
    EXPECT_EQ(talked["curChapter"], 1);
    // Only the first speaker is tied to column 4, so the others are not checked.
    EXPECT_EQ(talked["randTalk"][0], 4);
    const int firstSlot = talked["randChickenIdx"][0];
    const int firstSpeaker = talked["randChicken"][0];
    EXPECT_EQ(talked["bubbles"][firstSlot]["text"], missWhite[static_cast<std::size_t>(firstSpeaker)]);
    EXPECT_EQ(spriteOf(s.at("slot3")), "select/pose1_skyblue");

    // Later chapters keep the stored map: only the very first choice moves it to 1.
    const json& keys = s.at("startedKeys")["secure"];
    EXPECT_EQ(keys.value("inGame.saveCurrentChickenIndex", -1), 4);
    EXPECT_EQ(keys.value("inGame.saveMapid", -1), 4);
    EXPECT_EQ(s.at("started")["statics"]["targetMapId"], 4);
}

TEST(ChickenSelect, ChapterShownIsTheMapIdDividedByThree) {
    // Integer division, tried on both sides of a boundary: 2 / 3 is 0 and 3 / 3 is 1, 5 / 3 is 1
    // and 6 / 3 is 2.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {10, 3}, {13, 4}};
    for (const auto& [mapId, chapter] : cases) {
        Script s;
        s.setInt("inGame.saveMapid", mapId);
        s.setString("inGame.remainChicken", "4");
        s.openSelectAtStoredMap();
        s.state("opened");
        s.find("Stage" + std::to_string(chapter), "stage");
        s.run();
        EXPECT_EQ(s.select("opened")["curChapter"], chapter) << "map " << mapId;
        EXPECT_TRUE(activeOf(s.at("stage"))) << "map " << mapId;
    }
}

TEST(ChickenSelect, ASmallerPartyShowsOnlyItsChickens) {
    Script s;
    // No map id is stored, so the screen opens on chapter 0 and first-chapter rules apply to a
    // party of two.
    s.setString("inGame.remainChicken", "0 3");
    s.openSelect();
    s.step(2 * kFps + 10);
    s.state("talked");
    for (int i = 0; i < 5; ++i) {
        s.find("Chapter0 Slot" + std::to_string(i), "slot" + std::to_string(i));
        s.find("SelectBtn" + std::to_string(i), "btn" + std::to_string(i));
    }
    s.run();
    const json talked = s.select("talked");
    EXPECT_EQ(talked["livingChicken"], json::array({0, 3}));
    EXPECT_EQ(talked["randChicken"], json::array({0}));  // one speaker, and in the first chapter it is white
    EXPECT_EQ(talked["bubbles"][0]["text"], "나는 왜 능력이 없지?");
    for (int i = 0; i < 5; ++i) {
        // The party fills places from the left: chickens 0 and 3 stand in places 0 and 1, and
        // places 2 to 4 stay empty. The buttons are judged by their activeSelf field, not by the
        // active field that activeOf reads.
        EXPECT_EQ(activeOf(s.at("slot" + std::to_string(i))), i < 2) << i;
        EXPECT_EQ(s.at("btn" + std::to_string(i)).value("activeSelf", false), i < 2) << i;
    }
    EXPECT_EQ(spriteOf(s.at("slot1")), "select/pose38_pink");
}

TEST(ChickenSelect, TheTapThatGoesOnWaitsForTheTalkAndCountsOnce) {
    Script s;
    s.openSelect();
    s.step(kFps);
    s.click("BlockTouchPanel");  // still talking: ignored
    // Long enough for the dim to have appeared if the early tap had counted; earlyDim below shows
    // that it did not.
    s.step(4 * kFps);
    s.find("BlackBG", "earlyDim");
    s.find("GoOnHint", "earlyHint");
    s.state("early");
    s.click("BlockTouchPanel");  // the talk is over: the prompt comes
    s.step(1);
    s.state("accepted");
    s.find("GoOnHint", "acceptedHint");
    s.click("BlockTouchPanel");  // a second tap while the prompt comes up does nothing more
    s.step(4 * kFps + 10);
    s.find("BlackBG", "dim");
    s.find("BlockTouchPanel", "blocker");
    s.run();
    EXPECT_FALSE(activeOf(s.at("earlyDim")));
    EXPECT_TRUE(s.select("early")["canSkipTalk"].get<bool>());
    // The flag drops within a frame of the accepted tap, back to the value it had while the talk
    // was running and taps were ignored.
    EXPECT_FALSE(s.select("accepted")["canSkipTalk"].get<bool>());
    EXPECT_TRUE(activeOf(s.at("earlyHint")));  // the "touch the screen" caption asks for the tap
    EXPECT_FALSE(activeOf(s.at("acceptedHint")));
    EXPECT_TRUE(activeOf(s.at("dim")));
    EXPECT_NEAR(s.at("dim")["components"]["Image"]["color"][3].get<float>(), 190.0f / 255.0f, 1e-3);
    // Once the prompt is up, touches reach the chickens.
    EXPECT_FALSE(s.at("blocker")["components"]["Image"]["raycastTarget"].get<bool>());
}

TEST(ChickenSelect, TheCardMustBeClosedBeforeAnotherChickenIsShown) {
    Script s;
    s.openSelect();
    s.step(2 * kFps + 10);
    s.click("BlockTouchPanel");
    s.step(5 * kFps);
    s.click("SelectBtn1");
    s.step(10);
    // Pressed ten frames after the first button, then given a full second, so a late switch to
    // chicken 4 would show in the name and in curAbility.
    s.click("SelectBtn4");  // the card is out: nothing
    s.step(kFps);
    s.state("second");
    s.find("PlayerName", "secondName");
    s.click("CloseButton");
    s.step(kFps + 10);
    s.state("closed");
    s.click("CloseButton");  // already closed: nothing
    s.step(1);
    s.state("closedAgain");
    s.click("SelectBtn4");
    s.step(kFps + 10);
    s.state("third");
    s.find("PlayerName", "thirdName");
    s.find("PlayerAbilityName", "thirdAbility");
    s.run();
    EXPECT_EQ(s.select("second")["curAbility"], 1);
    EXPECT_EQ(textOf(s.at("secondName")), "토닭이");
    const json closed = s.select("closed");
    EXPECT_FALSE(closed["isPanelShow"].get<bool>());
    EXPECT_NEAR(closed["panelX"].get<float>(), closed["defaultAbilityPanelPosX"].get<float>(), 1e-3);
    // Closing a closed card must not start another slide.
    EXPECT_FALSE(s.select("closedAgain")["panelMoving"].get<bool>());
    EXPECT_EQ(s.select("third")["curAbility"], 4);
    EXPECT_EQ(textOf(s.at("thirdName")), "태일이");
    EXPECT_EQ(textOf(s.at("thirdAbility")), "순간이동");
}

TEST(ChickenSelect, SoundSwitchedOffMutesTheTapAndTheMusic) {
    Script s;
    // Both switches are stored before the screen opens, and the mute flags are read after its
    // first frame.
    s.setBool("inGame.SFX", false);
    s.setBool("inGame.BGM", false);
    s.openSelect();
    s.step(1);
    s.find("ChickenSelect", "self");
    s.find("BGM", "music");
    s.run();
    EXPECT_TRUE(s.at("self")["components"]["AudioSource"]["mute"].get<bool>());
    EXPECT_TRUE(s.at("music")["components"]["AudioSource"]["mute"].get<bool>());
}

TEST(ChickenSelect, AStoredPartyWithNonChickensLeavesThemOutWithAWarning) {
    Script s;
    // Chickens are numbered 0 to 4, so 9 is left out of the party and the 12 stored below names no
    // chicken either.
    s.setString("inGame.remainChicken", "0 9 2");
    s.setInt("inGame.saveCurrentChickenIndex", 12);
    s.openSelect();
    s.step(2 * kFps + 10);
    s.state("talked");
    s.run();
    const json talked = s.select("talked");
    EXPECT_EQ(talked["livingChicken"], json::array({0, 2}));
    // 5 lies just past the last chicken, so no real one is taken for the lost friend.
    EXPECT_EQ(talked["deadChickenIdx"], 5);
    // Exactly one warning for each bad key, so neither is reported again on later frames.
    EXPECT_EQ(logLinesWith(s.at("log"), "warning", "inGame.remainChicken"), 1);
    EXPECT_EQ(logLinesWith(s.at("log"), "warning", "inGame.saveCurrentChickenIndex"), 1);
}

}  // namespace
}  // namespace hl
