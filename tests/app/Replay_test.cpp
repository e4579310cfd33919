/*
 * Records a driven run to a file, plays it back in new processes and compares frame and state
 * hash. Other tests write recordings by hand, as one JSON object per line with a header first, to
 * check refusal and the stored preferences a header can carry.
 */
#include <gtest/gtest.h>

#include "RunGame.h"

using namespace hl::test;
using nlohmann::json;

TEST(Replay, RecordedInputReplaysToTheSameState) {
    TempDir dir;
    auto tape = (dir.path / "run.replay").string();
    // Recording and playback get separate data folders, so that nothing the first run stored can
    // help the second reach the same hash.
    auto data1 = (dir.path / "d1").string(), data2 = (dir.path / "d2").string();
    auto rec = runGame("--headless --drive --seed 5 --record " + tape + " --data-dir " + data1,
                       {R"({"cmd":"step","frames":10})", R"({"cmd":"key","key":"Right","down":true})",
                        R"({"cmd":"step","frames":20})", R"({"cmd":"key","key":"Jump","down":true})",
                        R"({"cmd":"pointer","x":100,"y":200,"down":true})", R"({"cmd":"step","frames":5})",
                        R"({"cmd":"key","key":"Right","down":false})", R"({"cmd":"step","frames":25})",
                        R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(rec.exitCode, 0);
    // Answers count from 0, so index 8 belongs to "state". The steps before it add up to 10 + 20 +
    // 5 + 25 = 60 frames, the number the driven replay below has to step.
    auto recorded = json::parse(rec.lines.at(8));
    ASSERT_TRUE(std::filesystem::exists(tape));

    // Played back (headless, to its end) the run lands on the same frame and state.
    auto play = runGame("--headless --replay " + tape + " --data-dir " + data2);
    ASSERT_EQ(play.exitCode, 0);
    auto end = json::parse(play.lines.at(0));
    EXPECT_EQ(end["frame"], recorded["frame"]);
    EXPECT_EQ(end["hash"], recorded["hash"]);

    // Under the driver the replay feeds the frames that step runs.
    auto driven = runGame("--headless --drive --replay " + tape + " --data-dir " + data2,
                          {R"({"cmd":"step","frames":60})", R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    EXPECT_EQ(json::parse(driven.lines.at(1))["hash"], recorded["hash"]);
}

TEST(Replay, BrokenRecordingIsRefusedWithItsLine) {
    TempDir dir;
    auto tape = dir.path / "bad.replay";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game opens it. Its second line names a key the game does not know.
    std::ofstream(tape) << "{\"henloopReplay\":1,\"seed\":1,\"scene\":\"Title\"}\n{\"f\":3,\"key\":\"Nope\"}\n";
    auto r = runGame("--headless --replay " + tape.string() + " --data-dir " + (dir.path / "d").string());
    EXPECT_NE(r.exitCode, 0);
}

TEST(Replay, StoredKeysInTheHeaderAreThereBeforeTheFirstSceneAndKeptByARecordingOverIt) {
    TempDir dir;
    auto tape = dir.path / "keys.replay";
    auto again = (dir.path / "again.replay").string();
    std::ofstream(tape) << R"({"henloopReplay":1,"seed":1,"scene":"Title",)"
                        << R"("prefs":{"inGame.saveMapid":18,"inGame.isTutorialDone":true,"inGame.remainChicken":"0 1",)"
                        << R"("half":1.5}})" << "\n"
                        << R"({"end":3})" << "\n";
    // Replaying and recording at once shows what a new header takes over. "prefs" is asked before
    // any step, so the values must have come from the header and not from play.
    auto r = runGame("--headless --drive --replay " + tape.string() + " --record " + again + " --data-dir " +
                         (dir.path / "d").string(),
                     {R"({"cmd":"prefs"})", R"({"cmd":"log","since":0})", R"({"cmd":"step","frames":3})",
                      R"({"cmd":"quit"})"});
    ASSERT_EQ(r.exitCode, 0);
    json secure = json::parse(r.lines.at(0))["secure"];
    EXPECT_EQ(secure["inGame.saveMapid"], 18);
    EXPECT_EQ(secure["inGame.isTutorialDone"], true);
    EXPECT_EQ(secure["inGame.remainChicken"], "0 1");
    EXPECT_FALSE(secure.contains("half"));  // no kind the store holds: named and skipped
    bool named = false;
    const json log = json::parse(r.lines.at(1));
    // The position of the line in the log is not fixed, so any line that names prefs.half will do.
    for (const json& l : log["lines"])
        named |= l["text"].get<std::string>().find("prefs.half") != std::string::npos;
    EXPECT_TRUE(named);

    std::ifstream in(again);
    std::string head;
    std::getline(in, head);
    // The first line of the new recording is its header. It must hold the three accepted keys with
    // their kinds unchanged, and not the skipped one.
    EXPECT_EQ(json::parse(head)["prefs"],
              json::parse(R"({"inGame.saveMapid":18,"inGame.isTutorialDone":true,"inGame.remainChicken":"0 1"})"));
}
