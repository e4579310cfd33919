#pragma once
// Writes the map model back as the editor's own JSON, so a map saved by a
// tool still opens in the editor. Paths inside the map (tilesets, templates,
// images, file properties) are written as they were read, relative to the
// map's folder: save a map next to where it was read from.
#include <string>

#include "platform/map/TiledMap.h"

namespace hl {

class TiledMapWriter {
public:
    // Writes a temporary file and renames it over `path`, so a failed save
    // leaves the old map whole. Logs and returns false on failure.
    static bool save(const TiledMap& map, const std::string& path);
    // A .tsj document for `tileset`, with the versions of `map`.
    static bool saveTileset(const TiledTileset& tileset, const TiledMap& map, const std::string& path);

    static std::string toJson(const TiledMap& map);
};

}  // namespace hl
