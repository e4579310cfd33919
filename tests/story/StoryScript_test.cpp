// The story's data file read with faults in it: each fault is one line naming
// the file and the field, the line it spoils is left out or takes a default,
// and the rest of the story is still there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/StoryScript.h"

namespace hl {
namespace {

// Feeds StoryScript::fromFile a story file full of faults and checks two results side by side: the
// list of problems, searched by substring, and the story that survived them. A second test reads
// the game's own file through the same call and expects no problems and fixed line counts per
// chicken. The file must be complete before it is read, which holds because the unnamed output
// stream closes at the end of its statement.
std::string write(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("story-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    std::ofstream(path) << text;
    return path.string();
}

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const auto& p : problems)
        if (p.find(what) != std::string::npos) return true;
    return false;
}

TEST(StoryScript, FaultsAreNamedAndTheRestIsRead) {
    const std::string path = write(R"({
      "godnessColor": "#FFD86B",
      "chickenColors": ["#1", "#2", "#3", "#4", "#5"],
      "names": ["a", "b", "c", "d"],
      "callNames": ["a", "b", "c", "d", "e"],
      "Tutorial": [{"text": "one", "typing": 2}, {"typing": 1}, {"text": "three", "typing": -1}],
      "Ending": [{"speaker": "devil", "text": "x", "typing": 1, "keep": "yes", "for": "brown", "then": "dance"}],
      "EndingSec": "not a list",
      "pictures": {"Ending": [{"chicken": "c"}]},
      "extra": 1})");
    std::vector<std::string> problems;
    const StoryScript story = StoryScript::fromFile(path, problems);
    std::filesystem::remove(path);

    // Each field is looked up with the path in front of it. List entries are named by their index
    // in the file, so the line "three" is reported as Tutorial[2] although it becomes tutorial[1]
    // in the story once the line before it is dropped.
    for (const char* field : {"names", "Tutorial[1]", "Tutorial[2].typing", "Ending[0].speaker", "Ending[0].keep",
                              "Ending[0].for", "Ending[0].then", "EndingSec", "pictures.Ending[0]", "extra"})
        EXPECT_TRUE(mentions(problems, path + ": " + field)) << field;
    ASSERT_EQ(story.tutorial.size(), 2u) << "the line without a text is left out";
    EXPECT_EQ(story.tutorial[1].text, "three");
    EXPECT_EQ(story.tutorial[1].typing, 1.0f) << "a bad typing time falls back to 1 s";
    // Four bad fields do not cost the line itself, whereas a missing text does, as with
    // Tutorial[1].
    ASSERT_EQ(story.ending.size(), 1u);
    EXPECT_EQ(story.ending[0].speaker, StoryScript::Speaker::Plain);
    EXPECT_EQ(story.ending[0].only, -1) << "a bad filter keeps the line for everyone";
    EXPECT_TRUE(story.endingSec.empty());
    EXPECT_EQ(story.callNames[4], "e");
}

TEST(StoryScript, TheGamesFileReadsCleanAndHoldsEveryScript) {
    std::vector<std::string> problems;
    const StoryScript story =
        StoryScript::fromFile(std::string(HENLOOP_SOURCE_DIR) + "/assets/" + StoryScript::kFile, problems);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(story.tutorial.size(), 6u);
    // The white chicken's and the others' lines of each ending.
    EXPECT_EQ(StoryScript::linesFor(story.ending, 0).size(), 20u);
    EXPECT_EQ(StoryScript::linesFor(story.ending, 3).size(), 18u);
    EXPECT_EQ(StoryScript::linesFor(story.endingSec, 0).size(), 29u);
    EXPECT_EQ(StoryScript::linesFor(story.endingSec, 1).size(), 17u);
    StoryScript::Line line;
    line.speaker = StoryScript::Speaker::Chicken;
    line.text = "저는 {name}에요..";
    EXPECT_EQ(story.shownText(line, 4), "<color=#9BE3FA>저는 태일이에요..</color>");
}

}  // namespace
}  // namespace hl
