// The stages of the five chapters as content: each builds cleanly in its
// chapter's theme, keeps the ground the stage tests drive the chicken over,
// and stands its props on that ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "abilities/AbilitiesInstall.h"
#include "bosses/BossesInstall.h"
#include "enemies/EnemiesInstall.h"
#include "flow/CheckpointComponents.h"
#include "frontend/Ending_TempleDoor.h"
#include "stage/StageInstall.h"
#include "stage/items/ItemsInstall.h"
#include "stage/traps/TrapsInstall.h"
#include "level/LevelFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/map/SolidGrid.h"
#include "platform/map/TiledMapLoader.h"
#include "platform/navigation/RegisterNavigationComponents.h"

namespace hl::test {
namespace {

struct Stage {
    int map;
    const char* theme;
    std::uint64_t solidChecksum;  // of the colliding cells; a new value means the geometry was changed
};

// Recorded from the stages as the frame-counted stage tests know them.
constexpr Stage kStages[] = {
    {1, "farm", 0x2409cfd62c06f3c8ull},
    {2, "farm", 0x2570d9e271cee890ull},
    {3, "farm", 0x978cb2e939614596ull},
    {4, "forest", 0x6f04b7039e56ab1bull},
    {5, "forest", 0xd603b23ce6f1255bull},
    {6, "forest", 0xffdbc229c3b8df8dull},
    {7, "mountain", 0x5ec481c6bca56e86ull},
    {8, "mountain", 0xebc50df432988f78ull},
    {9, "mountain", 0x4a0d063462fd754aull},
    {10, "cave", 0x89ef50d8dcb962e6ull},
    {11, "cave", 0x3a82fbb370c14a01ull},
    {12, "cave", 0xc89d35ae0bcf454full},
    {13, "temple", 0x670ceb8b0566d08eull},
};

void PrintTo(const Stage& s, std::ostream* os) { *os << "map " << s.map << " (" << s.theme << ")"; }

std::string mapPath(int id) { return fmt::format("maps/map_{:02d}.tmj", id); }

bool collides(const TiledLayer& layer) { return layer.name == "Ground" || layer.properties.getBool("collision"); }

// FNV-1a over the size and every colliding layer's solid cells, in layer order.
std::uint64_t solidChecksum(const TiledMap& map) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint64_t>(map.width));
    mix(static_cast<std::uint64_t>(map.height));
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind != TiledLayerKind::Tiles || !collides(layer)) continue;
        const SolidGrid grid = SolidGrid::fromTileLayer(layer, [&](TileGid g) {
            if (g.empty()) return false;
            const TiledTileLookup t = map.findTile(g);
            return !t.tile || t.tile->properties.getBool("solid", true);
        });
        for (std::uint8_t c : grid.cells()) mix(c);
    }
    return h;
}

class StageMaps : public ::testing::TestWithParam<Stage> {};

