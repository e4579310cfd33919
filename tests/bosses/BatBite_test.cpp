// The bat's bites hurt: recordings that live through the bat run's first
// attacks as its solution does and then stand still where the first bite is
// aimed. The bare white chicken dies there; the brown chicken's barrier,
// raised a moment before, takes the bite and is used up.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

struct Case {
    const char* name;
    const char* tape;
    int chicken;
    const char* endsAs;  // the chicken's state once the jaws have closed
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const Case kCases[] = {
    {"BareChickenDies", "bat_bite", 0, "DEAD"},
    {"BarrierTakesTheBite", "bat_barrier", 1, "NORMAL"},
};

class BatBite : public ::testing::TestWithParam<Case> {};

TEST_P(BatBite, StandingWhereTheFirstBiteIsAimed) {
    const Case& c = GetParam();
    const std::string tape = std::string(HENLOOP_SOURCE_DIR) + "/tests/bosses/" + c.tape + ".replay";
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 2u);
    const json s = json::parse(run.lines[1]);
    ASSERT_EQ(s["scene"], "InGame");
    const json& b = s["boss"];
    const json& p = s["player"];
    EXPECT_EQ(b["playing"], 2) << "the bites are under way";
    EXPECT_GE(b["bitesAimed"].get<int>(), 1);
    EXPECT_EQ(p["abilityNumber"], c.chicken);
    EXPECT_EQ(p["playerState"], c.endsAs);
    EXPECT_LT(std::fabs(p["x"].get<double>() - b["biteAim"][0].get<double>()), 0.3) << "it stood at the aim";
    if (c.chicken == 1) {
        EXPECT_EQ(s["abilities"]["object"], "Ability_Barrier");
        EXPECT_EQ(s["abilities"]["isAbilityEnable"], false) << "the barrier was used up by the bite";
    }
}

INSTANTIATE_TEST_SUITE_P(Bites, BatBite, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hl::test
