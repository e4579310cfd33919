// Crafted maps, tilesets and templates: each is reported as "file: path:
// message" and the loader returns, where it used to overflow the stack, run
// past the integer limits or ask for gigabytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "hostile/Crafted.h"
#include "map/MapFixture.h"
#include "platform/map/TiledMapLoader.h"

namespace hl {
namespace {

using ::testing::HasSubstr;

// Splices the given pieces into map text. `layers` goes inside the brackets written here, while
// `tilesets` is a whole array with its own brackets. The comma before `members` is written only
// when there are any, so the default 3 x 2 map stays well-formed JSON.
std::string mapWith(const std::string& layers, const std::string& members = "",
                    const std::string& tilesets = R"([{"firstgid": 1, "source": "../tilesets/props.tsj"}])",
                    int width = 3, int height = 2) {
    return R"({"type": "map", "orientation": "orthogonal", "width": )" + std::to_string(width) +
           R"(, "height": )" + std::to_string(height) + R"(, "tilewidth": 16, "tileheight": 16, "tilesets": )" +
           tilesets + R"(, "layers": [)" + layers + "]" + (members.empty() ? "" : ", " + members) + "}";
}

// Takes both ids as text, so a case can write numbers that no signed 64-bit integer holds, such as
// 18446744073709551615, exactly as they would stand in a file.
std::string crateTemplate(const std::string& firstGid, const std::string& gid) {
    return R"({"type": "template", "tileset": {"firstgid": )" + firstGid +
           R"(, "source": "../tilesets/props.tsj"}, "object": {"gid": )" + gid +
           R"(, "name": "crate", "width": 16, "height": 16}})";
}

// The template path is relative to the maps folder, so it names the templates/crafted.tj that the
// template cases write as otherFile.
std::string templateLayer() {
    return R"({"type": "objectgroup", "id": 1, "name": "things", "objects": [
                 {"id": 1, "template": "../templates/crafted.tj", "x": 0, "y": 0}]})";
}

struct CraftedCase {
    const char* name;
    std::string mapText;
    std::string expected;  // one problem, this text
    std::string otherFile = {};
    std::string otherText = {};
};

std::vector<CraftedCase> craftedCases() {
    using test::kCrushingDepth;
    using test::nested;
    // The innermost group closes over an empty layers array, so the text is complete JSON however
    // deep it goes.
    const std::string groups =
        nested(R"({"type": "group", "id": 1, "name": "g", "layers": [)", "", "]}", kCrushingDepth);
    // Long paths are expected shortened to their first four steps, an ellipsis and the last two:
    // properties, [0], value and a, then a.a. The tile id limit 268435455 is 2^28 - 1, which keeps
    // ids clear of the high bits where Tiled stores its flip flags; 2147483647 reaches into them.
    // Each oversized layer has an empty data array, so a short file declares up to 100,000,000
    // tiles. The 1048577 x 1 layer is past the side limit and also one tile past the total.
    return {
        {"group layers nested without end", mapWith(groups),
         "maps/crafted.tmj: layers[0].layers[0]…layers[0]: nested deeper than 64 levels"},
        {"class property nested without end",
         mapWith("", R"("properties": [{"name": "c", "type": "class", "value": )" +
                         nested(R"({"a": )", "1", "}", kCrushingDepth) + "}]"),
         "maps/crafted.tmj: properties[0].value.a…a.a: nested deeper than 64 levels"},
        {"unknown member nested without end", mapWith("", R"("editorsettings": )" + nested("[", "", "]", kCrushingDepth)),
         "maps/crafted.tmj: editorsettings[0][0][0]…[0][0]: nested deeper than 64 levels"},
        {"tileset nested without end", mapWith("", "", R"([{"firstgid": 1, "source": "../tilesets/deep.tsj"}])"),
         "tilesets/deep.tsj: x[0][0][0]…[0][0]: nested deeper than 64 levels", "tilesets/deep.tsj",
         R"({"x": )" + nested("[", "", "]", kCrushingDepth) + "}"},
        {"template first gid at the top of the integers", mapWith(templateLayer()),
         "templates/crafted.tj: tileset.firstgid: 9223372036854775807 is not a first tile id (1 to 268435455)",
         "templates/crafted.tj", crateTemplate("9223372036854775807", "1")},
        {"template first gid at the bottom of the integers", mapWith(templateLayer()),
         "templates/crafted.tj: tileset.firstgid: -9223372036854775808 is not a first tile id (1 to 268435455)",
         "templates/crafted.tj", crateTemplate("-9223372036854775808", "1")},
        {"template gid past 32 bits", mapWith(templateLayer()),
         "templates/crafted.tj: object.gid: expected a tile id (an unsigned 32-bit integer)", "templates/crafted.tj",
         crateTemplate("1", "18446744073709551615")},
        {"template gid below its tileset", mapWith(templateLayer()),
         "templates/crafted.tj: object.gid: tile id 1 is not in the template's tileset (it starts at 268435455)",
         "templates/crafted.tj", crateTemplate("268435455", "1")},
        {"map first gid that runs into the flip flags", mapWith("", "", R"([{"firstgid": 2147483647, "source": "../tilesets/props.tsj"}])"),
         "maps/crafted.tmj: tilesets[0].firstgid: must be at most 268435455"},
        {"empty tile layer of 10000 x 10000",
         mapWith(R"({"type": "tilelayer", "id": 1, "name": "huge", "width": 10000, "height": 10000, "data": []})"),
         "maps/crafted.tmj: layers[0]: 10000 x 10000 tiles is larger than a map may be (at most 4096 on a side and "
         "1048576 tiles in all)"},
        {"map of 10000 x 10000", mapWith("", "", "[]", 10000, 10000),
         "maps/crafted.tmj: 10000 x 10000 tiles is larger than a map may be (at most 4096 on a side and 1048576 tiles "
         "in all)"},
        {"long thin tile layer", mapWith(R"({"type": "tilelayer", "id": 1, "name": "thin", "width": 1048577, "height": 1, "data": []})"),
         "maps/crafted.tmj: layers[0]: 1048577 x 1 tiles is larger than a map may be (at most 4096 on a side and "
         "1048576 tiles in all)"},
    };
}