TEST_P(StageMaps, BuildsCleanInItsChapterThemeOnTheRecordedGround) {
    const Stage stage = GetParam();
    const TiledMapLoadResult read = TiledMapLoader(realAssets(), false).load(mapPath(stage.map));
    for (const MapProblem& p : read.problems) ADD_FAILURE() << p.text();
    ASSERT_EQ(read.map.tilesets.size(), 1u);
    EXPECT_EQ(read.map.tilesets[0].source, fmt::format("tilesets/{}.tsj", stage.theme));
    for (const TiledLayer& layer : read.map.layers) {
        if (layer.kind != TiledLayerKind::Image) continue;
        EXPECT_NE(layer.image.source.find(fmt::format("art/{}/bg_", stage.theme)), std::string::npos)
            << layer.name << ": " << layer.image.source;
        EXPECT_LT(layer.parallaxX, 1.0f) << layer.name << " lags behind the camera";
    }
    EXPECT_EQ(solidChecksum(read.map), stage.solidChecksum)
        << fmt::format("map {} has other ground now: 0x{:016x}; record it if that was meant", stage.map,
                       solidChecksum(read.map));

    // Props stand on grass: nothing hangs over a pit or runs into a platform.
    const TiledLayer* deco = read.map.findLayer("Decoration");
    const TiledLayer* ground = read.map.findLayer("Ground");
    const TiledLayer* platforms = read.map.findLayer("Platforms");
    ASSERT_TRUE(deco && ground && platforms);
    int props = 0;
    for (int row = 0; row < deco->height; ++row)
        for (int x = 0; x < deco->width; ++x) {
            const TileGid g = deco->tileAt(x, row);
            if (g.empty()) continue;
            ++props;
            const TiledTileLookup t = read.map.findTile(g);
            ASSERT_TRUE(t.tile) << "map " << stage.map << " cell " << x << "," << row;
            const int wide = (t.tile->image.width + 127) / 128, tall = (t.tile->image.height + 127) / 128;
            for (int c = x; c < x + wide; ++c) {
                EXPECT_FALSE(ground->tileAt(c, row + 1).empty())
                    << "map " << stage.map << ": " << t.tile->image.source << " at column " << x << " over a pit";
                for (int r = row - tall + 1; r <= row; ++r)
                    EXPECT_TRUE(platforms->tileAt(c, r).empty())
                        << "map " << stage.map << ": " << t.tile->image.source << " at column " << x << " in a platform";
            }
        }
    EXPECT_GE(props, 6) << "map " << stage.map << " is hardly dressed";

    // Through the game's map loader: every layer and marker, no complaint.
    LevelEngine v(realAssets());
    registerCheckpointComponents(v.engine->registry());
    if (!v.engine->registry().find("Animator")) AnimationSystem::registerComponents(v.engine->registry());
    AnimationSystem animations(*v.engine);  // the stage objects' animators load their controllers
    registerStageComponents(v.engine->registry());  // the traps (the bat arena holds a stalactite), the platforms
    registerItemComponents(v.engine->registry());   // and the item blocks of the designed stages
    registerBossComponents(v.engine->registry());
    registerEnemyComponents(v.engine->registry());         // the weasels the forest's boss drops
    registerNavigationComponents(v.engine->registry());    // and the path grid they chase along
    registerAbilityComponents(v.engine->registry());  // the drifting background layers
    v.engine->registry().add<Ending_TempleDoor>("Ending_TempleDoor");
    const auto from = Log::nextIndex();
    MapInstance* m = v.place(mapPath(stage.map));
    ASSERT_TRUE(m->built());
    for (const LevelProblem& p : m->problems()) ADD_FAILURE() << p.text();
    for (const auto& line : Log::since(from)) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    const float wide = static_cast<float>(read.map.width);  // a chase run is longer than a stage
    EXPECT_EQ(m->worldBounds(), (Rect{0, 0, wide, static_cast<float>(read.map.height)}));  // a climb is taller
    ASSERT_NE(m->placedByName("StartPos"), nullptr);
    EXPECT_EQ(m->placedByName("StartPos")->position(), (Vec2{3.5f, 3.0f}));
    ASSERT_NE(m->placedByName("Pit"), nullptr);
    EXPECT_EQ(m->placedByName("Pit")->position(), (Vec2{wide / 2.0f, 0.0f})) << "the falling zone along the bottom";
    GameObject* goal = m->placedByName("FinishFlag");
    // A stage's end stands on solid ground within its last stretch, where a run to the right comes to it.
    auto standsAtTheFarEnd = [&](const GameObject* end) {
        const Vec2 at = end->position();
        EXPECT_GT(at.x, wide - 12.0f) << "map " << stage.map << ": the end at " << at.x;
        EXPECT_FALSE(ground->tileAt(static_cast<int>(at.x), read.map.height - static_cast<int>(at.y)).empty())
            << "map " << stage.map << ": nothing under the end at " << at.x << "," << at.y;
    };
    if (stage.map == 13) {
        EXPECT_EQ(goal, nullptr) << "the ending stage closes at the temple door";
        GameObject* door = m->placedByName("TempleDoor");
        ASSERT_NE(door, nullptr);
        standsAtTheFarEnd(door);
        EXPECT_NE(door->getComponent<Ending_TempleDoor>(), nullptr);
    } else if (stage.map == 12) {
        EXPECT_EQ(goal, nullptr) << "the cave's boss run ends in the boss clear";
        EXPECT_NE(m->placedByName("BatBossRun"), nullptr);
    } else if (stage.map == 9) {
        EXPECT_EQ(goal, nullptr) << "the mountain's boss run ends in the boss clear";
        EXPECT_NE(m->placedByName("EagleBoss"), nullptr);
        EXPECT_NE(m->placedByName("EagleBossAppear"), nullptr);
    } else if (stage.map == 6) {
        EXPECT_EQ(goal, nullptr) << "the forest's boss run ends in the boss clear";
        EXPECT_NE(m->placedByName("JokJeBiBossRun"), nullptr);
    } else {
        ASSERT_NE(goal, nullptr);
        standsAtTheFarEnd(goal);
    }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageMaps, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return fmt::format("Map{:02d}", info.param.map); });

