#pragma once
// Private to the map module: turns the editor's JSON into the map model,
// reporting every problem and keeping unknown members.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/map/TiledMap.h"
#include "platform/map/detail/JsonFields.h"
#include "platform/map/detail/TiledParseContext.h"

namespace hl::detail {

class TiledJsonParser {
public:
    // Reads the tileset a map names by `source`; nullopt after reporting at `where`.
    using TilesetLoader =
        std::function<std::optional<TiledTileset>(const std::string& source, const std::string& where)>;

    TiledJsonParser(TiledParseContext& ctx, bool mapDocument) : ctx_(ctx), mapDocument_(mapDocument) {}

    TiledMap map(const nlohmann::json& doc, const TilesetLoader& loadTileset);
    TiledTileset tileset(const nlohmann::json& value, const std::string& path);
    // `requireId` is off for template objects, which get their id from the instance.
    TiledObject object(const nlohmann::json& value, const std::string& path, const std::vector<TiledTileset>* tilesets,
                       bool requireId = true);
    std::optional<TiledLayer> layer(const nlohmann::json& value, const std::string& path,
                                    const std::vector<TiledTileset>* tilesets);
    TiledProperties properties(const nlohmann::json* value, const std::string& path);

private:
    TiledImage image(JsonFields& f, const char* key);
    TiledTile tile(const nlohmann::json& value, const std::string& path);
    void tileData(JsonFields& f, TiledLayer& layer, const std::vector<TiledTileset>* tilesets);
    void checkGid(TileGid gid, const std::string& path, const std::vector<TiledTileset>* tilesets);

    TiledParseContext& ctx_;
    bool mapDocument_;
};

std::optional<hl::Color> parseTiledColor(const std::string& text);
// The template object with the instance's members laid over it; properties
// are merged by name.
nlohmann::json applyTemplate(const nlohmann::json& templateObject, const nlohmann::json& instance);

}  // namespace hl::detail
