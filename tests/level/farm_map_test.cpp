// The farm test map: every layer and object it ships with, and a save through
// our writer that keeps all of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "level/LevelFixture.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/core/Log.h"
#include "platform/level/TileLayerRenderer.h"
#include "platform/map/TiledMapLoader.h"
#include "platform/map/TiledMapWriter.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"

namespace hl::test {
namespace {

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(FarmTestMap, BuildsEveryLayerAndObjectWithoutProblems) {
    LevelEngine v(realAssets());
    const auto from = Log::nextIndex();
    MapInstance* m = v.place("maps/farm_test.tmj", {10, -2});
    ASSERT_TRUE(m->built());
    for (const auto& p : m->problems()) ADD_FAILURE() << p.text();
    for (const auto& line : Log::since(from)) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_EQ(m->widthInTiles(), 48);
    EXPECT_EQ(m->heightInTiles(), 12);
    EXPECT_EQ(m->worldBounds(), (Rect{10, -2, 48, 12}));

    GameObject& root = m->gameObject();
    std::vector<std::string> names;
    for (const auto& c : root.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Sky", "Clouds", "Far Hills", "Near Hills", "Ground", "Platforms",
                                               "Decoration", "Objects"}));

    // Ground and platforms collide on the Ground layer; decoration does not.
    v.frame();
    for (const char* layer : {"Ground", "Platforms"}) {
        GameObject* g = root.findChild(layer);
        auto* collider = g->getComponent<TileGroundCollider>();
        ASSERT_NE(collider, nullptr) << layer;
        EXPECT_GT(collider->boxCount(), 0u) << layer;
        EXPECT_EQ(g->tag(), "Ground");
        EXPECT_EQ(g->layer(), v.engine->layers().index("Ground"));
    }
    EXPECT_EQ(root.findChild("Decoration")->getComponent<TileGroundCollider>(), nullptr);
    auto* ground = root.findChild("Ground")->getComponent<TileLayerRenderer>();
    EXPECT_EQ(ground->sortingLayer, "Ground");
    EXPECT_GT(ground->rendererCount(), 0u);
    // Rows of dirt share a renderer: far fewer renderers than filled cells.
    EXPECT_LT(ground->rendererCount(), 48u * 3u / 2u);
    auto* deco = root.findChild("Decoration")->getComponent<TileLayerRenderer>();
    EXPECT_EQ(deco->sortingLayer, "Object");

    // Placed objects, in map order, at their anchors (map origin at the MapInstance).
    std::vector<std::string> placed;
    for (GameObject* o : m->placedObjects()) placed.push_back(o->name());
    EXPECT_EQ(placed, (std::vector<std::string>{"Spawn", "Welcome Sign", "Signpost", "Crate A", "Crate B", "Pit", "Savepoint",
                                                "Goal", "Finish Area"}));
    const Vec2 origin{10, -2};
    expectNear(m->placedByName("Spawn")->position(), origin + Vec2{4.5f, 3.0f});  // a point
    expectNear(m->placedByName("Crate A")->position(), origin + Vec2{16.5f, 3.0f});  // tile object: bottom middle
    GameObject* pit = m->placedByName("Pit");
    expectNear(pit->position(), origin + Vec2{21.5f, 12.0f - 9.2f - 1.4f});  // rectangle: its centre
    expectNear(pit->getComponent<BoxCollider2D>()->size, {3.0f, 2.8f});       // sized by the rectangle
    EXPECT_TRUE(pit->getComponent<BoxCollider2D>()->isTrigger);

    // Properties: plain field names, Component.field names and template defaults.
    EXPECT_EQ(m->placedByName("Welcome Sign")->getComponent<TextLabel>()->text, "Farm");
    EXPECT_EQ(m->placedByName("Crate A")->getComponent<Rigidbody2D>()->bodyType, Rigidbody2D::kStatic);
    EXPECT_FLOAT_EQ(m->placedByName("Crate B")->getComponent<BoxCollider2D>()->friction, 0.2f);
    // A tile object without a class is a drawn decoration, standing on its anchor.
    auto* flag = m->placedByName("Goal")->getComponent<SpriteRenderer>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->sprite, "farm/goal_flag");
    expectNear(m->placedByName("Goal")->position(), origin + Vec2{45.5f, 3.0f});
}

TEST(FarmTestMap, SavingThroughTheWriterKeepsEveryLayerObjectAndProperty) {
    // A copy of the map with its tilesets, templates and drawings, so the save
    // lands beside it (relative paths hold) without touching the real assets.
    namespace fs = std::filesystem;
    LevelEngine scratch;
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(realAssets() + "/maps", scratch.temp / "maps", opts);
    fs::create_directories(scratch.temp / "art/farm");
    fs::copy(realAssets() + "/art/farm", scratch.temp / "art/farm", opts);

    TiledMapLoader loader(scratch.dir, true);
    const TiledMapLoadResult first = loader.load("maps/farm_test.tmj");
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(TiledMapWriter::save(first.map, scratch.dir + "/maps/farm_test.tmj"));
    const TiledMapLoadResult second = loader.load("maps/farm_test.tmj");
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(first.map == second.map);

    // Spelled out, so a failure says what was lost.
    ASSERT_EQ(first.map.layers.size(), second.map.layers.size());
    for (std::size_t i = 0; i < first.map.layers.size(); ++i) {
        const TiledLayer& a = first.map.layers[i];
        const TiledLayer& b = second.map.layers[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.data, b.data) << a.name;
        EXPECT_EQ(a.properties, b.properties) << a.name;
        ASSERT_EQ(a.objects.size(), b.objects.size()) << a.name;
        for (std::size_t k = 0; k < a.objects.size(); ++k) {
            EXPECT_EQ(a.objects[k], b.objects[k]) << a.name << " object " << a.objects[k].name;
            EXPECT_EQ(a.objects[k].templateSource, b.objects[k].templateSource);
        }
    }
    EXPECT_EQ(first.map.tilesets, second.map.tilesets);
}

}  // namespace
}  // namespace hl::test
