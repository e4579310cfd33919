// The farm chapter's three stages ask something of the player: each holds its
// restart points, an extra life and extra time in item blocks, pits to jump
// over a falling zone, the farm's dangers, and a camera that frames the whole
// map. That the goal is reached is shown by each stage's solution replay.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "level/LevelFixture.h"
#include "platform/map/TiledMapLoader.h"

namespace hl::test {
namespace {

struct FarmStage {
    int map;
    const char* name;
    int savePoints;
    int pits;                            // separate stretches without ground
    std::set<std::string> dangers;       // prefab names of the traps and enemies met
    friend void PrintTo(const FarmStage& s, std::ostream* os) { *os << s.name; }
};

const FarmStage kFarm[] = {
    {1, "Stage1_1", 1, 5, {"CatEnemy", "BearTrap", "NongGiGuTrap", "RedHeosuTrap"}},
    {2, "Stage1_2", 2, 6,
     {"CatEnemy", "BearTrap", "NongGiGuTrap", "RedHeosuTrap", "MoveTrap", "MoveTrap_Bridge", "DisappearGround",
      "Spring"}},
    {3, "Stage1_3", 2, 9,
     {"CatEnemy", "BearTrap", "NongGiGuTrap", "RedHeosuTrap", "MoveTrap", "MoveTrap_Bridge", "DisappearGround",
      "Spring", "InvisibleBlockTrap"}},
};

// The stage's root object in the InGame scene (by its id "stageN").
const nlohmann::json* stageRoot(const nlohmann::json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.value("id", "") == id) return &node;
        for (const auto& [key, child] : node.items())
            if (const nlohmann::json* found = stageRoot(child, id)) return found;
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (const nlohmann::json* found = stageRoot(child, id)) return found;
    }
    return nullptr;
}

class FarmStages : public ::testing::TestWithParam<FarmStage> {};

TEST_P(FarmStages, HoldTheirRestartPointsRewardsPitsAndDangers) {
    const FarmStage& stage = GetParam();
    const TiledMapLoadResult read =
        TiledMapLoader(realAssets(), false).load(fmt::format("maps/map_{:02d}.tmj", stage.map));
    ASSERT_TRUE(read.problems.empty());
    const TiledMap& map = read.map;
    EXPECT_FALSE(map.properties.getBool("placeholder")) << "a designed stage, not a stand-in";
    EXPECT_GE(map.width, 120) << "long enough for a stage of the chapter";

    std::map<std::string, int> kinds;
    std::set<std::string> items;
    float pitZoneWidth = 0.0f;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            ++kinds[o.type];
            if (o.type == "QuestionBlock" || o.type == "Brick") items.insert(o.properties.getString("item"));
            if (o.type == "FallingZone") pitZoneWidth += o.width / 128.0f;
        }
    EXPECT_EQ(kinds["StartPos"], 1);
    EXPECT_EQ(kinds["FinishFlag"], 1);
    EXPECT_EQ(kinds["SavePointFlag"], stage.savePoints);
    EXPECT_TRUE(items.count("Item_1up")) << "an extra life in a block";
    EXPECT_TRUE(items.count("Item_timeUp")) << "extra time in a block";
    for (const std::string& danger : stage.dangers) EXPECT_GT(kinds[danger], 0) << danger;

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
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* root = stageRoot(scene, fmt::format("stage{}", stage.map));
    ASSERT_NE(root, nullptr);
    const nlohmann::json& camera = root->at("children").at(0).at("components").at(0);
    EXPECT_EQ(camera.at("confinerBounds").at(2).get<int>(), map.width);
    const nlohmann::json& range = root->at("children").at(1);
    EXPECT_EQ(range.at("components").at(0).at("size").at(0).get<int>(), map.width);
    EXPECT_FLOAT_EQ(range.at("position").at(0).get<float>(), static_cast<float>(map.width) / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Chapter1, FarmStages, ::testing::ValuesIn(kFarm),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::test
