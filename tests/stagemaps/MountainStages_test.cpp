// The mountain chapter's two stages ask something of the player: each holds
// its restart points, an extra life and extra time in item blocks, pits over
// the falling zone, the mountain's dangers, a climb, and a camera that frames
// the whole map, however tall. The eagle of 3-2 follows the chicken over the
// whole stage at one height, so no ground of that stage may lift a standing
// chicken into its flight. Each stage's solution replay, played through the
// driver, clears it with Left, Right and Jump alone, without a death, past
// every storm, through the hidden block and with both rewards taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "level/LevelFixture.h"
#include "platform/map/TiledMapLoader.h"

namespace hl::test {
namespace {

struct MountainStage {
    int map;
    const char* name;
    int savePoints;
    int pits;                         // separate stretches without ground
    int climb;                        // how far the highest ground rises above the start
    std::set<std::string> dangers;    // prefab names of the traps and enemies met
    std::set<std::string> released;   // what blocks hold besides the two rewards
    float savePointX;                 // where the stage's restart point stands
    std::vector<std::string> storms;  // the storm clouds the route passes under
    const char* eagle;                // the eagle that flies with the chicken, if any
    friend void PrintTo(const MountainStage& s, std::ostream* os) { *os << s.name; }
};

const MountainStage kMountain[] = {
    {7, "Stage3_1", 1, 2, 5, {"SlideTrap", "MoveRepeatTrap", "LightningTrap", "InvisibleBlockTrap"}, {"EagleEnemy"},
     65.5f, {"Storm1", "Storm2"}, nullptr},
    {8, "Stage3_2", 1, 4, 2, {"EagleEnemy", "SlideTrap", "MoveRepeatTrap", "LightningTrap", "InvisibleBlockTrap"}, {},
     77.5f, {"Storm1", "Storm2", "Storm3"}, "Eagle1"},
};

// The eagle's body reaches this far below its centre; the chicken stands this tall.
constexpr float kEagleHalfHeight = 0.25f;
constexpr float kChickenHeight = 1.05f;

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

bool collides(const TiledLayer& layer) { return layer.name == "Ground" || layer.properties.getBool("collision"); }

class MountainStages : public ::testing::TestWithParam<MountainStage> {};

TEST_P(MountainStages, HoldTheirRestartPointsRewardsPitsDangersAndClimbs) {
    const MountainStage& stage = GetParam();
    const TiledMapLoadResult read =
        TiledMapLoader(realAssets(), false).load(fmt::format("maps/map_{:02d}.tmj", stage.map));
    ASSERT_TRUE(read.problems.empty());
    const TiledMap& map = read.map;
    EXPECT_FALSE(map.properties.getBool("placeholder")) << "a designed stage, not a stand-in";
    EXPECT_GE(map.width, 110) << "long enough for a stage of the chapter";
    const float high = static_cast<float>(map.height);

    std::map<std::string, int> kinds;
    std::set<std::string> items;
    float pitZoneWidth = 0.0f;
    float eagleLowest = high;  // the lowest a free eagle flies (world y of its underside)
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            ++kinds[o.type];
            if (o.type.rfind("QuestionBlock", 0) == 0 || o.type == "Brick") items.insert(o.properties.getString("item"));
            if (o.type == "FallingZone") pitZoneWidth += o.width / 128.0f;
            if (o.type == "EagleEnemy") eagleLowest = std::min(eagleLowest, high - o.y / 128.0f - kEagleHalfHeight);
        }
    EXPECT_EQ(kinds["StartPos"], 1);
    EXPECT_EQ(kinds["FinishFlag"], 1);
    EXPECT_EQ(kinds["SavePointFlag"], stage.savePoints);
    EXPECT_TRUE(items.count("Item_1up")) << "an extra life in a block";
    EXPECT_TRUE(items.count("Item_timeUp")) << "extra time in a block";
    for (const std::string& danger : stage.dangers) EXPECT_GT(kinds[danger], 0) << danger;
    for (const std::string& inside : stage.released) EXPECT_TRUE(items.count(inside)) << inside << " in a block";

    // Pits to jump over the falling zone that runs under the whole map; the highest standing place.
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
    // The land's top in each column, counted up from the bottom (a ledge in the air is no climb).
    int landTop = 0;
    for (int x = 0; x < ground->width; ++x) {
        int top = 0;
        while (top < ground->height && !ground->tileAt(x, ground->height - 1 - top).empty()) ++top;
        landTop = std::max(landTop, top);
    }
    EXPECT_GE(landTop - 3, stage.climb) << "the stage climbs from the start's ground at 3";
    if (kinds["EagleEnemy"] > 0) {
        // Every place a chicken stands on, below the free eagle: the land, and each ledge within a jump
        // (and a hidden step) of the place under it; an overhang out of reach may cross its flight.
        constexpr int kReach = 3;
        for (int x = 0; x < ground->width; ++x) {
            std::set<int> tops;
            for (const TiledLayer& layer : map.layers) {
                if (layer.kind != TiledLayerKind::Tiles || !collides(layer)) continue;
                for (int row = 0; row < layer.height; ++row)
                    if (!layer.tileAt(x, row).empty() && (row == 0 || layer.tileAt(x, row - 1).empty()))
                        tops.insert(layer.height - row);
            }
            int reach = 0;
            for (int top : tops) {
                if (top - reach > kReach) break;
                reach = top;
            }
            EXPECT_LT(static_cast<float>(reach) + kChickenHeight, eagleLowest)
                << "column " << x << ": a chicken standing at " << reach << " meets the eagle";
        }
    }

