// The chapter cutscene played through the program from a fresh data folder:
// which chapter plays for the map the game moved on to, who is shown leaving
// and who stays, the fresh lives, and the way on to the chicken select.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../app/RunGame.h"
#include "support/PngPicture.h"

namespace hl {
namespace {

using nlohmann::json;

constexpr int kFps = 60;

class Script {
public:
    void cmd(const json& c, const std::string& label = "") {
        if (!label.empty()) labels_.push_back({label, lines_.size()});
        lines_.push_back(c.dump());
    }
    void step(int frames) { cmd({{"cmd", "step"}, {"frames", frames}}); }
    void state(const std::string& label) { cmd({{"cmd", "state"}}, label); }
    void find(const std::string& name, const std::string& label) { cmd({{"cmd", "find"}, {"name", name}}, label); }
    void prefs(const std::string& label) { cmd({{"cmd", "prefs"}}, label); }
    void setInt(const std::string& key, int v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"int", v}}); }
    void setString(const std::string& key, const std::string& v) {
        cmd({{"cmd", "set_pref"}, {"key", key}, {"string", v}});
    }
    // The map id reaches the cutscene the way a restarted game gets it: the loading
    // screen reads the stored one. Then the cutscene opens directly, as the stage does.
    void openCutsceneAfterMap(int mapId) {
        setInt("inGame.saveMapid", mapId);
        cmd({{"cmd", "load"}, {"scene", "Title"}, {"via", "Loading"}});
        step(4 * kFps);
        setInt("inGame.tempLife", 2);  // a chapter that cost lives
        cmd({{"cmd", "load"}, {"scene", "CutScenes"}});
    }

    void run(const std::string& extra = "") {
        test::TempDir data;
        labels_.push_back({"log", lines_.size()});
        lines_.push_back(R"({"cmd":"log","since":0})");
        lines_.push_back(R"({"cmd":"quit"})");
        auto r = test::runGame("--headless --drive --seed 3 --data-dir " + data.path.string() + " " + extra, lines_);
        ASSERT_EQ(r.exitCode, 0);
        answers_ = r.json();
    }
    const json& at(const std::string& label) const {
        static const json missing;
        for (const auto& [name, index] : labels_)
            if (name == label) return index < answers_.size() ? answers_[index] : missing;
        return missing;
    }

private:
    std::vector<std::string> lines_;
    std::vector<std::pair<std::string, std::size_t>> labels_;
    std::vector<json> answers_;
};

