// How map objects become scene objects: placement, fields from properties,
// references, templates, sizes, ground and skipping bad content.
#include <gtest/gtest.h>

#include "level/SmallWorld.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/TileGroundCollider.h"
#include "platform/core/Log.h"
#include "platform/level/TileLayerRenderer.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// Positions come from pixel divisions and sums in float, so they are compared within a small
// tolerance and not for equality.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Places one map at an offset and checks four kinds of object: a rectangle, a point with a class,
// a point without one and a template instance. Expected positions are the map's offset plus tile
// units, 16 px each, with y turned round because the file counts down from the top of a map 4
// tiles high.
TEST(MapInstance, PlacesObjectsWithFieldsReferencesTemplatesAndSizes) {
    LevelEngine v;
    writeSmallWorld(v);
    // Door refers to objects 2 and 3, which come after it, and to itself, so references can only
    // be filled once the objects exist. Its properties use both spellings, a bare field name and
    // Component.field, and give the vector and the list as JSON inside a string.
    v.write("maps/m.tmj", smallMap(R"([
      {"id": 1, "name": "Door", "type": "Box", "x": 16, "y": 16, "width": 32, "height": 16, "rotation": 0, "visible": true,
       "properties": [{"name": "TestLink.count", "type": "int", "value": 3},
                      {"name": "speed", "type": "int", "value": 2},
                      {"name": "tint", "type": "color", "value": "#ff00ff00"},
                      {"name": "TestLink.offset", "type": "string", "value": "[1.5, -2]"},
                      {"name": "partner", "type": "object", "value": 2},
                      {"name": "target", "type": "object", "value": 3},
                      {"name": "stops", "type": "string", "value": "[{\"ref\": \"3\"}, {\"ref\": \"1\"}]"}]},
      {"id": 2, "name": "Key", "type": "Plain", "point": true, "x": 80, "y": 48, "width": 0, "height": 0, "rotation": 0, "visible": true},
      {"id": 3, "name": "Waypoint", "point": true, "x": 40, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true},
      {"id": 4, "template": "templates/box.tj", "x": 0, "y": 0,
       "properties": [{"name": "label", "type": "string", "value": "own"}]}])"));
    // Remembered before placing, so that the check below sees just the lines this map logs. Even
    // an informational line would fail it.
    const auto from = Log::nextIndex();
    MapInstance* m = v.place("maps/m.tmj", {100, 50});
    ASSERT_TRUE(m->built());
    for (const auto& p : m->problems()) ADD_FAILURE() << p.text();
    EXPECT_TRUE(Log::since(from).empty());

    GameObject* door = m->placedById(1);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name(), "Door");
    EXPECT_EQ(door->parent()->name(), "Things");
    // The centre is 32 px across and 24 px down, so 2 tiles and 1.5 tiles; from the bottom that is
    // 4 - 1.5 = 2.5.
    expectNear(door->position(), {100 + 2.0f, 50 + 2.5f});  // rectangle centre, y up from the bottom
    expectNear(door->getComponent<BoxCollider2D>()->size, {2.0f, 1.0f});
    auto* link = door->getComponent<TestLink>();
    EXPECT_EQ(link->count, 3);
    EXPECT_FLOAT_EQ(link->speed, 2.0f);  // a whole number fills a float field
    EXPECT_EQ(link->tint, (Color{0, 1, 0, 1}));  // the editor writes #AARRGGBB
    expectNear(link->offset, {1.5f, -2.0f});
    // The same kind of property fills two kinds of field: partner gets the TestLink on object 2,
    // while target gets object 3 itself.
    EXPECT_EQ(link->partner.get(), m->placedById(2)->getComponent<TestLink>());
    EXPECT_EQ(link->target.get(), m->placedById(3));
    ASSERT_EQ(link->stops.size(), 2u);
    // The second entry names id 1, so an object may refer to itself from inside a list.
    EXPECT_EQ(link->stops[1].get(), door);

    // 80 px is 5 tiles across, and 48 px is 3 tiles down, which leaves 4 - 3 = 1 from the bottom.
    expectNear(m->placedByName("Key")->position(), {100 + 5.0f, 50 + 1.0f});  // a point
    EXPECT_EQ(m->placedByName("Key")->getComponent<TestLink>()->label, "plain");
    // A plain object without a class is a bare marker.
    EXPECT_TRUE(m->placedByName("Waypoint")->components().empty());

    // The template names the prefab and gives defaults; the object's own values win.
    GameObject* templated = m->placedById(4);
    // Object 4 has no name, count or size of its own in the map, so these come through the
    // template. Only the label is set on the object.
    EXPECT_EQ(templated->name(), "Templated");
    EXPECT_EQ(templated->getComponent<TestLink>()->count, 7);
    EXPECT_EQ(templated->getComponent<TestLink>()->label, "own");
    expectNear(templated->getComponent<BoxCollider2D>()->size, {2.0f, 1.0f});

    // Creation follows the map.
    std::vector<std::string> names;
    for (GameObject* o : m->placedObjects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Door", "Key", "Waypoint", "Templated"}));
}

