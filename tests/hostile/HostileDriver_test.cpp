// Crafted driver input, played through the real program: every line gets an
// answer and the game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/RunGame.h"
#include "hostile/Crafted.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string driveArgs(const TempDir& data, const std::string& extra = "") {
    return "--headless --drive --data-dir " + data.path.string() + (extra.empty() ? "" : " " + extra);
}

// A value nested 200,000 deep used to be copied level by level until the stack ran out.
TEST(HostileDriver, ADeeplyNestedCommandIsRefusedAndTheNextOneAnswered) {
    TempDir data;
    auto r = runGame(driveArgs(data), {R"({"cmd":"set_pref","key":"k","string":)" + nested("[", "", "]", kCrushingDepth) + "}",
                                       R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    EXPECT_EQ(r.exitCode, 0);
    auto a = r.json();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], (json{{"ok", false}, {"error", "nested deeper than 64 levels"}}));
    EXPECT_TRUE(a[1].value("ok", false));
}

// The log holds a line quoting a byte that is not UTF-8 (the assets folder's
// name here); the log command used to abort the program when it wrote it.
TEST(HostileDriver, LogLinesWithBytesThatAreNotUtf8AreAnsweredAsValidText) {
    TempDir data;
    // The shipped assets under an odd name, with one more scene whose problem line names its file.
    const fs::path shipped = fs::path(HENLOOP_SOURCE_DIR) / "assets";
    const fs::path odd = data.path / "assets-\xff\xfe";
    fs::create_directories(odd / "scenes");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), odd / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
        fs::create_symlink(entry.path(), odd / "scenes" / entry.path().filename());
    std::ofstream(odd / "scenes/Odd.json") << R"({"objects": [{"prefab": "Nowhere"}]})";
    auto r = runGame(driveArgs(data, "--assets '" + odd.string() + "'"),
                     {R"({"cmd":"load","scene":"Odd"})", R"({"cmd":"log"})", R"({"cmd":"quit"})"});
    EXPECT_EQ(r.exitCode, 0);
    auto a = r.json();
    ASSERT_EQ(a.size(), 3u);
    ASSERT_TRUE(a[1].value("ok", false)) << r.lines[1];
    bool quoted = false;
    for (const auto& line : a[1]["lines"])
        if (line["text"].get<std::string>().find("assets-\xEF\xBF\xBD\xEF\xBF\xBD") != std::string::npos) quoted = true;
    EXPECT_TRUE(quoted) << "some line names the folder, its odd bytes replaced: " << r.lines[1];
}

TEST(HostileDriver, OutOfRangeRequestsAreRefused) {
    struct Case {
        const char* name;
        std::string command;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a step that would run for days", R"({"cmd":"step","frames":1000000000})", "frames: at most 100000 frames in one step"},
        {"an int past 32 bits", R"({"cmd":"set_pref","key":"inGame.saveMapid","int":4294967297})",
         "int: 4294967297 is out of range (-2147483648 to 2147483647)"},
        {"an int below 32 bits", R"({"cmd":"set_pref","key":"inGame.saveMapid","int":-2147483649})",
         "int: -2147483649 is out of range (-2147483648 to 2147483647)"},
        {"an int past 64 bits", R"({"cmd":"set_pref","key":"inGame.saveMapid","int":18446744073709551615})",
         "int: 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
    };
    TempDir data;
    std::vector<std::string> lines;
    for (const auto& c : cases) lines.push_back(c.command);
    lines.push_back(R"({"cmd":"prefs"})");
    lines.push_back(R"({"cmd":"quit"})");
    const auto began = std::chrono::steady_clock::now();
    auto r = runGame(driveArgs(data), lines);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(60));
    auto a = r.json();
    ASSERT_EQ(a.size(), cases.size() + 2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(a[i], (json{{"ok", false}, {"error", cases[i].error}}));
    }
    EXPECT_FALSE(a[cases.size()]["secure"].contains("inGame.saveMapid")) << "nothing cut down was stored";
}

TEST(HostileDriver, AFrameStepThatIsNotANumberIsRefused) {
    TempDir data;
    for (const char* step : {"nan", "inf", "-nan"}) {
        SCOPED_TRACE(step);
        auto r = runGame("--headless --frames 3 --frame-step " + std::string(step) + " --data-dir " + data.path.string());
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.lines.empty() || r.lines[0].find("\"frame\"") == std::string::npos);
    }
}

