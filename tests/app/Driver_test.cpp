/*
 * Runs the game as a separate program without a window, sends it JSON commands and checks the
 * answers and the exit code. Answers come back one line per command in the same order, so a test
 * finds its answer by the command's index. Each test has its own data folder, which keeps stored
 * preferences apart.
 */
#include <gtest/gtest.h>

#include "RunGame.h"

using namespace hl::test;
using nlohmann::json;

// The first nine commands must each fail with an error text and leave the game running. Frame 2 in
// the state answer shows that only the valid step moved it: the step of -3 added nothing.
TEST(Driver, BadCommandsAnswerAnErrorAndTheGameGoesOn) {
    TempDir data;
    auto r = runGame("--headless --drive --data-dir " + data.path.string(),
                     {"not json", "[1,2]", R"({"cmd":"fly"})", R"({"cmd":"step","frames":-3})",
                      R"({"cmd":"key","key":"Q","down":true})", R"({"cmd":"key","key":"Jump"})",
                      R"({"cmd":"load","scene":"../../etc/passwd"})", R"({"cmd":"find","name":"nobody"})",
                      R"({"cmd":"screenshot","path":"x.png"})", R"({"cmd":"step","frames":2})", R"({"cmd":"state"})",
                      R"({"cmd":"quit"})"});
    ASSERT_EQ(r.exitCode, 0);
    auto answers = r.json();
    ASSERT_EQ(answers.size(), 12u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << r.lines[i];
        EXPECT_TRUE(answers[i]["error"].is_string()) << r.lines[i];
    }
    EXPECT_TRUE(answers[9]["ok"].get<bool>());
    EXPECT_EQ(answers[10]["frame"], 2);
    EXPECT_EQ(answers[10]["scene"], "Title");
    for (const char* k : {"time", "realTime", "timeScale"}) EXPECT_TRUE(answers[10].contains(k)) << k;
}

TEST(Driver, PreferencesRoundTripThroughTheStore) {
    // Both runs use this one folder, which is what carries the values across. The command with a
    // key but no value must be refused.
    TempDir data;
    auto args = "--headless --drive --data-dir " + data.path.string();
    auto r = runGame(args, {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":4})",
                            R"({"cmd":"set_pref","key":"newbie","bool":false})",
                            R"({"cmd":"set_pref","key":"inGame.remainChicken","string":"0 1 3 4"})",
                            R"({"cmd":"set_pref","key":"x"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_FALSE(r.json()[3]["ok"].get<bool>());
    // A second run of the program reads what the first one stored.
    auto again = runGame(args, {R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_GE(again.lines.size(), 1u);
    auto prefs = again.json()[0]["secure"];
    EXPECT_EQ(prefs["inGame.saveMapid"], 4);
    EXPECT_EQ(prefs["newbie"], false);
    EXPECT_EQ(prefs["inGame.remainChicken"], "0 1 3 4");
}

// Without the driver, the run prints one JSON line with its final frame; an unknown scene ends in
// a nonzero exit code.
TEST(Driver, HeadlessFramesAndUnknownStartScene) {
    TempDir data;
    auto ok = runGame("--headless --frames 12 --data-dir " + data.path.string());
    EXPECT_EQ(ok.exitCode, 0);
    ASSERT_EQ(ok.lines.size(), 1u);
    EXPECT_EQ(json::parse(ok.lines[0])["frame"], 12);
    auto bad = runGame("--headless --frames 1 --scene NoSuchScene --data-dir " + data.path.string());
    EXPECT_NE(bad.exitCode, 0);
}