TEST(MapInstance, GroundLayerDrawsItsTilesAndCollidesOnlyWhereSolid) {
    LevelEngine v;
    writeSmallWorld(v);
    // The second argument is the bottom row of the ground layer: two blocks, a gap of two cells,
    // two blocks.
    v.write("maps/m.tmj", smallMap("[]", "1,1,0,0,1,1"));
    MapInstance* m = v.place("maps/m.tmj");
    // Lets the components have a frame before their renderers and boxes are counted.
    v.frame();
    GameObject* ground = m->gameObject().findChild("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "Ground");
    auto* tiles = ground->getComponent<TileLayerRenderer>();
    EXPECT_EQ(tiles->sprites, (std::vector<std::string>{"pics/grass", "pics/block"}));
    // Two runs of ground blocks and two single tufts.
    EXPECT_EQ(tiles->rendererCount(), 4u);
    // Child names give the column and row where a run starts, with rows counted from the top, so
    // "0,3" is the left end of the bottom row. One renderer covers both blocks, hence the size of
    // 2 by 1.
    auto* run = ground->findChild("Ground 0,3")->getComponent<SpriteRenderer>();
    EXPECT_EQ(run->sprite, "pics/block");
    expectNear(run->size, {2.0f, 1.0f});
    // Tufts are marked not solid: only the two ground runs collide.
    const TileGrid& grid = ground->getComponent<TileGroundCollider>()->grid();
    // The grid counts rows from the bottom, unlike the child names: (0, 0) is the first block of
    // row 3, (2, 0) lies in the gap and (1, 1) is a tuft one row higher.
    EXPECT_TRUE(grid.solid(0, 0));
    EXPECT_FALSE(grid.solid(2, 0));
    EXPECT_FALSE(grid.solid(1, 1));
    EXPECT_EQ(ground->getComponent<TileGroundCollider>()->boxCount(), 2u);
}

// One case of the table. The default prefix fits problems reported by layer and object name; a
// case whose problem is reported by its place in the JSON gives its own.
struct BadObject {
    const char* name;
    const char* object;   // one map object, id 5
    const char* message;  // part of its one line
    const char* at = "maps/m.tmj: layer 'Things': object 'Bad' (id 5): ";
};

class MapInstanceSkips : public ::testing::TestWithParam<BadObject> {};

// The bad object stands first and a good one follows, so finding "Fine" shows that building went
// on past the fault. The problem has to appear once in problems() and once in the log, with the
// same text.
TEST_P(MapInstanceSkips, BadContentWithOneLineAndBuildsTheRest) {
    const BadObject& c = GetParam();
    LevelEngine v;
    writeSmallWorld(v);
    v.write("maps/m.tmj", smallMap(std::string("[") + c.object + R"(,
      {"id": 6, "name": "Fine", "type": "Plain", "point": true, "x": 8, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true}])"));
    const auto from = Log::nextIndex();
    MapInstance* m = v.place("maps/m.tmj");
    ASSERT_EQ(m->problems().size(), 1u);
    const std::string line = m->problems()[0].text();
    EXPECT_TRUE(line.starts_with(c.at)) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
    std::vector<std::string> logged;
    for (const auto& l : Log::since(from)) logged.push_back(l.text);
    EXPECT_EQ(logged, std::vector<std::string>{line});
    EXPECT_NE(m->placedByName("Fine"), nullptr);
    EXPECT_NE(m->gameObject().findChild("Ground"), nullptr);
}

// The members shared by most cases, a rectangle of one tile well inside the map. It has no braces,
// since bad() adds them along with the rest of the object.
const char* kObj = R"("id": 5, "name": "Bad", "x": 16, "y": 16, "width": 16, "height": 16, "rotation": 0, "visible": true)";

std::string bad(const std::string& rest) { return std::string("{") + kObj + ", " + rest + "}"; }

// The table below picks these by index, so a new entry belongs at the end or the indices have to
// move with it. The list is constant and lives as long as the program, which keeps the c_str()
// pointers in the table valid. Entries written out in full need a point, a gid or a position that
// bad() does not give.
const std::vector<std::string> kBadObjects = {
    bad(R"("type": "Nope")"),
    bad(R"("type": "../prefabs/Plain")"),
    bad(R"("type": "Plain", "properties": [{"name": "nothing", "type": "int", "value": 1}])"),
    bad(R"("type": "Plain", "properties": [{"name": "Rigidbody2D.mass", "type": "float", "value": 1}])"),
    bad(R"("type": "Plain", "properties": [{"name": "TestLink.nothing", "type": "float", "value": 1}])"),
    bad(R"("type": "Plain", "properties": [{"name": "count", "type": "string", "value": "three"}])"),
    bad(R"("type": "Plain", "properties": [{"name": "count", "type": "object", "value": 6}])"),
    bad(R"("type": "Plain", "properties": [{"name": "offset", "type": "string", "value": "[1, "}])"),
    bad(R"("type": "Plain", "properties": [{"name": "target", "type": "object", "value": 99}])"),
    R"({"id": 5, "name": "Bad", "type": "Plain", "point": true, "x": -40, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true})",
    R"({"id": 5, "name": "Bad", "type": "Box", "point": true, "x": 8, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true})",
    R"({"id": 5, "name": "Bad", "gid": 9, "x": 16, "y": 32, "width": 16, "height": 16, "rotation": 0, "visible": true})",
    bad(R"("point": true, "properties": [{"name": "count", "type": "int", "value": 1}])"),
};

// Names are matched to objects by index alone. ObjectIntoNumber points at id 6, which exists, so
// the field's type is the only thing wrong. In OutsideTheMap, x -40 is -2.5 tiles and y 8 is 4 -
// 0.5 = 3.5. The two cases with their own prefix say layers[1].objects[0], the first object of the
// second layer.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapInstanceSkips,
    ::testing::Values(BadObject{"UnknownPrefab", kBadObjects[0].c_str(), "unknown prefab 'Nope'"},
                      BadObject{"PrefabPath", kBadObjects[1].c_str(), "unknown prefab '../prefabs/Plain'"},
                      BadObject{"UnknownField", kBadObjects[2].c_str(), "unknown field: no component of prefab 'Plain' has a field 'nothing'"},
                      BadObject{"MissingComponent", kBadObjects[3].c_str(), "prefab 'Plain' has no component 'Rigidbody2D'"},
                      BadObject{"UnknownQualifiedField", kBadObjects[4].c_str(), "component 'TestLink' has no field 'nothing'"},
                      BadObject{"WrongType", kBadObjects[5].c_str(), "property 'count': expected a whole number (property type string)"},
                      BadObject{"ObjectIntoNumber", kBadObjects[6].c_str(), "expected a whole number (property type object)"},
                      BadObject{"BrokenJson", kBadObjects[7].c_str(), "starts like JSON but is not valid JSON"},
                      BadObject{"MissingReference", kBadObjects[8].c_str(), "object 99 does not exist in this map",
                                "maps/m.tmj: layers[1].objects[0].properties[0].value: "},
                      BadObject{"OutsideTheMap", kBadObjects[9].c_str(), "outside the map (placed at -2.50, 3.50; the map is 6 x 4)"},
                      BadObject{"SizeWithoutRectangle", kBadObjects[10].c_str(), "takes its size from a rectangle"},
                      BadObject{"UnknownTile", kBadObjects[11].c_str(), "gid 9 is not in any tileset", "maps/m.tmj: layers[1].objects[0].gid: "},
                      BadObject{"PropertiesWithoutClass", kBadObjects[12].c_str(), "has properties but no class"}),
    NameOf{});

// built() is true here too: it tells that the attempt is over, not that it worked. Code that needs
// to know whether the map loaded has to look at problems().
TEST(MapInstance, AnUnreadableMapPlacesNothingAndSaysWhy) {
    LevelEngine v;
    writeSmallWorld(v);
    MapInstance* m = v.place("maps/missing.tmj");
    EXPECT_TRUE(m->built());
    EXPECT_TRUE(m->gameObject().children().empty());
    ASSERT_FALSE(m->problems().empty());
    EXPECT_NE(m->problems()[0].text().find("maps/missing.tmj"), std::string::npos);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Object 1 has an unknown prefab and is left out, and object 2 points at it. Seeker is still
// built, with its reference empty.
TEST(MapInstance, AReferenceToASkippedObjectSaysSoAndStaysEmpty) {
    LevelEngine v;
    writeSmallWorld(v);
    v.write("maps/m.tmj", smallMap(R"([
      {"id": 1, "name": "Lost", "type": "Missing", "point": true, "x": 8, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true},
      {"id": 2, "name": "Seeker", "type": "Plain", "point": true, "x": 24, "y": 8, "width": 0, "height": 0, "rotation": 0, "visible": true,
       "properties": [{"name": "target", "type": "object", "value": 1}]}])"));
    MapInstance* m = v.place("maps/m.tmj");
    // The first problem is the unknown prefab of Lost, the second the reference that could not be
    // filled.
    ASSERT_EQ(m->problems().size(), 2u);
    EXPECT_EQ(m->problems()[1].text(),
              "maps/m.tmj: layer 'Things': object 'Seeker' (id 2): property 'target': refers to object 1, which was "
              "skipped (see its own line)");
    EXPECT_EQ(m->placedByName("Seeker")->getComponent<TestLink>()->target.get(), nullptr);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Counts the object itself and everything below it, so an object without children gives 1.
std::size_t objectCount(const GameObject& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += objectCount(*c);
    return n;
}

// Guards against a copy that builds its map again on top of the children it was copied with, which
// would double the objects and the tile renderers.
TEST(MapInstance, ACopyOfAPlacedMapCarriesItsObjectsOnce) {
    LevelEngine v;
    writeSmallWorld(v);
    v.write("maps/m.tmj", smallMap(R"([{"id": 1, "name": "Key", "type": "Plain", "point": true, "x": 8, "y": 8,
        "width": 0, "height": 0, "rotation": 0, "visible": true}])", "1,1,0,0,1,1"));
    MapInstance* m = v.place("maps/m.tmj");
    v.frame();
    GameObject* copy = v.engine->instantiate(m->gameObject());
    // Gives the copy a frame of its own before counting, so that anything it would build then is
    // included.
    v.frame();
    EXPECT_EQ(objectCount(*copy), objectCount(m->gameObject()));
    // Compared separately because the tile renderers are children of the ground layer.
    EXPECT_EQ(copy->findChild("Ground")->childCount(), m->gameObject().findChild("Ground")->childCount());
    EXPECT_NE(copy->findDescendant("Key"), nullptr);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A layer is shifted by the camera's distance from the parallax origin times one minus its factor,
// so a factor of 1 leaves it in place.
TEST(MapInstance, ParallaxLayersLagBehindTheCameraByTheirFactor) {
    LevelEngine v;
    writeSmallWorld(v);
    std::string map = smallMap("[]");
    // The ground layer drifts at a quarter of the camera's speed across, and keeps up vertically.
    map.replace(map.find(R"("name": "Ground",)"), 17, R"("name": "Ground", "parallaxx": 0.25,)");
    // The edited text has to be written before place() reads the map. The 17 characters replaced
    // above are the exact length of the name entry with its comma, so a change of spacing in
    // smallMap would break the edit.
    v.write("maps/m.tmj", map);
    GameObject* cam = v.engine->scene().createObject("Main Camera");
    cam->addComponent<Camera>();
    MapInstance* m = v.place("maps/m.tmj", {10, 0});
    GameObject* ground = m->gameObject().findChild("Ground");
    cam->setPosition({10, 4});  // over the parallax origin, the map's top-left corner
    v.frame();
    expectNear(ground->localPosition(), {0, 0});
    cam->setPosition({18, 1});
    v.frame();
    // The camera is 18 - 10 = 8 to the right of the origin, and 8 * (1 - 0.25) = 6. It also moved
    // down by 3, but no vertical factor is set, so y stays 0.
    expectNear(ground->localPosition(), {8 * 0.75f, 0});
}

}  // namespace
}  // namespace hl::test
