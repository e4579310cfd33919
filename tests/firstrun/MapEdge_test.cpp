// A chicken that turns round at the start of a stage and walks back meets the
// map's left edge: it stands there, alive, instead of falling beside the map.
#include <gtest/gtest.h>

#include <string>

#include "../app/RunGame.h"

namespace hl {
namespace {

struct EdgeCase {
    std::string name;
    int map;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class MapLeftEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MapLeftEdge, StopsTheChickenWalkingBack) {
    const EdgeCase& c = GetParam();
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path.string();
    auto stored = test::runGame("--headless --drive --scene Title" + dir,
                                {R"({"cmd":"set_pref","key":"inGame.saveMapid","int":)" + std::to_string(c.map) + "}",
                                 R"({"cmd":"set_pref","key":"inGame.saveCurrentChickenIndex","int":0})",
                                 R"({"cmd":"quit"})"});
    ASSERT_EQ(stored.exitCode, 0);
    // Five seconds of walking left is far more than any stage's start lies from its edge.
    auto r = test::runGame("--headless --drive --scene InGame" + dir,
                           {R"({"cmd":"step","frames":120})", R"({"cmd":"key","key":"Left","down":true})",
                            R"({"cmd":"step","frames":300})", R"({"cmd":"state"})", R"({"cmd":"quit"})"});
    auto j = r.json();
    ASSERT_GE(j.size(), 4u);
    const auto& state = j[3];
    ASSERT_TRUE(state["player"].is_object()) << state.dump();
    EXPECT_GT(state["player"]["x"].get<double>(), -0.5) << "the chicken stays on the map's side of the edge";
    EXPECT_TRUE(state["player"]["isGround"].get<bool>()) << "it stands, it does not fall";
    EXPECT_EQ(state["game"]["currentStage"], c.map);
}

INSTANTIATE_TEST_SUITE_P(Stages, MapLeftEdge,
                         ::testing::Values(EdgeCase{"tutorial", 0}, EdgeCase{"farm_map_1", 1},
                                           EdgeCase{"forest_map_4", 4}, EdgeCase{"cave_map_10", 10}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hl
