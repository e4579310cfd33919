// The cave's two stages and the temple ask something of the player and stay in
// reach of a chicken without its power: each holds its restart points, an extra
// life and extra time in item blocks, a hidden block, pits over the falling
// zone, its chapter's dangers and its end on solid ground; no pit is wider and
// no rise higher than a running jump clears (a spring lifts the chicken up the
// temple's wall). That the end is reached is shown by each solution replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "level/LevelFixture.h"
#include "platform/map/TiledMapLoader.h"

namespace hl::test {
namespace {

// A running jump lifts the chicken's feet about 2.45 and carries it about 4.5 along.
constexpr float kHighestStep = 2.0f;
constexpr int kWidestPit = 4;

struct DesignedStage {
    int map;
    const char* name;
    const char* end;                     // the object that ends the stage
    int savePoints;
    std::set<std::string> dangers;       // prefab names of the traps and enemies met
    friend void PrintTo(const DesignedStage& s, std::ostream* os) { *os << s.name; }
};

const DesignedStage kStages[] = {
    {10, "Cave4_1", "FinishFlag", 2, {"BatEnemy", "StarSpiritEnemy", "StalactiteTrap", "DisappearGround_Cave"}},
    {11, "Cave4_2", "FinishFlag", 2, {"BatEnemy", "StarSpiritEnemy", "StalactiteTrap", "DisappearGround_Cave"}},
    {13, "Temple", "TempleDoor", 2,
     {"CatEnemy", "BatEnemy", "StarSpiritEnemy", "BearTrap", "RedHeosuTrap", "Spring", "DisappearGround_Temple"}},
};

class DesignedStages : public ::testing::TestWithParam<DesignedStage> {};

TEST_P(DesignedStages, HoldTheirRewardsAndDangersWithinAJumpsReach) {
    const DesignedStage& stage = GetParam();
    const TiledMapLoadResult read =
        TiledMapLoader(realAssets(), false).load(fmt::format("maps/map_{:02d}.tmj", stage.map));
    ASSERT_TRUE(read.problems.empty());
    const TiledMap& map = read.map;
    EXPECT_FALSE(map.properties.getBool("placeholder")) << "a designed stage, not a stand-in";
    EXPECT_GE(map.width, 150) << "long enough for a late stage";
    const TiledLayer* ground = map.findLayer("Ground");
    ASSERT_NE(ground, nullptr);

    // Each column's walking surface (world y), crumbling pieces counted as ground.
    std::vector<std::optional<float>> surface(static_cast<size_t>(map.width));
    for (int x = 0; x < map.width; ++x) {
        int row = map.height - 1;
        if (ground->tileAt(x, row).empty()) continue;
        while (row > 0 && !ground->tileAt(x, row - 1).empty()) --row;
        surface[static_cast<size_t>(x)] = static_cast<float>(map.height - row);
    }
    std::map<std::string, int> kinds;
    std::set<std::string> items;
    std::set<int> springs;
    float pitZoneWidth = 0.0f;
    const TiledObject* end = nullptr;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            ++kinds[o.type];
            const float x = o.x / 128.0f, y = static_cast<float>(map.height) - o.y / 128.0f;
            if (o.properties.has("item")) items.insert(o.properties.getString("item"));
            if (o.type == "FallingZone") pitZoneWidth += o.width / 128.0f;
            if (o.type.rfind("DisappearGround", 0) == 0) surface[static_cast<size_t>(x)] = y + 0.5f;
            if (o.type == "Spring") springs.insert(static_cast<int>(x));
            if (o.type == stage.end) end = &o;
        }
    EXPECT_EQ(kinds["StartPos"], 1);
    EXPECT_EQ(kinds[stage.end], 1);
    EXPECT_EQ(kinds["SavePointFlag"], stage.savePoints);
    EXPECT_TRUE(items.count("Item_1up")) << "an extra life in a block";
    EXPECT_TRUE(items.count("Item_timeUp")) << "extra time in a block";
    EXPECT_GT(kinds["InvisibleBlockTrap"], 0) << "a hidden block";
    for (const std::string& danger : stage.dangers) EXPECT_GT(kinds[danger], 0) << danger;
    EXPECT_FLOAT_EQ(pitZoneWidth, static_cast<float>(map.width)) << "the falling zone under the whole map";

    int pits = 0, open = 0;
    std::optional<float> last;
    for (int x = 0; x < map.width; ++x) {
        const auto& here = surface[static_cast<size_t>(x)];
        if (!here) {
            if (open++ == 0) ++pits;
            EXPECT_LE(open, kWidestPit) << "a pit too wide to jump at column " << x;
            continue;
        }
        if (last && *here - *last > kHighestStep) {
            EXPECT_TRUE(springs.count(x - 1) || springs.count(x - 2))
                << "a rise of " << *here - *last << " with no spring before it at column " << x;
        }
        last = here;
        open = 0;
    }
    EXPECT_GE(pits, 5) << "pits to jump";
    ASSERT_NE(end, nullptr);
    const int endColumn = static_cast<int>(end->x / 128.0f);
    EXPECT_TRUE(surface[static_cast<size_t>(endColumn)].has_value()) << "the end stands on ground";
}

INSTANTIATE_TEST_SUITE_P(CaveAndTemple, DesignedStages, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hl::test
