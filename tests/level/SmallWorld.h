#pragma once
// A tiny assets folder for map tests: one atlas of two 16 px blocks, a
// tileset showing them, two prefabs and a 6 x 4 map whose object layer a
// test fills in.
#include <string>

#include "level/LevelFixture.h"

namespace hl::test {

inline const char* kBlockSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16"><rect width="16" height="16" fill="#6a4"/></svg>)";

inline void writeSmallWorld(const LevelEngine& v) {
    v.write("art/pics/block.svg", kBlockSvg);
    v.write("art/pics/grass.svg", kBlockSvg);
    v.write("art/pics/lone.svg", kBlockSvg);  // in no atlas
    v.write("art/pics.atlas.json", R"({"name": "pics", "pixelsPerUnit": 16, "sprites": [
        {"name": "block", "svg": "pics/block.svg", "pivot": [0, 0]},
        {"name": "grass", "svg": "pics/grass.svg", "pivot": [0, 0]}]})");
    v.write("maps/tilesets/blocks.tsj", R"({"columns": 0, "name": "blocks", "tilecount": 2, "tilewidth": 16,
        "tileheight": 16, "margin": 0, "spacing": 0, "type": "tileset", "version": "1.8", "tiledversion": "1.8.2",
        "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
        "tiles": [{"id": 0, "image": "../../art/pics/block.svg", "imagewidth": 16, "imageheight": 16},
                  {"id": 1, "image": "../../art/pics/grass.svg", "imagewidth": 16, "imageheight": 16,
                   "properties": [{"name": "solid", "type": "bool", "value": false}]}]})");
    v.write("maps/templates/box.tj", R"({"type": "template", "object": {"name": "Templated", "type": "Box",
        "width": 32, "height": 16, "rotation": 0, "visible": true,
        "properties": [{"name": "count", "type": "int", "value": 7}, {"name": "label", "type": "string", "value": "from template"}]}})");
    v.write("prefabs/Box.json", R"({"name": "Box", "components": [
        {"type": "BoxCollider2D", "isTrigger": true}, {"type": "TestLink"}, {"type": "MapSize", "fields": ["BoxCollider2D.size"]}]})");
    v.write("prefabs/Plain.json", R"({"name": "Plain", "components": [{"type": "TestLink", "label": "plain"}]})");
}

// A 6 x 4 map of 16 px tiles: bottom row solid ground, grass tufts (not solid) on it,
// and one object layer holding `objects` (a JSON list).
inline std::string smallMap(const std::string& objects, const std::string& groundRow = "1,1,1,1,1,1") {
    return R"({"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": 6, "height": 4, "tilewidth": 16, "tileheight": 16, "infinite": false,
        "nextlayerid": 4, "nextobjectid": 50,
        "tilesets": [{"firstgid": 1, "source": "tilesets/blocks.tsj"}],
        "layers": [
          {"type": "tilelayer", "id": 1, "name": "Ground", "width": 6, "height": 4, "x": 0, "y": 0, "opacity": 1,
           "visible": true, "data": [0,0,0,0,0,0, 0,0,0,0,0,0, 0,2,0,0,2,0, )" +
           groundRow + R"(]},
          {"type": "objectgroup", "id": 3, "name": "Things", "x": 0, "y": 0, "opacity": 1, "visible": true,
           "draworder": "topdown", "objects": )" +
           objects + R"(}]})";
}

}  // namespace hl::test
