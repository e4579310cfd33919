#pragma once
// A tileset used by a map: one atlas image cut into a grid, or a collection
// of single images. Usually kept in its own .tsj file.
#include <string>
#include <vector>

#include "platform/map/TiledExtraField.h"
#include "platform/map/TiledImage.h"
#include "platform/map/TiledProperties.h"
#include "platform/map/TiledTile.h"

namespace hl {

struct TiledTileset {
    int firstGid = 1;
    std::string source;        // .tsj as written in the map, relative to it; empty if embedded
    std::string resolvedPath;  // .tsj on disk

    std::string name;
    std::string className;
    int tileWidth = 0;
    int tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    int spacing = 0;
    int margin = 0;
    TiledImage image;  // empty for image collections
    std::vector<TiledTile> tiles;  // only tiles that carry data, by ascending id
    TiledProperties properties;
    TiledExtraFields extra;

    bool isCollection() const { return image.empty(); }
    const TiledTile* findTile(int localId) const;
    // Whether this tileset defines local tile `localId`.
    bool hasTile(int localId) const;

    bool operator==(const TiledTileset&) const = default;
};

}  // namespace hl
