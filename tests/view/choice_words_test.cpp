// Words in scene data that pick one of a few choices (a text anchor, a draw
// mode, a shape): any letter case and separator style reads the same, old
// spellings still load, and a wrong word is one problem naming the file, the
// field and every word that would have been taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/SceneLoader.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/Shape.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "support/CaseNames.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// One object named "Thing" carrying `components`, loaded from a scene file.
class ChoiceScene {
public:
    // `components` is pasted into the JSON array as it stands, so it must be one or more complete
    // objects with commas between them. The process id keeps test processes running side by side
    // off each other's files, and the counter does the same for several scenes within one process.
    explicit ChoiceScene(const std::string& components)
        : path_(std::filesystem::temp_directory_path() /
                ("henloop-choice-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".json")) {
        std::ofstream(path_) << R"({"objects": [{"name": "Thing", "components": [)" << components << "]}]}";
        // Empties the list first, so that what problems() returns comes from this load alone;
        // WrongAnchors counts on exactly one entry.
        v.engine->loader().clearProblems();
        v.engine->loader().loadSceneFile(path_.string(), v.scene());
    }
    ~ChoiceScene() { std::filesystem::remove(path_); }

    template <class T>
    T* get() {
        // Null when the object did not load or lacks the component, so tests assert on the pointer
        // before reading through it.
        GameObject* o = v.scene().find("Thing");
        return o ? o->getComponent<T>() : nullptr;
    }
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        for (const auto& p : v.engine->loader().problems()) out.push_back(p.text());
        return out;
    }
    std::string file() const { return path_.string(); }

    // Public because the copy test reaches the scene and the loader through it. It is built before
    // the constructor body runs, which already needs the loader.
    ViewEngine v{std::make_unique<NullRenderer>()};

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

struct AnchorSpelling {
    const char* name;
    // A raw JSON token, quotes included: "\"Center\"" loads as a word, while a bare 5 loads as a
    // number.
    const char* value;  // as written in the file
    TextAnchor anchor;
};

class AnchorWords : public ::testing::TestWithParam<AnchorSpelling> {};

TEST_P(AnchorWords, ReadAsTheSameAnchor) {
    const AnchorSpelling& c = GetParam();
    ChoiceScene s(std::string(R"({"type": "TextLabel", "text": "hi", "alignment": )") + c.value + "}");
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(s.problems().empty()) << s.problems().front();
    ASSERT_NE(s.get<TextLabel>(), nullptr);
    EXPECT_EQ(s.get<TextLabel>()->alignment, c.anchor);
}

// Numbers count from zero in the order the problem text lists the anchors: top-left 0, top 1,
// top-right 2, left 3, center 4, right 5.
INSTANTIATE_TEST_SUITE_P(
    Spellings, AnchorWords,
    ::testing::Values(AnchorSpelling{"AsTheScenesWriteIt", R"("top-left")", TextAnchor::TopLeft},
                      AnchorSpelling{"Capitalised", R"("Center")", TextAnchor::Center},
                      AnchorSpelling{"CamelCase", R"("TopRight")", TextAnchor::TopRight},
                      AnchorSpelling{"UpperWithUnderscore", R"("BOTTOM_RIGHT")", TextAnchor::BottomRight},
                      AnchorSpelling{"WithASpace", R"("bottom left")", TextAnchor::BottomLeft},
                      AnchorSpelling{"OldMiddle", R"("middle")", TextAnchor::Center},
                      AnchorSpelling{"OldTopCenter", R"("top-center")", TextAnchor::Top},
                      AnchorSpelling{"ByNumber", "5", TextAnchor::Right}),
    NameOf{});

TEST(ChoiceWords, DrawModesAndShapesReadInAnySpelling) {
    // Both components sit on the same object, so one empty problem list covers both words.
    ChoiceScene s(R"({"type": "SpriteRenderer", "drawMode": "Sliced"}, {"type": "Shape", "shape": "RECT"})");
    EXPECT_TRUE(s.problems().empty()) << s.problems().front();
    ASSERT_NE(s.get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(s.get<SpriteRenderer>()->drawMode, SpriteDrawMode::Sliced);
    ASSERT_NE(s.get<Shape>(), nullptr);
    EXPECT_EQ(s.get<Shape>()->shape, ShapeKind::Box);  // "rect" is the box's old name
}

struct WrongWord {
    const char* name;
    const char* value;
    // Searched for joined straight onto the list of accepted words, so it has to begin with the
    // comma that follows the list. When empty, only the list itself is checked.
    const char* said;  // the end of the problem line
};

class WrongAnchors : public ::testing::TestWithParam<WrongWord> {};

TEST_P(WrongAnchors, AreOneProblemListingTheWordsAndKeepTheDefault) {
    const WrongWord& c = GetParam();
    ChoiceScene s(std::string(R"({"type": "TextLabel", "text": "hi", "alignment": )") + c.value + "}");
    const auto lines = s.problems();
    // Stops the test here on any other count, since lines[0] is read below.
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 can match only at the very start, so a result of 0 means the line
    // opens with the file's path.
    EXPECT_EQ(lines[0].rfind(s.file(), 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("'alignment'"), std::string::npos) << lines[0];
    // Each anchor once, by the name it is written back as; old spellings are not offered.
    const std::string accepted = R"(expected one of "top-left", "top", "top-right", "left", "center", "right", )"
                                 R"("bottom-left", "bottom", "bottom-right")";
    EXPECT_NE(lines[0].find(accepted + c.said), std::string::npos) << lines[0];
    ASSERT_NE(s.get<TextLabel>(), nullptr);
    // The bad field costs only itself: the label is still created, with its anchor at Center.
    EXPECT_EQ(s.get<TextLabel>()->alignment, TextAnchor::Center);
}

// The last anchor is number 8, so 9 is the first one out of range. 1.5 must be refused, not
// rounded to a neighbouring anchor, and "topp-left" is not matched to the nearest word.
INSTANTIATE_TEST_SUITE_P(Values, WrongAnchors,
                         ::testing::Values(WrongWord{"UnknownWord", R"("somewhere")", R"(, not "somewhere")"},
                                           WrongWord{"WordsRunTogetherWrongly", R"("topp-left")", R"(, not "topp-left")"},
                                           WrongWord{"NumberPastTheLast", "9", ""},
                                           WrongWord{"NegativeNumber", "-1", ""},
                                           WrongWord{"Fraction", "1.5", ""},
                                           WrongWord{"NotAWordAtAll", "true", ""}),
                         NameOf{});

TEST(ChoiceWords, ACopyWritesTheAnchorBackByItsOwnName) {
    // An old spelling in capitals, so the word read differs from the word written in both case and
    // name.
    ChoiceScene s(R"({"type": "TextLabel", "text": "hi", "alignment": "MIDDLE"})");
    GameObject* thing = s.v.scene().find("Thing");
    ASSERT_NE(thing, nullptr);
    const nlohmann::json written = s.v.engine->loader().writeObject(*thing, SaveContext{});
    // dump() without an indent puts no space after the colon, and the searched text matches that.
    EXPECT_NE(written.dump().find(R"("alignment":"center")"), std::string::npos) << written.dump();
    const auto copy = s.v.engine->loader().copyObject(*thing);
    ASSERT_NE(copy->getComponent<TextLabel>(), nullptr);
    EXPECT_EQ(copy->getComponent<TextLabel>()->alignment, TextAnchor::Center);
}

}  // namespace
}  // namespace hl::test
