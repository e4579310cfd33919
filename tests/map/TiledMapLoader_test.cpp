/*
 * Loads the farm fixture map and checks the model that TiledMapLoader makes of it, then sends that
 * model through TiledMapWriter and back. The first tests compare the model with known values in
 * the fixture files: tile data, properties, objects, templates and tilesets. The later ones write
 * into the private folder of the MapFixture and load again, so they show that a save loses
 * nothing, that an edit arrives, and that a changed file on disk is seen. Changing the fixture
 * data means changing the numbers here.
 */
#include "platform/map/TiledMapLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "map/MapFixture.h"
#include "platform/map/TiledMapWriter.h"

namespace hl {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Turns the problems into plain text, so a failed comparison prints what the loader complained
// about and not just a count.
std::vector<std::string> problemTexts(const TiledMapLoadResult& r) {
    std::vector<std::string> out;
    for (const auto& p : r.problems) out.push_back(p.text());
    return out;
}

// Gives a reference even when the id is missing: the failure is recorded and an empty static
// object stands in, so the caller's further checks fail one by one and do not crash on a null
// pointer.
const TiledObject& objectById(const TiledMap& map, int id) {
    const TiledObject* o = map.findObject(id);
    EXPECT_NE(o, nullptr) << "object " << id;
    static TiledObject none;
    return o ? *o : none;
}

class FarmMap : public ::testing::Test {
protected:
    // The order of these three members matters, since they are initialised from top to bottom: the
    // folder must exist before the loader reads it, and map refers into loaded.
    test::MapFixture data{"farm"};
    TiledMapLoadResult loaded = TiledMapLoader(data.root().string()).load("maps/farm.tmj");
    const TiledMap& map = loaded.map;
};

TEST_F(FarmMap, LoadsWithoutProblems) {
    EXPECT_THAT(problemTexts(loaded), IsEmpty());
    EXPECT_EQ(map.width, 10);
    EXPECT_EQ(map.height, 6);
    EXPECT_EQ(map.tileWidth, 16);
    EXPECT_EQ(map.tileHeight, 16);
    ASSERT_EQ(map.layers.size(), 4u);
    EXPECT_EQ(map.layers[0].kind, TiledLayerKind::Tiles);
    EXPECT_EQ(map.layers[1].kind, TiledLayerKind::Tiles);
    EXPECT_EQ(map.layers[2].kind, TiledLayerKind::Group);
    EXPECT_EQ(map.layers[3].kind, TiledLayerKind::Image);
    ASSERT_EQ(map.layers[2].layers.size(), 1u);
    EXPECT_EQ(map.layers[2].layers[0].kind, TiledLayerKind::Objects);
    // Compares addresses: findLayer must search inside groups and return the layer within the map,
    // not a copy.
    EXPECT_EQ(map.findLayer("objects"), &map.layers[2].layers[0]);
}

TEST_F(FarmMap, DecodesTileDataAndFlipFlags) {
    const TiledLayer& ground = map.layers[0];
    EXPECT_EQ(ground.encoding, TiledTileEncoding::Csv);
    // Rows count from the top as in the editor, so in a map 6 high row 5 is the bottom one.
    EXPECT_EQ(ground.tileAt(3, 5).id(), 1u);
    EXPECT_EQ(ground.tileAt(7, 4).id(), 2u);
    // The flip flags share the number with the tile id, and id() must strip them: this cell is
    // still tile 2.
    TileGid flippedH = ground.tileAt(0, 4);
    EXPECT_EQ(flippedH.id(), 2u);
    EXPECT_TRUE(flippedH.flippedHorizontally());
    EXPECT_FALSE(flippedH.flippedVertically());
    TileGid flippedVD = ground.tileAt(2, 3);
    EXPECT_EQ(flippedVD.id(), 1u);
    EXPECT_TRUE(flippedVD.flippedVertically());
    EXPECT_TRUE(flippedVD.flippedDiagonally());
    EXPECT_FALSE(flippedVD.flippedHorizontally());
    // Column -1 and column 10 lie just outside a map 10 wide. They read as empty, and must not
    // wrap into a neighbouring row.
    EXPECT_TRUE(ground.tileAt(-1, 0).empty());
    EXPECT_TRUE(ground.tileAt(10, 0).empty());

    const TiledLayer& decor = map.layers[1];
    EXPECT_EQ(decor.encoding, TiledTileEncoding::Base64);
    // 10 x 6 cells, checked before the lookups so that a short decode stops here.
    ASSERT_EQ(decor.data.size(), 60u);
    EXPECT_EQ(decor.tileAt(3, 4).id(), 6u);
    EXPECT_EQ(decor.tileAt(4, 4).id(), 4u);
    EXPECT_EQ(decor.tileAt(5, 4).id(), 0u);
    EXPECT_FLOAT_EQ(decor.opacity, 0.75f);
    EXPECT_FLOAT_EQ(decor.offsetY, -4.0f);
}

TEST_F(FarmMap, ReadsTypedPropertiesInOrder) {
    std::vector<std::string> names;
    for (const auto& p : map.properties.items) names.push_back(p.name);
    EXPECT_THAT(names, ElementsAre("title", "timer", "gravity", "tutorial", "tint", "music", "goal", "camera"));
    EXPECT_EQ(map.properties.getString("title"), "Farm 1");
    EXPECT_EQ(map.properties.getInt("timer"), 300);
    EXPECT_DOUBLE_EQ(map.properties.getFloat("gravity"), -9.5);
    // The fallback is true, so false can only come from the file.
    EXPECT_FALSE(map.properties.getBool("tutorial", true));
    Color tint = map.properties.getColor("tint");
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    // Green and alpha are 128 of 255, red is full and blue is zero, so reading the alpha from the
    // wrong end of #AARRGGBB would change these values.
    EXPECT_NEAR(tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(tint.b, 0.0f);
    EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6);
    EXPECT_THAT(map.properties.getFile("music"), EndsWith("images/sky.png"));
    EXPECT_EQ(map.properties.getObject("goal"), 3);
    EXPECT_EQ(map.findObject(map.properties.getObject("goal"))->name, "gate");
    const TiledProperty* camera = map.properties.find("camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->type, TiledPropertyType::Class);
    EXPECT_EQ(camera->propertyType, "CameraLimits");
    // A class property keeps its members as JSON text, which the caller parses.
    EXPECT_EQ(nlohmann::json::parse(camera->text)["top"], 6);
    // A lookup with the wrong type falls back instead of reinterpreting.
    EXPECT_EQ(map.properties.getInt("title", -1), -1);
    EXPECT_EQ(map.layers[2].properties.getInt("chapter"), 1);
}

TEST_F(FarmMap, ReadsEveryObjectShape) {
    const TiledObject& gate = objectById(map, 3);
    EXPECT_EQ(gate.shape, TiledObjectShape::Rectangle);
    EXPECT_EQ(gate.type, "gate");
    EXPECT_FLOAT_EQ(gate.x, 128);
    EXPECT_FLOAT_EQ(gate.height, 32);
    EXPECT_EQ(gate.properties.getObject("opens"), 4);
    EXPECT_DOUBLE_EQ(gate.properties.getFloat("delay"), 1.5);

    const TiledObject& hill = objectById(map, 4);
    EXPECT_EQ(hill.shape, TiledObjectShape::Polygon);
    // Points are offsets from the object's own x and y, with y growing downwards: -16 is a peak
    // above the anchor.
    EXPECT_THAT(hill.points, ElementsAre(Vec2{0, 0}, Vec2{16, -16}, Vec2{32, 0}));
    EXPECT_EQ(objectById(map, 5).shape, TiledObjectShape::Polyline);
    EXPECT_EQ(objectById(map, 6).shape, TiledObjectShape::Ellipse);
    EXPECT_EQ(objectById(map, 7).shape, TiledObjectShape::Text);

    const TiledObject& fence = objectById(map, 8);
    EXPECT_EQ(fence.shape, TiledObjectShape::Tile);
    EXPECT_EQ(fence.gid.id(), 10u);
    EXPECT_TRUE(fence.gid.flippedHorizontally());
    EXPECT_FLOAT_EQ(fence.rotation, 90);
    EXPECT_FALSE(fence.visible);
    // The gid still carries its flip flag here, and the lookup has to ignore it. Gid 10 less the
    // tileset's firstgid 9 gives local id 1.
    TiledTileLookup tile = map.findTile(fence.gid);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile.tileset->name, "props");
    EXPECT_EQ(tile.localId, 1);
    ASSERT_NE(tile.tile, nullptr);
    EXPECT_EQ(tile.tile->type, "fence");
}

TEST_F(FarmMap, ResolvesTemplatesWithOverrides) {
    const TiledObject& crate = objectById(map, 1);
    EXPECT_EQ(crate.templateSource, "../templates/crate.tj");
    EXPECT_EQ(crate.name, "crate");
    EXPECT_EQ(crate.type, "crate");
    EXPECT_FLOAT_EQ(crate.x, 48);
    EXPECT_FLOAT_EQ(crate.width, 16);
    // The template numbers its tile from props.tsj's firstgid 1; the map from 9.
    EXPECT_EQ(crate.gid.id(), 9u);
    EXPECT_EQ(map.findTile(crate.gid).tile->type, "crate");
    EXPECT_TRUE(crate.properties.getBool("breakable"));
    // Object 1 replaces the template's loot with its own, while object 9, made from the same
    // template, keeps "egg".
    EXPECT_EQ(crate.properties.getString("loot"), "feather");
    EXPECT_EQ(objectById(map, 9).properties.getString("loot"), "egg");

    const TiledObject& spawn = objectById(map, 2);
    EXPECT_EQ(spawn.shape, TiledObjectShape::Point);
    EXPECT_EQ(spawn.properties.getInt("facing"), 1);
    // A file path in a template is relative to the template, not to the map.
    EXPECT_THAT(spawn.properties.getFile("marker"), EndsWith("images/sky.png"));
    // Objects 1 and 9 share the crate template, which is held once; the other is the spawn's.
    EXPECT_EQ(map.templates.size(), 2u);
}

TEST_F(FarmMap, ReadsTilesetsWithTileDataAndCollisionShapes) {
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TiledTileset& tiles = map.tilesets[0];
    EXPECT_EQ(tiles.firstGid, 1);
    EXPECT_EQ(tiles.source, "../tilesets/farm_tiles.tsj");
    EXPECT_FALSE(tiles.isCollection());
    EXPECT_THAT(tiles.image.resolvedPath, EndsWith("tilesets/farm_tiles.png"));
    EXPECT_EQ(tiles.tileCount, 8);
    EXPECT_EQ(tiles.properties.getString("surface"), "grass");
    const TiledTile* solid = tiles.findTile(0);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->type, "ground");
    EXPECT_TRUE(solid->properties.getBool("solid"));
    ASSERT_TRUE(solid->objectGroup.has_value());
    ASSERT_EQ(solid->objectGroup->objects.size(), 1u);
    EXPECT_FLOAT_EQ(solid->objectGroup->objects[0].width, 16);
    // Local id 5 says solid: false in the file. The fallback true would show if the property were
    // lost.
    EXPECT_FALSE(tiles.findTile(5)->properties.getBool("solid", true));