int logLinesWith(const json& log, const std::string& level, const std::string& needle) {
    int n = 0;
    for (const auto& line : log["lines"])
        if (line["level"] == level && line["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
}

struct ChapterCase {
    int mapId;           // the first map of the next chapter
    int chapter;         // CutScenes value
    std::string group;   // its group of figures
    std::string timeline;
    std::string party;   // "inGame.remainChicken" after the leaving chicken was taken out
    int leaving;         // "inGame.saveCurrentChickenIndex"
};

void PrintTo(const ChapterCase& c, std::ostream* os) { *os << "map " << c.mapId << " (" << c.group << ")"; }

class ChapterCutscene : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(ChapterCutscene, PlaysTheFinishedChapterWithTheRealPartyThenGoesToChickenSelect) {
    const ChapterCase& c = GetParam();
    Script s;
    s.setString("inGame.remainChicken", c.party);
    s.setInt("inGame.saveCurrentChickenIndex", c.leaving);
    s.openCutsceneAfterMap(c.mapId);
    s.step(1);
    s.state("start");
    s.prefs("keys");
    for (const char* g : {"Farm", "Forest", "Mountian", "Cave"}) s.find(g, std::string("group ") + g);
    s.step(2 * kFps);
    s.state("middle");
    s.step(6 * kFps);
    s.state("after");
    s.run();

    const json& start = s.at("start");
    ASSERT_EQ(start.value("scene", ""), "CutScenes");
    EXPECT_EQ(start["timeScale"], 1.0);
    const json cut = start["cutscene"];
    ASSERT_TRUE(cut.is_object()) << start.dump();
    EXPECT_EQ(cut["cutScenes"], c.chapter);
    const std::string timeline = cut.value("timeline", "");
    // The timeline is named by its path inside the assets folder, so the state never depends on where
    // the game was installed.
    EXPECT_EQ(timeline, c.timeline);
    EXPECT_TRUE(cut["playing"].get<bool>());
    EXPECT_EQ(s.at("keys")["secure"]["inGame.tempLife"], 9);

    for (const char* g : {"Farm", "Forest", "Mountian", "Cave"})
        EXPECT_EQ(s.at(std::string("group ") + g).value("active", false), c.group == g) << g;

    // The figure named "... Leaving" wears the chicken that played; every other figure a
    // different survivor, each at most once, and nobody outside the party.
    std::vector<int> party;
    for (char ch : c.party)
        if (ch != ' ') party.push_back(ch - '0');
    std::set<int> seen;
    int leavingFigures = 0;
    const json& figures = cut["figures"];
    const json& cast = cut["cast"];
    ASSERT_EQ(figures.size(), cast.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const std::string name = figures[i];
        const int chicken = cast[i];
        if (name.find("Leaving") != std::string::npos) {
            ++leavingFigures;
            EXPECT_EQ(chicken, c.leaving) << name;
        } else {
            EXPECT_NE(std::find(party.begin(), party.end(), chicken), party.end()) << name << " " << chicken;
            EXPECT_TRUE(seen.insert(chicken).second) << "survivor " << chicken << " shown twice";
        }
    }
    EXPECT_EQ(leavingFigures, 1);
    EXPECT_EQ(seen.size(), party.size()) << "every survivor has a figure";

    EXPECT_EQ(s.at("middle").value("scene", ""), "CutScenes");
    EXPECT_EQ(s.at("after").value("scene", ""), "ChickenSelectScene");
    EXPECT_EQ(logLinesWith(s.at("log"), "error", "CutScene"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, ChapterCutscene,
    ::testing::Values(ChapterCase{4, 0, "Farm", "anim/cutscene_farm.json", "0 1 3 4", 2},
                      ChapterCase{7, 1, "Forest", "anim/cutscene_forest.json", "1 3 4", 0},
                      ChapterCase{8, 1, "Forest", "anim/cutscene_forest.json", "1 3 4", 0},
                      ChapterCase{10, 2, "Mountian", "anim/cutscene_mountain.json", "1 4", 3},
                      ChapterCase{13, 3, "Cave", "anim/cutscene_cave.json", "4", 1}));

TEST(ChapterCutscene, TheLeavingFigureShowsThePlayedChickenInItsSpritesAndTheFigureIsDrawnSo) {
    Script s;
    s.setString("inGame.remainChicken", "0 1 3 4");
    s.setInt("inGame.saveCurrentChickenIndex", 2);
    s.openCutsceneAfterMap(4);
    s.step(3);
    s.find("Farm Leaving", "leaving");
    s.run();
    const json& leaving = s.at("leaving");
    EXPECT_EQ(leaving["components"]["SpriteRenderer"].value("sprite", ""), "chicken_blue/idle_0") << leaving.dump();
    EXPECT_EQ(leaving["components"]["PlayerSprites"].value("targetSheet", -1), 2);
}

TEST(ChapterCutscene, AMapOutsideTheChaptersGoesStraightOnToChickenSelect) {
    // Map 2 is inside chapter one: no chapter has ended, so no cutscene fits.
    Script s;
    s.openCutsceneAfterMap(2);
    s.step(3);
    s.state("after");
    s.run();
    EXPECT_EQ(s.at("after").value("scene", ""), "ChickenSelectScene");
    EXPECT_EQ(logLinesWith(s.at("log"), "error", "no cutscene for map 2"), 1);
}

TEST(ChapterCutscene, AHandEditedPartyThatStillNamesTheLeavingChickenShowsItOnlyLeaving) {
    Script s;
    s.setString("inGame.remainChicken", "0 1 2 3 4");
    s.setInt("inGame.saveCurrentChickenIndex", 0);
    s.openCutsceneAfterMap(4);
    s.step(1);
    s.state("start");
    s.run();
    const json cut = s.at("start")["cutscene"];
    ASSERT_TRUE(cut.is_object());
    int whites = 0;
    for (const auto& chicken : cut["cast"]) whites += chicken == 0;
    EXPECT_EQ(whites, 1);
    EXPECT_EQ(cut["leavingChicken"], 0);
}

TEST(ChapterCutscene, AMomentOfTheFarmFarewellIsDrawn) {
    const std::string shot = std::string(HENLOOP_BINARY_DIR) + "/cutscene_farm.png";
    std::remove(shot.c_str());
    Script s;
    s.setString("inGame.remainChicken", "0 1 3 4");
    s.setInt("inGame.saveCurrentChickenIndex", 2);
    s.openCutsceneAfterMap(4);
    s.step(static_cast<int>(3.8 * kFps));
    s.cmd({{"cmd", "screenshot"}, {"path", shot}}, "shot");
    s.run("--offscreen 960x540");
    EXPECT_TRUE(s.at("shot").value("ok", false)) << s.at("shot").dump();
    const PixelImage picture = test::readPng(shot);
    ASSERT_FALSE(picture.empty()) << shot;

    // The blue chicken that played rises into the sky in its own colours; the
    // white one waits on the ground among the others, under the farm's sky.
    int blueUp = 0, blueDown = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgba8 c = picture.at(x, y);
            if (c.b > 150 && c.r < 90 && c.g < 140) ++(y < picture.height / 2 ? blueUp : blueDown);
        }
    EXPECT_GT(blueUp, 600) << "the leaving chicken is not in the sky";
    EXPECT_LT(blueDown, blueUp / 10) << "a blue chicken still on the ground";
    EXPECT_GT(test::shareAround(picture, 0.48, 0.72, 8, 8, test::whiteish), 0.5) << "no white chicken waiting";
    EXPECT_TRUE(test::near(test::pixelAt(picture, 0.02, 0.04), {129, 201, 240}))
        << test::rgb(test::pixelAt(picture, 0.02, 0.04));
}

}  // namespace
}  // namespace hl
