// The chicken select texts come from assets/data/chicken_select_dialogue.json:
// a broken file is named line by line, what it could not give stays empty,
// the screen still plays, and --validate lists the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../app/RunGame.h"
#include "frontend/ChickenSelectDialogue.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Feeds whole and damaged dialogue files to the loader and to the real program, and compares the
// problem lines that come back. The damage is mostly done by parsing the shipped JSON, changing
// one or two spots and dumping it, so the rest of the text stays good. Loader tests write the
// result to a temporary file for fromFile; the program test needs a complete assets folder, which
// DialogueSandbox assembles from links around its own dialogue file.
const fs::path kAssets = fs::path(HENLOOP_SOURCE_DIR) / "assets";

// If the shipped file cannot be opened, the parse throws on the empty input, so a test never goes
// on with an empty object.
json shippedDialogue() {
    std::ifstream in(kAssets / ChickenSelectDialogue::kFile);
    return json::parse(in);
}

// An assets folder that is the game's own but for a dialogue file of the test's.
struct DialogueSandbox {
    // Must stay declared before assets, whose initializer reads dir.path: members are built in
    // declaration order.
    test::TempDir dir;
    fs::path assets = dir.path / "assets";
    explicit DialogueSandbox(const std::string& dialogueText) {
        fs::create_directories(assets / "data");
        // Top-level entries are linked whole, except data: that has to be a real folder because
        // one file in it differs.
        for (const auto& entry : fs::directory_iterator(kAssets))
            if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(kAssets / "data"))
            if (entry.path().filename() != fs::path(ChickenSelectDialogue::kFile).filename())
                fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());
        // The loop above skipped this name, so a new file is created here. Had it been linked too,
        // this write would go through the link into the shipped file. The temporary stream closes
        // at the end of the statement, so the text is on disk before the program starts.
        std::ofstream(assets / ChickenSelectDialogue::kFile) << dialogueText;
    }
    std::string file() const { return (assets / ChickenSelectDialogue::kFile).string(); }
};

// text is a function so that the JSON is built when its case runs, under that case's trace. check
// may be null where the problem lines say enough.
struct BrokenCase {
    const char* name;
    std::function<std::string()> text;
    std::vector<std::string> problems;  // after "<file>: "
    std::function<void(const ChickenSelectDialogue&)> check;
};

// Each call edits a freshly parsed copy, so one case cannot leak into the next.
std::string edited(const std::function<void(json&)>& edit) {
    json j = shippedDialogue();
    edit(j);
    return j.dump();
}

TEST(ChickenSelectDialogue, TheShippedFileReadsWithoutAProblemAndFillsInTheLostFriend) {
    std::vector<std::string> problems;
    const auto d = ChickenSelectDialogue::fromFile((kAssets / ChickenSelectDialogue::kFile).string(), problems);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_EQ(d.chickens[3].name, "딸기");
    // The arguments are the speaker, the talk column and the lost friend's name, which is put into
    // the line.
    EXPECT_EQ(d.line(2, 1, "백숙이"), "백숙이가 어디갔지?");
    // A name is passed here too, but the line in this column does not use it.
    EXPECT_EQ(d.line(1, ChickenSelectDialogue::kLostWhiteColumn, "백숙이"), "윙크가 귀여운 친구였는데...");
    EXPECT_EQ(d.line(4, 6, "x"), "") << "no such column";
}