    const TiledTileset& props = map.tilesets[1];
    // A collection has an image per tile instead of one sheet for the tileset, so the paths and
    // sizes are read from the tiles.
    EXPECT_TRUE(props.isCollection());
    ASSERT_EQ(props.tiles.size(), 2u);
    EXPECT_THAT(props.tiles[1].image.resolvedPath, EndsWith("tilesets/props/fence.png"));
    EXPECT_EQ(props.tiles[1].image.width, 32);
    ASSERT_TRUE(props.tiles[1].objectGroup.has_value());
    EXPECT_EQ(props.tiles[1].objectGroup->objects[0].shape, TiledObjectShape::Polygon);
    EXPECT_FALSE(props.hasTile(2));
}

TEST_F(FarmMap, ReadAgainIsTheSameMapAndAChangedFileIsReadAnew) {
    // One loader does both loads, so anything kept from the first read would show up as a stale
    // "grass" in the second.
    const TiledMapLoader loader(data.root().string());
    const TiledMapLoadResult again = loader.load("maps/farm.tmj");
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(TiledMapWriter::toJson(again.map), TiledMapWriter::toJson(map));

    // The same length, other bytes: a stage reloaded after an edit sees the edit.
    std::string tileset = data.read("tilesets/farm_tiles.tsj");
    const std::size_t at = tileset.find("\"grass\"");
    ASSERT_NE(at, std::string::npos);
    // Seven bytes replace seven, quotes included, so the file's size cannot give the change away.
    tileset.replace(at, 7, "\"sands\"");
    data.write("tilesets/farm_tiles.tsj", tileset);
    const TiledMapLoadResult edited = loader.load("maps/farm.tmj");
    ASSERT_EQ(edited.map.tilesets.size(), 2u);
    EXPECT_EQ(edited.map.tilesets[0].properties.getString("surface"), "sands");
}

