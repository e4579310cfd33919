// The two time-power courses played by the program from their solution
// recordings, from an empty data folder (each recording brings its map and
// chicken): the blue chicken speeds up over the cliff and the pit, the pink
// chicken blows the bramble wall away, and both reach the goal on every life.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

std::string tape(const std::string& name) { return std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + name; }

struct Course {
    std::vector<json> states;  // every few frames, in play (the stage has started)
    json last;
    std::vector<json> found;   // the objects asked for at the end
};

// Plays the recording to its end, reading the state every few frames, then finds the named objects.
Course play(const std::string& name, const std::vector<std::string>& objects = {}) {
    const std::string path = tape(name);
    const int frames = recordingEndFrame(path);
    EXPECT_GT(frames, 0) << name;
    constexpr int kEvery = 5;
    std::vector<std::string> input;
    for (int f = 0; f + kEvery <= frames; f += kEvery) {
        input.push_back(R"({"cmd":"step","frames":)" + std::to_string(kEvery) + "}");
        input.push_back(R"({"cmd":"state"})");
    }
    input.push_back(R"({"cmd":"step","frames":)" + std::to_string(frames % kEvery) + "}");
    input.push_back(R"({"cmd":"state"})");
    for (const std::string& o : objects) input.push_back(R"({"cmd":"find","name":")" + o + R"("})");
    input.push_back(R"({"cmd":"quit"})");
    TempDir data;
    RunResult run = runGame("--headless --drive --replay " + path + " --data-dir " + data.path.string(), input);
    EXPECT_EQ(run.exitCode, 0);
    Course c;
    for (const json& j : run.json()) {
        if (j.contains("activeSelf")) c.found.push_back(j);
        if (!j.contains("abilities") || !j["game"].is_object() || !j["abilities"].is_object()) continue;
        c.last = j;
        if (j["game"]["isGameStart"] == true) c.states.push_back(j);
    }
    return c;
}

TEST(TimePowerCourses, TheBlueChickenSpeedsOverTheCliffAndThePitThenSlowsDownBeforeTheGoal) {
    Course c = play("timefaster_clear.replay");
    ASSERT_FALSE(c.states.empty());
    int runs = 0, runningStates = 0;
    bool was = false, onCliffFast = false;
    for (const json& s : c.states) {
        const json& a = s["abilities"];
        ASSERT_EQ(a["slot"], 2);
        bool running = a["isAbilityEnable"];
        if (running && !was) ++runs;
        if (running) {
            ++runningStates;
            EXPECT_FLOAT_EQ(s["game"]["timerScale"].get<float>(), 0.7692308f);
            EXPECT_FLOAT_EQ(s["player"]["speed"].get<float>(), 2.0f);
        }
        // Standing on the cliff top (four tiles up) happens only sped up.
        if (s["player"]["isGround"] == true && s["player"]["y"].get<double>() > 7.0) onCliffFast |= running;
        EXPECT_EQ(s["player"]["playerState"], "NORMAL");
        was = running;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onCliffFast);
    EXPECT_LT(runningStates * 5, 16 * 60);  // ended early by the second press
    EXPECT_EQ(c.last["game"]["isCleared"], true) << c.last.dump();
    EXPECT_EQ(c.last["game"]["tempLife"], c.states.front()["game"]["tempLife"]);
}

TEST(TimePowerCourses, ThePinkChickenBlowsTheBrambleWallAwayAndWalksThrough) {
    const std::vector<std::string> wall = {"Bramble1", "Bramble2", "Bramble3", "Bramble4"};
    Course c = play("timebomb_clear.replay", wall);
    ASSERT_FALSE(c.states.empty());
    bool held = false, flew = false;
    for (const json& s : c.states) {
        const json& a = s["abilities"];
        ASSERT_EQ(a["slot"], 3);
        held |= a["hasTimeBoom"] == true;
        flew |= a["bombInFlight"] == true;
        EXPECT_EQ(s["player"]["playerState"], "NORMAL");
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(flew);
    EXPECT_EQ(c.last["abilities"]["explosions"], 1);
    ASSERT_EQ(c.found.size(), wall.size());
    for (const json& o : c.found) EXPECT_EQ(o["activeSelf"], false) << o.dump().substr(0, 200);
    EXPECT_EQ(c.last["game"]["isCleared"], true) << c.last.dump();
    EXPECT_EQ(c.last["game"]["tempLife"], c.states.front()["game"]["tempLife"]);
    EXPECT_GT(c.last["player"]["x"].get<double>(), 17.0);  // past where the wall stood
}

}  // namespace
}  // namespace hl::test
