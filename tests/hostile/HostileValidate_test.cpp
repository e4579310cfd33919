// `henloop --validate` over a copy of the shipped assets with the crafted
// files put in: each is named in a problem line, and the program ends with
// exit code 1 rather than being killed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunGame.h"
#include "hostile/Crafted.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

TEST(HostileValidate, EveryCraftedFileIsReportedAndTheRunFailsCleanly) {
    TempDir copy;
    const fs::path assets = copy.path / "assets";
    fs::copy(fs::path(HENLOOP_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // program starts. It creates no folders, so each path must lie in one that the copied assets
    // already have.
    auto put = [&](const std::string& file, const std::string& text) { std::ofstream(assets / file, std::ios::binary) << text; };
    // Left open after a comma: each user adds the remaining members and the closing brace.
    const std::string mapHead = R"({"type": "map", "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16, )";
    put("maps/crafted_groups.tmj", mapHead + R"("tilesets": [], "layers": [)" +
                                       nested(R"({"type": "group", "id": 1, "layers": [)", "", "]}", kCrushingDepth) + "]}");
    put("maps/crafted_huge.tmj", R"({"type": "map", "width": 10000, "height": 10000, "tilewidth": 16, "tileheight": 16,
                                     "tilesets": [], "layers": [{"type": "tilelayer", "id": 1, "width": 10000,
                                     "height": 10000, "data": []}]})");
    put("maps/templates/crafted_gid.tj", R"({"type": "template", "tileset": {"firstgid": 9223372036854775807,
        "source": "../tilesets/farm.tsj"}, "object": {"gid": 16, "width": 16, "height": 16}})");
    // This map leads the run to the crafted template, whose problem is then expected under the
    // template's own path. Both files name the same tileset, as each source is relative to the
    // file that holds it.
    put("maps/crafted_gid.tmj", mapHead + R"("tilesets": [{"firstgid": 1, "source": "tilesets/farm.tsj"}],
        "layers": [{"type": "objectgroup", "id": 1, "objects": [{"id": 1, "template": "templates/crafted_gid.tj",
        "x": 0, "y": 0}]}]})");
    put("scenes/CraftedDeep.json", R"({"objects": [)" + nested(R"({"name": "o", "children": [)", "", "]}", kCrushingDepth) + "]}");
    // A prefab's root is the object itself, so its path starts at children[0] where the scene's
    // starts at objects[0].
    put("prefabs/CraftedDeep.json", nested(R"({"name": "o", "children": [)", "", "]}", kCrushingDepth));
    put("audio/crafted_repeats.score", "instrument beep\n  wave square\nend\nchannel a\n  use beep\n" +
                                           nested("[ ", "c4:1", " ]x1", 100000) + "\nend\n");

    const RunResult r = runGame("--validate --assets " + assets.string());
    EXPECT_EQ(r.exitCode, 1) << "a signal reads as -1";
    // Looks for part of a line, so whatever is printed before or after the text does not matter.
    auto has = [&](const std::string& text) {
        for (const auto& l : r.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("maps/crafted_groups.tmj: layers[0].layers[0]…layers[0]: nested deeper than 64 levels"));
    EXPECT_TRUE(has("maps/crafted_huge.tmj: 10000 x 10000 tiles is larger than a map may be"));
    EXPECT_TRUE(has("maps/templates/crafted_gid.tj: tileset.firstgid: 9223372036854775807 is not a first tile id"));
    EXPECT_TRUE(has("scenes/CraftedDeep.json: objects[0].children[0]…children[0]: nested deeper than 64 levels"));
    EXPECT_TRUE(has("prefabs/CraftedDeep.json: children[0].children[0]…children[0]: nested deeper than 64 levels"));
    EXPECT_TRUE(has("audio/crafted_repeats.score: line 6: repeats nest deeper than 8 levels"));
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_TRUE(r.lines.back().ends_with("problem(s)")) << r.lines.back();
}

}  // namespace
}  // namespace hl::test