TEST_F(FarmMap, RoundTripKeepsLayersObjectsPropertiesAndUnknownFields) {
    // Saved next to the original, because references such as "../tilesets/props.tsj" are relative
    // to the map's folder.
    const std::string saved = data.path("maps/farm_saved.tmj");
    ASSERT_TRUE(TiledMapWriter::save(map, saved));
    TiledMapLoadResult again = TiledMapLoader(data.root().string()).load("maps/farm_saved.tmj");
    EXPECT_THAT(problemTexts(again), IsEmpty());
    EXPECT_EQ(again.map, map);

    // Saving what was read back writes the same text: nothing drifts.
    EXPECT_EQ(TiledMapWriter::toJson(again.map), data.read("maps/farm_saved.tmj"));

    auto json = nlohmann::json::parse(data.read("maps/farm_saved.tmj"));
    // The checks on the loaded model never touch this field, yet it has to survive the load and
    // the save.
    EXPECT_EQ(json["editorsettings"]["export"]["target"], "farm.json");
    // The map stores a reference to the tileset and not its content, so an edited tileset needs
    // its own saveTileset call.
    EXPECT_EQ(json["tilesets"][1], (nlohmann::json{{"firstgid", 9}, {"source", "../tilesets/props.tsj"}}));
    const auto& objects = json["layers"][2]["layers"][0]["objects"];
    // Template instances keep only what they change, as the editor writes them.
    EXPECT_EQ(objects[0], nlohmann::json::parse(R"({"id":1,"template":"../templates/crate.tj","x":48,"y":80,
        "properties":[{"name":"loot","type":"string","value":"feather"}]})"));
    // Object 9 changes nothing but its place, so neither its size, gid nor loot may be written out
    // from the template.
    EXPECT_EQ(objects[8], nlohmann::json::parse(R"({"id":9,"template":"../templates/crate.tj","x":80,"y":80})"));
    EXPECT_EQ(objects[6]["text"]["text"], "Farm");
    // The layer came in as Base64 and goes out the same way, not turned into CSV.
    EXPECT_EQ(json["layers"][1]["encoding"], "base64");
}