TEST(ChickenSelectDialogue, ABrokenFileIsNamedLineByLineAndKeepsWhatItCouldRead) {
    const std::vector<BrokenCase> cases = {
        {"not JSON", [] { return std::string("{ \"chickens\": ["); }, {"not valid JSON"},
         [](const ChickenSelectDialogue& d) { EXPECT_EQ(d.chickens[0].name, ""); }},
        {"no list of chickens", [] { return std::string(R"({"chicken": []})"); },
         {"chicken: unknown field", "chickens: expected a list of the 5 chickens"}, nullptr},
        {"a text of the wrong kind",
         [] { return edited([](json& j) { j["chickens"][2]["name"] = 7; }); }, {"chickens[2].name: expected a text"},
         [](const ChickenSelectDialogue& d) {
             EXPECT_EQ(d.chickens[2].name, "");
             EXPECT_EQ(d.chickens[2].abilityTitle, "시간 가속") << "the rest of the entry is kept";
             EXPECT_EQ(d.chickens[3].name, "딸기");
         }},
        {"a missing line",
         [] { return edited([](json& j) { j["chickens"][0].erase("firstChapterLine"); }); },
         {"chickens[0].firstChapterLine: missing; the text stays empty"},
         [](const ChickenSelectDialogue& d) {
             EXPECT_EQ(d.line(0, ChickenSelectDialogue::kFirstChapterColumn, ""), "");
         }},
        {"three lost-friend lines instead of four",
         [] { return edited([](json& j) { j["chickens"][4]["lostFriendLines"].erase(3); }); },
         {"chickens[4].lostFriendLines: expected a list of 4 texts"},
         [](const ChickenSelectDialogue& d) {
             EXPECT_EQ(d.line(4, 0, ""), "");
             EXPECT_EQ(d.line(4, ChickenSelectDialogue::kFirstChapterColumn, ""), "나는 하늘을 날꺼야!!");
         }},
        {"one line not a text",
         [] { return edited([](json& j) { j["chickens"][1]["lostFriendLines"][2] = json::array(); }); },
         {"chickens[1].lostFriendLines[2]: expected a text"},
         [](const ChickenSelectDialogue& d) {
             // In a list of the right length, one bad entry costs only itself; compare the case
             // above.
             EXPECT_EQ(d.line(1, 2, ""), "");
             EXPECT_EQ(d.line(1, 3, "딸기"), "딸기는 우릴 위해 희생했어...");
         }},
        {"a misspelt key", [] { return edited([](json& j) { j["chickens"][3]["abiltyTitle"] = "x"; }); },
         {"chickens[3].abiltyTitle: unknown field"}, nullptr},
        {"four chickens",
         [] { return edited([](json& j) { j["chickens"].erase(4); }); },
         {"chickens: expected 5 chickens (white, brown, blue, pink, sky-blue), found 4"},
         [](const ChickenSelectDialogue& d) {
             EXPECT_EQ(d.chickens[3].name, "딸기");
             EXPECT_EQ(d.chickens[4].name, "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string file = (dir.path / "dialogue.json").string();
        std::ofstream(file) << c.text();
        std::vector<std::string> problems;
        const auto d = ChickenSelectDialogue::fromFile(file, problems);
        // Fatal, because the loop below indexes c.problems with positions from problems. The order
        // of the lines is checked as well.
        ASSERT_EQ(problems.size(), c.problems.size()) << testing::PrintToString(problems);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // rfind with position 0 can match only at the start, so this is a starts-with test.
            EXPECT_EQ(problems[i].rfind(file + ": ", 0), 0u) << "names the file: " << problems[i];
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        }
        if (c.check) c.check(d);
    }
}

TEST(ChickenSelectDialogue, TheScreenPlaysOnWithABrokenFileAndValidateListsIt) {
    // Two texts that surface at different moments: the white chicken's line in its bubble, the
    // blue one's name on its card.
    DialogueSandbox box(edited([](json& j) {
        j["chickens"][0]["firstChapterLine"] = false;
        j["chickens"][2]["name"] = 7;
    }));
    const std::string firstLine = box.file() + ": chickens[0].firstChapterLine: expected a text";
    const std::string secondLine = box.file() + ": chickens[2].name: expected a text";

    test::TempDir data;
    // The checks below pick answers by position, one per command: 2 is the state after the talk, 9
    // and 10 are the card's texts, 11 is the log. A command added in between shifts every later
    // index.
    const std::vector<std::string> script = {
        R"({"cmd":"load","scene":"ChickenSelectScene"})",
        R"({"cmd":"step","frames":130})",
        R"({"cmd":"state"})",
        R"({"cmd":"click","object":"BlockTouchPanel"})",
        R"({"cmd":"step","frames":250})",
        R"({"cmd":"pointer","x":960,"y":315,"down":true})",
        R"({"cmd":"step","frames":1})",
        R"({"cmd":"pointer","x":960,"y":315,"down":false})",
        R"({"cmd":"step","frames":70})",
        R"({"cmd":"find","name":"PlayerName"})",
        R"({"cmd":"find","name":"PlayerAbilityName"})",
        R"({"cmd":"log","since":0})",
        R"({"cmd":"quit"})",
    };
    auto r = test::runGame("--headless --drive --assets " + box.assets.string() + " --data-dir " + data.path.string(),
                           script);
    ASSERT_EQ(r.exitCode, 0);
    const auto a = r.json();
    ASSERT_GE(a.size(), 12u);
    const json& talked = a[2]["chickenSelect"];
    ASSERT_TRUE(talked.is_object()) << a[2].dump();
    EXPECT_TRUE(talked["canSkipTalk"].get<bool>()) << "the talk ran to its end";
    // Before the first chapter the white chicken always speaks: its line is the broken one.
    EXPECT_TRUE(talked["bubbles"][0]["shown"].get<bool>());
    EXPECT_EQ(talked["bubbles"][0]["text"], "");
    // The blue chicken's card: no name, but its power as written.
    EXPECT_EQ(a[9]["components"]["UiText"]["text"], "");
    EXPECT_EQ(a[10]["components"]["UiText"]["text"], "시간 가속");
    int logged = 0;
    // Counts both messages together at error level, so a repeated report would push the total past
    // 2.
    for (const auto& line : a[11]["lines"])
        if (line["level"] == "error" && (line["text"] == firstLine || line["text"] == secondLine)) ++logged;
    EXPECT_EQ(logged, 2) << a[11].dump();

    auto v = test::runGame("--validate --assets " + box.assets.string() + " --data-dir " + data.path.string());
    EXPECT_EQ(v.exitCode, 1);
    // The whole output line must be equal, so validation has to word the problem exactly as the
    // log does.
    EXPECT_NE(std::find(v.lines.begin(), v.lines.end(), firstLine), v.lines.end()) << testing::PrintToString(v.lines);
    EXPECT_NE(std::find(v.lines.begin(), v.lines.end(), secondLine), v.lines.end());
}

}  // namespace
}  // namespace hl