TEST(HostileMap, CraftedFilesAreReportedWithFileAndPath) {
    for (const auto& c : craftedCases()) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case: four cases write their own templates/crafted.tj, and none
        // should depend on a file written by another.
        test::MapFixture data("crafted");
        data.write("maps/crafted.tmj", c.mapText);
        if (!c.otherFile.empty()) data.write(c.otherFile, c.otherText);
        const auto began = std::chrono::steady_clock::now();
        TiledMapLoadResult r = TiledMapLoader(data.root().string(), false).load("maps/crafted.tmj");
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
        // This has to be an ASSERT, as the next line reads problems[0]; a failure ends the test
        // and leaves the later cases unrun.
        ASSERT_EQ(r.problems.size(), 1u) << (r.problems.empty() ? "" : r.problems[0].text() + " ...");
        EXPECT_EQ(r.problems[0].text(), c.expected);
    }
}

// A full 10,000 x 10,000 layer is a file of hundreds of megabytes: it is
// refused by its size before the parser sees it (here, a large enough file of spaces).
TEST(HostileMap, AFileLargerThanAnyMapIsNotRead) {
    test::MapFixture data("large");
    {
        // The inner block closes the stream, so everything is written out before the loader looks
        // at the file.
        std::ofstream out(data.path("maps/crafted.tmj"), std::ios::binary);
        out << mapWith("");
        // Seeking past the end and writing one byte gives a file of kMaxFileBytes + 2 bytes
        // without writing out what lies between.
        out.seekp(static_cast<std::streamoff>(TiledMapLoader::kMaxFileBytes) + 1);
        out << ' ';
    }
    TiledMapLoadResult r = TiledMapLoader(data.root().string(), false).load("maps/crafted.tmj");
    ASSERT_EQ(r.problems.size(), 1u);
    // Both figures read 32 because the two extra bytes vanish in whole megabytes.
    EXPECT_EQ(r.problems[0].text(), "maps/crafted.tmj: the file is 32 MB; a map file may be at most 32 MB");
}

// The largest map that is allowed still reads, and its layer is all there.
TEST(HostileMap, TheLargestAllowedLayerReads) {
    test::MapFixture data("largest");
    // 4096 x 256 is 1048576, so this map meets the side limit and the total limit exactly.
    data.write("maps/crafted.tmj",
               mapWith(R"({"type": "tilelayer", "id": 1, "name": "big", "width": 4096, "height": 256, "data": []})", "", "[]",
                       4096, 256));
    TiledMapLoadResult r = TiledMapLoader(data.root().string(), false).load("maps/crafted.tmj");
    ASSERT_EQ(r.map.layers.size(), 1u);
    // The data array in the file is empty, so these 1048576 cells come from the declared width and
    // height.
    EXPECT_EQ(r.map.layers[0].data.size(), 4096u * 256u);
    // The message is evaluated only on failure, so problems[0] is not read when the list is empty.
    EXPECT_TRUE(r.problems.empty()) << r.problems[0].text();
}

}  // namespace
}  // namespace hl
