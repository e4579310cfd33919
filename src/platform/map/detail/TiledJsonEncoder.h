#pragma once
// Private to the map module: the map model back to the JSON the editor
// writes itself (members in the editor's alphabetical order, defaults left
// out where the editor leaves them out).
#include <nlohmann/json.hpp>

#include "platform/map/TiledMap.h"

namespace hl::detail {

class TiledJsonEncoder {
public:
    static nlohmann::json map(const TiledMap& map);
    // A .tsj document; the versions are those of the map that uses it.
    static nlohmann::json tilesetDocument(const TiledTileset& tileset, const std::string& version,
                                          const std::string& tiledVersion);
    static nlohmann::json layer(const TiledLayer& layer, const TiledMap* map);
    // Template instances are written as the editor does: the reference, the
    // position, and only the members that differ from the template.
    static nlohmann::json object(const TiledObject& object, const TiledMap* map);
    static nlohmann::json properties(const TiledProperties& properties);

private:
    static nlohmann::json fullObject(const TiledObject& object);
    static nlohmann::json tilesetBody(const TiledTileset& tileset);
};

// Text in the editor's layout: one member per line, arrays of plain values
// (tile data) and points on one line, so saved maps diff well.
std::string formatTiledJson(const nlohmann::json& value);

// Shortest decimal that reads back as the same float; whole numbers as integers.
nlohmann::json jsonNumber(double value);
nlohmann::json jsonNumber(float value);

}  // namespace hl::detail
