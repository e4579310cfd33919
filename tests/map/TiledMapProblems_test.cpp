/*
 * Feeds TiledMapLoader broken maps and checks the exact text of the problems it reports. mapWith
 * and tileLayer build small map files as JSON text, brokenCases pairs such texts with the expected
 * message, and a MapFixture gives them a folder with real tilesets and templates to refer to. A
 * problem names the file, the place in it and the reason. The last two tests look at what remains
 * of a map with several faults, at the log, and at maps that cannot be read at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "map/MapFixture.h"
#include "platform/core/Log.h"
#include "platform/map/TiledMapLoader.h"

namespace hl {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A 3 x 2 map on the fixture's farm tileset with the given layers and
// top-level members.
std::string mapWith(const std::string& layers, const std::string& members = "",
                    const std::string& tilesets = R"([{"firstgid": 1, "source": "../tilesets/farm_tiles.tsj"}])") {
    // The pieces are pasted in as raw JSON: layers is the inside of the array, so several need
    // commas between them, members are further "name": value pairs, and tilesets is a whole array
    // with its brackets. Empty members add no comma, which would make the JSON invalid and hide
    // the fault under test.
    return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 3, "height": 2,
               "tilewidth": 16, "tileheight": 16, "tilesets": )" +
           tilesets + R"(, "layers": [)" + layers + "]" + (members.empty() ? "" : ", " + members) + "}";
}

// The 3 x 2 size matches mapWith, so data needs six cells. It is raw JSON too: an array of gids,
// or a quoted string when members set the encoding to base64.
std::string tileLayer(const std::string& data, const std::string& members = "") {
    return R"({"type": "tilelayer", "id": 1, "name": "ground", "width": 3, "height": 2, "data": )" + data +
           (members.empty() ? "" : ", " + members) + "}";
}

// A row describes one fault. The last two members write a second file, for faults that lie in a
// tileset and not in the map; they default to empty, which writes nothing.
struct BrokenCase {
    const char* name;
    std::string mapText;
    std::string expected;  // the problem text; a trailing '*' matches a prefix
    std::string otherFile = {};
    std::string otherText = {};
};

std::vector<BrokenCase> brokenCases() {
    // The bad property sits second in the second object, so the expected path
    // objects[1].properties[1] shows that both indexes count from zero and point at the right
    // entry. The good "speed" before it also shows that a float property accepts the whole number
    // 2.
    const std::string objects =
        R"({"type": "objectgroup", "id": 1, "name": "things", "objects": [
              {"id": 1, "name": "a", "x": 0, "y": 0},
              {"id": 2, "name": "b", "x": 0, "y": 0, "properties": [
                  {"name": "speed", "type": "float", "value": 2},
                  {"name": "dir", "type": "vector", "value": [1, 0]}]}]})";
    // Paths are resolved from the folder of the file that holds them. From maps/,
    // "../tilesets/nope.tsj" stays inside the assets and is reported as "tilesets/nope.tsj", while
    // "../../secret.png" climbs one level too far. A file that cannot be read is reported against
    // the map that names it, but a fault inside a tileset against the tileset. In the gid row, 0
    // is an empty cell and 99 stands at index 2, hence data[2].
    return {
        {"unknown property type", mapWith(objects),
         R"(maps/broken.tmj: layers[0].objects[1].properties[1]: unknown type "vector")"},
        {"property value of the wrong type", mapWith("", R"("properties": [{"name": "timer", "type": "int", "value": "300"}])"),
         R"(maps/broken.tmj: properties[0].value: a "int" property needs an integer, found a string)"},
        {"bad colour", mapWith("", R"("properties": [{"name": "tint", "type": "color", "value": "#12"}])"),
         R"(maps/broken.tmj: properties[0].value: "#12" is not a colour (#AARRGGBB))"},
        {"reference to a missing object", mapWith("", R"("properties": [{"name": "goal", "type": "object", "value": 42}])"),
         "maps/broken.tmj: properties[0].value: object 42 does not exist in this map"},
        {"missing width", R"({"height": 2, "tilewidth": 16, "tileheight": 16, "layers": []})",
         "maps/broken.tmj: width: missing"},
        {"size of the wrong type", R"({"width": 3, "height": 2, "tilewidth": "16", "tileheight": 16, "layers": []})",
         "maps/broken.tmj: tilewidth: expected an integer, found a string"},
        {"infinite map", R"({"width": 3, "height": 2, "tilewidth": 16, "tileheight": 16, "infinite": true,
                            "layers": [{"type": "tilelayer", "chunks": [], "width": 3, "height": 2}]})",
         R"(maps/broken.tmj: infinite: infinite maps are not supported; untick "Infinite" in the map properties)"},
        {"isometric map", R"({"width": 3, "height": 2, "tilewidth": 16, "tileheight": 16, "orientation": "isometric",
                             "layers": []})",
         R"(maps/broken.tmj: orientation: orientation "isometric" is not supported; only orthogonal maps are)"},
        {"tileset outside the assets folder", mapWith("", "", R"([{"firstgid": 1, "source": "../../../etc/passwd"}])"),
         R"(maps/broken.tmj: tilesets[0].source: path "../../../etc/passwd" leaves the assets folder)"},
        {"image outside the assets folder",
         mapWith(R"({"type": "imagelayer", "id": 1, "name": "sky", "image": "../../secret.png"})"),
         R"(maps/broken.tmj: layers[0].image: path "../../secret.png" leaves the assets folder)"},
        {"file property outside the assets folder",
         mapWith("", R"("properties": [{"name": "music", "type": "file", "value": "../../../../home/x.ogg"}])"),
         R"(maps/broken.tmj: properties[0].value: path "../../../../home/x.ogg" leaves the assets folder)"},
        {"missing tileset file", mapWith("", "", R"([{"firstgid": 1, "source": "../tilesets/nope.tsj"}])"),
         R"(maps/broken.tmj: tilesets[0].source: cannot read "tilesets/nope.tsj")"},
        {"broken tileset file", mapWith("", "", R"([{"firstgid": 1, "source": "../tilesets/broken.tsj"}])"),
         "tilesets/broken.tsj: invalid JSON: parse error at line 1*", "tilesets/broken.tsj", R"({"name": "x",)"},
        {"missing image of a tileset", mapWith("", "", R"([{"firstgid": 1, "source": "../tilesets/noimage.tsj"}])"),
         R"(tilesets/noimage.tsj: image: file "gone.png" not found)", "tilesets/noimage.tsj",
         R"({"name": "x", "image": "gone.png", "tilewidth": 16, "tileheight": 16, "tilecount": 4, "columns": 2})"},
        {"tile collision layer of the wrong kind", mapWith("", "", R"([{"firstgid": 1, "source": "../tilesets/odd.tsj"}])"),
         "tilesets/odd.tsj: tiles[0].objectgroup: expected an object layer", "tilesets/odd.tsj",
         R"({"name": "x", "tilewidth": 16, "tileheight": 16, "tilecount": 1, "columns": 0,
             "tiles": [{"id": 0, "objectgroup": {"type": 5, "objects": []}}]})"},
        {"gid outside every tileset", mapWith(tileLayer("[1, 0, 99, 0, 0, 0]")),
         "maps/broken.tmj: layers[0].data[2]: gid 99 is not in any tileset (1 cell in this layer)"},
        {"too few cells", mapWith(tileLayer("[1, 1, 1]")), "maps/broken.tmj: layers[0].data: has 3 cells, expected 3 x 2 = 6"},
        {"compressed tile data", mapWith(tileLayer(R"("eJxjYGBgAAAABAAB")", R"("encoding": "base64", "compression": "zlib")")),
         "maps/broken.tmj: layers[0].compression: zlib compressed tile data is not supported; save the layer as CSV or "
         "uncompressed Base64"},
        {"bad Base64", mapWith(tileLayer(R"("@@@")", R"("encoding": "base64")")),
         "maps/broken.tmj: layers[0].data: invalid Base64 tile data"},
        {"unknown layer type", mapWith(R"({"type": "terrain", "id": 1})"),
         R"(maps/broken.tmj: layers[0].type: unknown layer type "terrain")"},
        {"missing template", mapWith(R"({"type": "objectgroup", "id": 1, "objects": [
                                         {"id": 1, "template": "../templates/nope.tj", "x": 0, "y": 0}]})"),
         R"(maps/broken.tmj: layers[0].objects[0].template: cannot read "templates/nope.tj")"},
        {"template on a tileset the map lacks", mapWith(R"({"type": "objectgroup", "id": 1, "objects": [
                                         {"id": 1, "template": "../templates/crate.tj", "x": 0, "y": 0}]})"),
         R"(maps/broken.tmj: layers[0].objects[0].template: the template's tileset "../tilesets/props.tsj" is not one )"
         "of the map's tilesets"},
        {"not an object", "[1, 2]", "maps/broken.tmj: expected a JSON object, found an array"},
    };
}

TEST(TiledMapProblems, EachBrokenFileGivesItsProblem) {
    for (const auto& c : brokenCases()) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the files of one case are gone before the next begins. Both
        // use the same folder, since name, test and process are the same.
        test::MapFixture data("broken");
        data.write("maps/broken.tmj", c.mapText);
        if (!c.otherFile.empty()) data.write(c.otherFile, c.otherText);
        TiledMapLoadResult r = TiledMapLoader(data.root().string(), false).load("maps/broken.tmj");
        // Exactly one problem: a fault must not set off follow-up messages. The infinite map, for
        // instance, has a layer with chunks and no data, and that layer must not be reported as
        // well. A failure here ends the whole loop, and the trace names the row.
        ASSERT_EQ(r.problems.size(), 1u) << (r.problems.empty() ? "" : r.problems[0].text() + " ...");
        if (c.expected.back() == '*')
            EXPECT_THAT(r.problems[0].text(), StartsWith(c.expected.substr(0, c.expected.size() - 1)));
        else
            EXPECT_EQ(r.problems[0].text(), c.expected);
    }
}

TEST(TiledMapProblems, KeepsWhatItCouldReadAndLogsOneLinePerProblem) {
    test::MapFixture data("partial");
    // Three faults at different depths: a cell, a property and a coordinate. Each has good data
    // beside it that must still arrive.
    data.write("maps/broken.tmj",
               mapWith(tileLayer("[1, 0, 99, 0, 0, 2]") + "," +
                           R"({"type": "objectgroup", "id": 2, "name": "things", "objects": [
                                 {"id": 1, "name": "a", "x": 16, "y": 0, "properties": [
                                     {"name": "dir", "type": "vector", "value": [1, 0]},
                                     {"name": "hp", "type": "int", "value": 3}]},
                                 {"id": 2, "name": "b", "x": "left", "y": 0}]})",
                       R"("properties": [{"name": "title", "type": "string", "value": "Barn"}])"));
    // Keeps the expected problems out of the test output. No ASSERT may stand before echo is
    // switched on again, as it would return with echo still off for later tests.
    Log::setEcho(false);
    // The log may already hold lines from earlier tests, so the position is taken first and just
    // the lines after it are compared.
    std::uint64_t before = Log::nextIndex();
    TiledMapLoadResult r = TiledMapLoader(data.root().string()).load("maps/broken.tmj");
    Log::setEcho(true);

    std::vector<std::string> texts;
    for (const auto& p : r.problems) texts.push_back(p.text());
    EXPECT_THAT(texts, ElementsAre("maps/broken.tmj: layers[0].data[2]: gid 99 is not in any tileset (1 cell in this layer)",
                                   R"(maps/broken.tmj: layers[1].objects[0].properties[0]: unknown type "vector")",
                                   "maps/broken.tmj: layers[1].objects[1].x: expected a number, found a string"));
    std::vector<std::string> logged;
    for (const auto& line : Log::since(before)) logged.push_back(line.text);
    // Same texts in the same order, so a problem is neither logged twice nor left out.
    EXPECT_EQ(logged, texts);

    EXPECT_EQ(r.map.properties.getString("title"), "Barn");
    ASSERT_EQ(r.map.layers.size(), 2u);
    // Column 2 of row 1 is index 1 * 3 + 2 = 5, the last cell. It lies behind the bad gid at index
    // 2 and must not be lost with it.
    EXPECT_EQ(r.map.layers[0].tileAt(2, 1).id(), 2u);
    ASSERT_EQ(r.map.layers[1].objects.size(), 2u);
    // The unknown "dir" comes before "hp" in the same list, and is skipped without ending the
    // list.
    EXPECT_EQ(r.map.layers[1].objects[0].properties.getInt("hp"), 3);
    // The object with the unreadable x stays in the layer, so the indexes of the objects after
    // such a one would not shift.
    EXPECT_EQ(r.map.layers[1].objects[1].name, "b");
}

TEST(TiledMapProblems, RefusesMapsOutsideTheAssetsFolderOrMissing) {
    test::MapFixture data("outside");
    // Lands beside the assets folder but within the fixture's own, which is deleted at the end.
    // The map is readable and well formed, so its place is the one reason to refuse it.
    data.write("../outside.tmj", mapWith(""));
    TiledMapLoader loader(data.root().string(), false);
    TiledMapLoadResult outside = loader.load("../outside.tmj");
    ASSERT_EQ(outside.problems.size(), 1u);
    EXPECT_EQ(outside.problems[0].text(), "../outside.tmj: the map is outside the assets folder");
    // The file says width 3; 0 shows that none of it was taken over.
    EXPECT_EQ(outside.map.width, 0);

    // The same loader again: the problem of the refused map must not appear in this result.
    TiledMapLoadResult missing = loader.load("maps/none.tmj");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].text(), "maps/none.tmj: cannot read the file");
}

}  // namespace
}  // namespace hl