TEST_F(FarmMap, SavedTilesetReadsBackTheSame) {
    // Overwrites the fixture's copies in place, so loading the unchanged map file afterwards reads
    // the saved tilesets.
    ASSERT_TRUE(TiledMapWriter::saveTileset(map.tilesets[0], map, data.path("tilesets/farm_tiles.tsj")));
    ASSERT_TRUE(TiledMapWriter::saveTileset(map.tilesets[1], map, data.path("tilesets/props.tsj")));
    TiledMapLoadResult again = TiledMapLoader(data.root().string()).load("maps/farm.tmj");
    EXPECT_THAT(problemTexts(again), IsEmpty());
    EXPECT_EQ(again.map, map);
    EXPECT_EQ(nlohmann::json::parse(data.read("tilesets/farm_tiles.tsj"))["wangsets"][0]["name"], "paths");
}

TEST_F(FarmMap, EditedModelSavesTheEdit) {
    // Edits a copy, as map is const and refers to the loaded original.
    TiledMap edited = map;
    TiledLayer& objects = edited.layers[2].layers[0];
    // Relies on loot being second in the list merged from template and instance. The value is held
    // as text.
    objects.objects[0].properties.items[1].text = "seed";  // the crate's loot
    objects.objects[8].x = 96;
    // Cell 0 is column 0 of row 0, the one read back below. The flag is combined with tile id 2 as
    // it is in the file.
    edited.layers[0].data[0] = 2 | TileGid::kFlipVertical;
    ASSERT_TRUE(TiledMapWriter::save(edited, data.path("maps/farm_edit.tmj")));
    TiledMapLoadResult again = TiledMapLoader(data.root().string()).load("maps/farm_edit.tmj");
    EXPECT_THAT(problemTexts(again), IsEmpty());
    EXPECT_EQ(again.map.findObject(1)->properties.getString("loot"), "seed");
    EXPECT_FLOAT_EQ(again.map.findObject(9)->x, 96);
    EXPECT_TRUE(again.map.layers[0].tileAt(0, 0).flippedVertically());
    // Equality with the edited model also shows that nothing beyond the three edits changed.
    EXPECT_EQ(again.map, edited);
}

}  // namespace
}  // namespace hl
