// Test map 14 in the real program: the recorded play beats the course past
// every trap, and the driver shows each trap's state on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

// Recorded by tests/traps/record_traps.py; its header stores map 14 and the white chicken.
const std::string kTape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/traps_clear.replay";

// A data folder holding the choice of map 14 and the white chicken.
void storeTrapMap(const TempDir& data) {
    auto run = runGame("--headless --drive --scene Title --data-dir " + data.path.string(),
                       {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":14})",
                        R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
}

std::string find(const char* name) { return std::string(R"({"cmd":"find","name":")") + name + R"("})"; }

json component(const json& found, const char* type) { return found["components"][type]; }

TEST(TrapCourse, TheRecordedPlayClearsMap14PastEveryTrapWithoutADeath) {
    const int frames = recordingEndFrame(kTape);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + kTape + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        find("Spring"), find("NongGiGu"), find("Stalactite"), find("RepeatRock"), find("Lightning"),
                        find("BearTrap"), find("RedHeosu"), R"({"cmd":"log","since":0})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    const auto out = run.json();
    ASSERT_GE(out.size(), 10u);
    const json& state = out[1];
    EXPECT_EQ(state["scene"], "InGame");
    EXPECT_EQ(state["game"]["currentStage"], 14);
    EXPECT_EQ(state["game"]["isCleared"], true);

    EXPECT_EQ(component(out[2], "Spring")["bounces"], 1) << "over the wall by the spring";
    EXPECT_EQ(component(out[3], "StalactiteTrap")["state"], "broken") << "the pitchfork came down";
    EXPECT_EQ(component(out[4], "StalactiteTrap")["state"], "broken") << "the stalactite shattered";
    EXPECT_EQ(component(out[4], "StalactiteTrap")["isRealTrigger"], false) << "the white chicken has no foresight";
    EXPECT_NE(component(out[5], "MoveRepeatTrap")["state"], nullptr);
    EXPECT_EQ(component(out[6], "LightningBolt")["strikes"], 1) << "the storm struck once, behind the chicken";
    EXPECT_EQ(component(out[7], "BearTrap")["isTrigger"], false) << "jumped over";
    EXPECT_EQ(component(out[8], "RedHeosuTrap")["isTrigger"], false) << "jumped over";

    int loads = 0;
    for (const json& l : out[9]["lines"]) loads += l["text"] == "scene 'InGame' loaded";
    EXPECT_EQ(loads, 1) << "a death would have loaded the stage again";
}

// Play starts by frame 400; held Right, the spring throws the chicken over
// the wall and it walks into the bear trap 3 s later, before its death reloads the stage.
TEST(TrapCourse, WalkingIntoTheBearTrapShowsItShutAndTheChickenDead) {
    TempDir data;
    storeTrapMap(data);
    std::vector<std::string> in = {R"({"cmd":"step","frames":420})", R"({"cmd":"key","key":"Right","down":true})",
                                   R"({"cmd":"step","frames":200})", R"({"cmd":"state"})", find("BearTrap"),
                                   R"({"cmd":"quit"})"};
    auto run = runGame("--headless --drive --scene Loading --data-dir " + data.path.string(), in);
    ASSERT_EQ(run.exitCode, 0);
    const auto out = run.json();
    ASSERT_GE(out.size(), 5u);
    const json& player = out[3]["player"];
    ASSERT_TRUE(player.is_object()) << out[3].dump();
    EXPECT_EQ(player["playerState"], "DEAD");
    EXPECT_GT(player["x"].get<double>(), 17.4);
    const json trap = component(out[4], "BearTrap");
    EXPECT_EQ(trap["isTrigger"], true);
}

}  // namespace
}  // namespace hl::test