// The ending stage's temple door is drawn large around the trigger that opens the ending.
TEST(StageMaps, TheEndingStageClosesAtALargeTempleDoor) {
    const TiledMapLoadResult read = TiledMapLoader(realAssets(), false).load(mapPath(13));
    const TiledLayer* deco = read.map.findLayer("Decoration");
    const TiledLayer* objects = read.map.findLayer("Objects");
    ASSERT_TRUE(deco && objects);
    float trigger = -1.0f;
    for (const TiledObject& o : objects->objects)
        if (o.type == "TempleDoor") trigger = o.x / 128.0f;
    ASSERT_GT(trigger, 0.0f) << "no TempleDoor on the ending stage";
    int doors = 0;
    for (int row = 0; row < deco->height; ++row)
        for (int x = 0; x < deco->width; ++x) {
            const TiledTileLookup t = read.map.findTile(deco->tileAt(x, row));
            if (!t.tile || t.tile->image.source.find("door_closed") == std::string::npos) continue;
            ++doors;
            const float centre = static_cast<float>(x) + static_cast<float>(t.tile->image.width) / 256.0f;
            EXPECT_NEAR(centre, trigger, 0.5f) << "the trigger stands in the drawn door";
            EXPECT_GE(t.tile->image.height, 384);
        }
    EXPECT_EQ(doors, 1);
}

// A theme tileset numbers the tiles it shares with the farm as the farm does,
// so a map changes theme by changing its tileset alone.
TEST(StageMaps, ThemeTilesetsKeepTheFarmTileIds) {
    const TiledMapLoadResult farmMap = TiledMapLoader(realAssets(), false).load(mapPath(1));
    ASSERT_EQ(farmMap.map.tilesets.size(), 1u);
    auto nameOf = [](const TiledTile& t) {
        const std::string& s = t.image.source;
        const auto slash = s.find_last_of('/');
        return s.substr(slash + 1, s.size() - slash - 5);
    };
    const std::pair<const char*, int> themes[] = {{"forest", 4}, {"mountain", 7}, {"cave", 10}, {"temple", 13}};
    for (const auto& [theme, map] : themes) {
        const TiledMapLoadResult themed = TiledMapLoader(realAssets(), false).load(mapPath(map));
        ASSERT_EQ(themed.map.tilesets.size(), 1u);
        int shared = 0;
        for (const TiledTile& t : themed.map.tilesets[0].tiles)
            for (const TiledTile& f : farmMap.map.tilesets[0].tiles)
                if (nameOf(t) == nameOf(f)) {
                    ++shared;
                    EXPECT_EQ(t.id, f.id) << theme << " " << nameOf(t);
                }
        EXPECT_GE(shared, 15) << theme << ": every ground and platform tile";
    }
}

}  // namespace
}  // namespace hl::test