// Screenshots go below the data folder or the --screenshot-dir folder, and
// replace only a PNG picture.
TEST(HostileDriver, ScreenshotsAreWrittenOnlyWhereThePlayerAllowed) {
    TempDir data, elsewhere;
    const fs::path notes = data.path / "notes.png";  // named like a picture, holding text
    std::ofstream(notes) << "keep me";
    const fs::path outside = elsewhere.path / "shot.png";
    const fs::path link = data.path / "link.png";
    fs::create_symlink(elsewhere.path / "target.png", link);
    auto shot = [](const std::string& path) { return json{{"cmd", "screenshot"}, {"path", path}}.dump(); };
    auto r = runGame(driveArgs(data, "--scene Showcase --offscreen 64x64"),
                     {R"({"cmd":"step"})", shot("shot.png"), shot("shot.png"), shot(outside.string()),
                      shot((data.path / "../escape.png").string()), shot(notes.string()), shot(link.string()),
                      shot((data.path / "shot.txt").string()), R"({"cmd":"quit"})"});
    auto a = r.json();
    ASSERT_EQ(a.size(), 9u);
    EXPECT_TRUE(a[1].value("ok", false)) << r.lines[1];  // relative: in the data folder
    EXPECT_TRUE(a[2].value("ok", false)) << r.lines[2];  // our own picture is replaced
    EXPECT_TRUE(fs::is_regular_file(data.path / "shot.png"));
    for (std::size_t i = 3; i < 8; ++i) EXPECT_FALSE(a[i].value("ok", true)) << r.lines[i];
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(elsewhere.path / "target.png"));
    EXPECT_FALSE(fs::exists(data.path.parent_path() / "escape.png"));
    std::ifstream kept(notes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");

    // The folder named on the command line is allowed.
    auto allowed = runGame(driveArgs(data, "--scene Showcase --offscreen 64x64 --screenshot-dir " + elsewhere.path.string()),
                           {R"({"cmd":"step"})", shot(outside.string()), R"({"cmd":"quit"})"});
    ASSERT_EQ(allowed.lines.size(), 3u);
    EXPECT_TRUE(allowed.json()[1].value("ok", false)) << allowed.lines[1];
    EXPECT_TRUE(fs::is_regular_file(outside));
}

// Phones track ten fingers at once; further fingers wait until one lifts.
TEST(HostileDriver, ThousandsOfFingersAreBoundedAsOnADevice) {
    Engine engine{EngineConfig{}};
    Input input;
    engine.addSystem(&input);
    for (int finger = 0; finger < 20000; ++finger) input.setTouch(finger, {1.0f * finger, 10.0f}, true);
    engine.tick(1.0 / 60.0);
    ASSERT_EQ(input.touches().size(), Input::kMaxTouches);
    EXPECT_EQ(input.touches().back().fingerId, 9);
    input.setTouch(3, {0, 0}, false);
    input.setTouch(20001, {5, 5}, true);  // still full until the lift is seen
    engine.tick(1.0 / 60.0);
    engine.tick(1.0 / 60.0);
    input.setTouch(20001, {5, 5}, true);
    engine.tick(1.0 / 60.0);
    EXPECT_EQ(input.touches().size(), Input::kMaxTouches);
    EXPECT_EQ(input.touches().back().fingerId, 20001);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Found by the replay fuzzer: a "down" that is not true or false threw out of the reader and aborted.
TEST(HostileDriver, ARecordingWithAWrongKindOfValueIsRefusedWithItsLine) {
    TempDir data;
    const auto replay = data.path / "odd.replay";
    std::ofstream(replay) << R"({"henloopReplay": 1, "seed": 1, "scene": "Title"})" << "\n"
                          << R"({"f": 3, "key": "Jump", "down": 1})" << "\n";
    std::ofstream(data.path / "deep.replay") << R"({"henloopReplay": 1, "seed": 1, "scene": "Title"})" << "\n"
                                             << R"({"f": 3, "key": "Jump", "down": )" + nested("[", "", "]", kCrushingDepth) + "}\n";
    for (const char* name : {"odd.replay", "deep.replay"}) {
        SCOPED_TRACE(name);
        auto r = runGame("--headless --replay " + (data.path / name).string() + " --data-dir " + data.path.string());
        EXPECT_EQ(r.exitCode, 1) << "a signal reads as -1";
        std::ifstream log(data.path / "henloop.log");
        const std::string text(std::istreambuf_iterator<char>(log), {});
        EXPECT_NE(text.find(std::string(name) + ": line 2: "), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace hl::test