    // The stage's camera and teleport range in the InGame scene frame the whole map, its height too.
    std::ifstream in(realAssets() + "/scenes/InGame.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* root = stageRoot(scene, fmt::format("stage{}", stage.map));
    ASSERT_NE(root, nullptr);
    const nlohmann::json& camera = root->at("children").at(0).at("components").at(0);
    EXPECT_EQ(camera.at("confinerBounds").at(2).get<int>(), map.width);
    EXPECT_EQ(camera.at("confinerBounds").at(3).get<int>(), map.height);
    const nlohmann::json& range = root->at("children").at(1);
    EXPECT_EQ(range.at("components").at(0).at("size").at(0).get<int>(), map.width);
    EXPECT_EQ(range.at("components").at(0).at("size").at(1).get<int>(), map.height);
    EXPECT_FLOAT_EQ(range.at("position").at(0).get<float>(), static_cast<float>(map.width) / 2.0f);
    EXPECT_FLOAT_EQ(range.at("position").at(1).get<float>(), high / 2.0f);
}

TEST_P(MountainStages, TheSolutionReplayClearsItWithoutAPowerOrADeath) {
    const MountainStage& stage = GetParam();
    const std::string tape = fmt::format("{}/tests/replays/map_{:02d}_clear.replay", HENLOOP_SOURCE_DIR, stage.map);
    std::ifstream in(tape);
    ASSERT_TRUE(in.good()) << tape;
    for (std::string line; std::getline(in, line);)
        EXPECT_EQ(line.find(R"("key":"K")"), std::string::npos) << "the ability key pressed: " << line;
    const int frames = recordingEndFrame(tape);
    ASSERT_GT(frames, 0);

    std::vector<std::string> commands = {R"({"cmd":"step","frames":)" + std::to_string(frames) + "}",
                                         R"({"cmd":"state"})", R"({"cmd":"log","since":0})",
                                         R"({"cmd":"find","name":"HiddenStep"})"};
    for (const std::string& storm : stage.storms) commands.push_back(R"({"cmd":"find","name":")" + storm + R"("})");
    commands.push_back(R"({"cmd":"quit"})");
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(), commands);
    ASSERT_EQ(run.exitCode, 0);
    const auto out = run.json();
    ASSERT_EQ(out.size(), 5u + stage.storms.size());
    const nlohmann::json& state = out[1];
    EXPECT_EQ(state["game"]["currentStage"], stage.map);
    EXPECT_EQ(state["game"]["isCleared"], true);
    int loads = 0;
    for (const nlohmann::json& l : out[2]["lines"]) loads += l["text"] == "scene 'InGame' loaded";
    EXPECT_EQ(loads, 1) << "a death would have loaded the stage again";
    EXPECT_FLOAT_EQ(state["statics"]["savePointPos"][0].get<float>(), stage.savePointX) << "the restart point lit";

    // Both rewards released and taken; a block holding anything else left shut.
    for (const nlohmann::json& block : state["items"]["blocks"]) {
        const std::string item = block["item"];
        const bool reward = item == "Item_1up" || item == "Item_timeUp";
        EXPECT_EQ(block["isTrigger"], reward) << block["name"];
    }
    for (const nlohmann::json& item : state["items"]["items"]) EXPECT_EQ(item["active"], false) << item["kind"];
    EXPECT_EQ(out[3]["components"]["InvisibleBlockTrap"]["isTrigger"], true) << "up by the hidden block";
    for (std::size_t i = 0; i < stage.storms.size(); ++i)
        EXPECT_GE(out[4 + i]["components"]["LightningBolt"]["strikes"].get<int>(), 1) << stage.storms[i];

    if (stage.eagle) {  // it flew with the chicken to the goal
        bool found = false;
        for (const nlohmann::json& e : state["enemies"]["enemies"]) {
            if (e["name"] != stage.eagle) continue;
            found = true;
            EXPECT_EQ(e["isDie"], false);
            EXPECT_NEAR(e["x"].get<double>(), state["player"]["x"].get<double>(), 8.0);
        }
        EXPECT_TRUE(found) << stage.eagle;
    }
}

INSTANTIATE_TEST_SUITE_P(Chapter3, MountainStages, ::testing::ValuesIn(kMountain),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::test
