// The forest chapter's two stages ask something of the player: each holds its
// restart points, an extra life and extra time in item blocks, pits over the
// falling zone, the forest's dangers (cats, weasels that chase along the path
// grid, sap, springs, rafts, crumbling ground), and a camera that frames the
// whole map; and the sap lies where the chicken walks. That the goal is reached
// is shown by each stage's solution replay.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "level/LevelFixture.h"
#include "platform/map/TiledMapLoader.h"

namespace hl::test {
namespace {

using nlohmann::json;

struct ForestStage {
    int map;
    const char* name;
    int savePoints;
    int pits;                        // separate stretches without ground
    std::set<std::string> dangers;   // prefab names of the traps, platforms and enemies met
    friend void PrintTo(const ForestStage& s, std::ostream* os) { *os << s.name; }
};

const ForestStage kForest[] = {
    {4, "Stage2_1", 1, 5,
     {"CatEnemy", "WeaselEnemy", "SlowTrap", "Spring", "MoveTrap", "DisappearGround", "InvisibleBlockTrap"}},
    {5, "Stage2_2", 2, 7,
     {"CatEnemy", "WeaselEnemy", "SlowTrap", "Spring", "MoveTrap", "MoveTrap_Bridge", "DisappearGround",
      "InvisibleBlockTrap"}},
};

// The stage's root object in the InGame scene (by its id "stageN").
const json* stageRoot(const json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.value("id", "") == id) return &node;
        for (const auto& [key, child] : node.items())
            if (const json* found = stageRoot(child, id)) return found;
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (const json* found = stageRoot(child, id)) return found;
    }
    return nullptr;
}

class ForestStages : public ::testing::TestWithParam<ForestStage> {};

TEST_P(ForestStages, HoldTheirRestartPointsRewardsPitsAndDangers) {
    const ForestStage& stage = GetParam();
    const TiledMapLoadResult read =
        TiledMapLoader(realAssets(), false).load(fmt::format("maps/map_{:02d}.tmj", stage.map));
    ASSERT_TRUE(read.problems.empty());
    const TiledMap& map = read.map;
    EXPECT_FALSE(map.properties.getBool("placeholder")) << "a designed stage, not a stand-in";
    EXPECT_GE(map.width, 180) << "long enough for a stage of the second chapter";

    std::map<std::string, int> kinds;
    std::set<std::string> items;
    float pitZoneWidth = 0.0f, pathGridWidth = 0.0f;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            ++kinds[o.type];
            if (o.properties.has("item")) items.insert(o.properties.getString("item"));
            if (o.type == "FallingZone") pitZoneWidth += o.width / 128.0f;
            if (o.type == "PathGridArea") pathGridWidth += o.width / 128.0f;
        }
    EXPECT_EQ(kinds["StartPos"], 1);
    EXPECT_EQ(kinds["FinishFlag"], 1);
    EXPECT_EQ(kinds["SavePointFlag"], stage.savePoints);
    EXPECT_TRUE(items.count("Item_1up")) << "an extra life in a block";
    EXPECT_TRUE(items.count("Item_timeUp")) << "extra time in a block";
    for (const std::string& danger : stage.dangers) EXPECT_GT(kinds[danger], 0) << danger;
    EXPECT_GE(kinds["WeaselEnemy"], 2);
    EXPECT_FLOAT_EQ(pathGridWidth, static_cast<float>(map.width)) << "the weasels find their way over the whole map";

    // Pits to jump, every one over the falling zone that runs under the whole map.
    const TiledLayer* ground = map.findLayer("Ground");
    ASSERT_NE(ground, nullptr);
    int pits = 0;
    bool inPit = false;
    for (int x = 0; x < ground->width; ++x) {
        bool open = true;
        for (int row = 0; row < ground->height; ++row) open = open && ground->tileAt(x, row).empty();
        if (open && !inPit) ++pits;
        inPit = open;
    }
    EXPECT_EQ(pits, stage.pits);
    EXPECT_FLOAT_EQ(pitZoneWidth, static_cast<float>(map.width));

    // The stage's camera and teleport range in the InGame scene frame the whole map.
    std::ifstream in(realAssets() + "/scenes/InGame.json");
    const json scene = json::parse(in, nullptr, false);
    const json* root = stageRoot(scene, fmt::format("stage{}", stage.map));
    ASSERT_NE(root, nullptr);
    const json& camera = root->at("children").at(0).at("components").at(0);
    EXPECT_EQ(camera.at("confinerBounds").at(2).get<int>(), map.width);
    const json& range = root->at("children").at(1);
    EXPECT_EQ(range.at("components").at(0).at("size").at(0).get<int>(), map.width);
    EXPECT_FLOAT_EQ(range.at("position").at(0).get<float>(), static_cast<float>(map.width) / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Chapter2, ForestStages, ::testing::ValuesIn(kForest),
                         [](const auto& info) { return std::string(info.param.name); });

// On 2-1 the first sap lies across the path a few steps from the start: a
// chicken walking right wades into it and slows, and leaves it at its full
// pace again.
TEST(ForestStages, TheFirstSapSlowsTheChickenOnThePath) {
    const std::vector<std::string> script = {
        json{{"cmd", "set_pref"}, {"key", "inGame.saveMapid"}, {"int", 4}}.dump(),
        json{{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}}.dump(),
        json{{"cmd", "step"}, {"frames", 520}}.dump(),  // the loading screen, then the start screen
        json{{"cmd", "state"}}.dump(),
        json{{"cmd", "key"}, {"key", "Right"}, {"down", true}}.dump(),
        json{{"cmd", "step"}, {"frames", 150}}.dump(),  // 1.6 s to the sap at x 12, then into it
        json{{"cmd", "state"}}.dump(),
        json{{"cmd", "step"}, {"frames", 180}}.dump(),  // through it and on
        json{{"cmd", "state"}}.dump(),
        json{{"cmd", "quit"}}.dump(),
    };
    TempDir data;
    const auto r = runGame("--headless --drive --scene Title --data-dir " + data.path.string(), script);
    ASSERT_EQ(r.exitCode, 0);
    const auto a = r.json();
    ASSERT_GE(a.size(), 9u);
    const json& before = a[3]["player"];
    const json& in = a[6]["player"];
    const json& after = a[8]["player"];
    ASSERT_TRUE(a[3]["game"].value("isGameStart", false)) << a[3].dump();
    EXPECT_FLOAT_EQ(before["speed"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(in["speed"].get<float>(), 0.75f) << in.dump();
    EXPECT_GT(in["x"].get<double>(), 12.0);
    EXPECT_LT(in["x"].get<double>(), 19.0);
    EXPECT_LT(in["x"].get<double>(), before["x"].get<double>() + 150.0 * 5.0 / 60.0 - 1.5) << "slowed down";
    EXPECT_FLOAT_EQ(after["speed"].get<float>(), 1.0f) << after.dump();
    EXPECT_GT(after["x"].get<double>(), 19.0);
}

}  // namespace
}  // namespace hl::test
