#pragma once
// A finite orthogonal map made in the Tiled editor, with its tilesets and the
// templates its objects use.
#include <functional>
#include <string>
#include <vector>

#include "platform/map/TiledExtraField.h"
#include "platform/map/TiledLayer.h"
#include "platform/map/TiledProperties.h"
#include "platform/map/TiledTemplate.h"
#include "platform/map/TiledTileset.h"

namespace hl {

struct TiledTileLookup {
    const TiledTileset* tileset = nullptr;
    int localId = 0;
    const TiledTile* tile = nullptr;  // per-tile data, if the tileset has any for it
    explicit operator bool() const { return tileset != nullptr; }
};

struct TiledMap {
    // The largest map (and tile layer) the game reads: every layer keeps a
    // cell per tile and the ground a collider grid, so a size typed wrong must
    // not ask for gigabytes. The stages are a few hundred tiles wide.
    static constexpr int kMaxSide = 4096;                // tiles on either side
    static constexpr std::int64_t kMaxCells = 1 << 20;   // width x height

    std::string path;  // the .tmj on disk this was read from

    int width = 0;  // in tiles
    int height = 0;
    int tileWidth = 0;  // in pixels
    int tileHeight = 0;
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    std::string className;
    std::string backgroundColor;
    int nextLayerId = 1;
    int nextObjectId = 1;
    int compressionLevel = -1;
    std::string tiledVersion = "1.8.2";
    std::string version = "1.8";
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;  // by ascending firstGid
    std::vector<TiledLayer> layers;      // bottom to top
    std::vector<TiledTemplate> templates;
    TiledExtraFields extra;

    // The tileset and local id of a gid (flip flags ignored); empty if none has it.
    TiledTileLookup findTile(TileGid gid) const { return findTileIn(tilesets, gid); }
    static TiledTileLookup findTileIn(const std::vector<TiledTileset>& tilesets, TileGid gid);
    const TiledTemplate* findTemplate(const std::string& source) const;

    // First layer with this name, searching into groups, depth first.
    const TiledLayer* findLayer(const std::string& name) const;
    const TiledObject* findObject(int id) const;

    // Every layer, groups before their children, bottom to top.
    void forEachLayer(const std::function<void(const TiledLayer&)>& visit) const;

    bool operator==(const TiledMap& o) const;  // ignores the on-disk paths
};

}  // namespace hl
