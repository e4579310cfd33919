/*
 * Looks things up in a map and compares maps. Layer and object searches share one depth-first walk
 * through nested groups, while tiles are resolved by gid across the tilesets. Lookups hand back
 * pointers into the searched containers, so they hold only while those stay unchanged, and give
 * null or an empty result when nothing matches.
 */
#include "platform/map/TiledMap.h"

namespace hl {
namespace {

void visitLayers(const std::vector<TiledLayer>& layers, const std::function<void(const TiledLayer&)>& visit) {
    for (const auto& layer : layers) {
        // A group is visited before its children, so a name shared by a group and a layer inside
        // it finds the group.
        visit(layer);
        if (layer.kind == TiledLayerKind::Group) visitLayers(layer.layers, visit);
    }
}

}  // namespace

TiledTileLookup TiledMap::findTileIn(const std::vector<TiledTileset>& tilesets, TileGid gid) {
    if (gid.empty()) return {};
    const TiledTileset* best = nullptr;
    // The owner is the tileset with the highest firstGid not above the id, whatever order they are
    // listed in. With firstGids 1 and 101, id 105 picks the second and becomes local tile 4.
    for (const auto& ts : tilesets)
        if (static_cast<std::uint32_t>(ts.firstGid) <= gid.id() && (!best || ts.firstGid > best->firstGid)) best = &ts;
    if (!best) return {};
    int local = static_cast<int>(gid.id() - static_cast<std::uint32_t>(best->firstGid));
    if (!best->hasTile(local)) return {};
    return {best, local, best->findTile(local)};
}

const TiledTemplate* TiledMap::findTemplate(const std::string& source) const {
    for (const auto& t : templates)
        if (t.source == source) return &t;
    return nullptr;
}

const TiledLayer* TiledMap::findLayer(const std::string& name) const {
    const TiledLayer* found = nullptr;
    forEachLayer([&](const TiledLayer& layer) {
        // The walk cannot stop early, so the first match is guarded against later ones.
        if (!found && layer.name == name) found = &layer;
    });
    return found;
}

const TiledObject* TiledMap::findObject(int id) const {
    const TiledObject* found = nullptr;
    forEachLayer([&](const TiledLayer& layer) {
        if (found || layer.kind != TiledLayerKind::Objects) return;
        for (const auto& o : layer.objects)
            if (o.id == id) found = &o;
    });
    return found;
}

void TiledMap::forEachLayer(const std::function<void(const TiledLayer&)>& visit) const {
    visitLayers(layers, visit);
}

bool TiledMap::operator==(const TiledMap& o) const {
    return width == o.width && height == o.height && tileWidth == o.tileWidth && tileHeight == o.tileHeight &&
           orientation == o.orientation && renderOrder == o.renderOrder && className == o.className &&
           backgroundColor == o.backgroundColor && nextLayerId == o.nextLayerId && nextObjectId == o.nextObjectId &&
           compressionLevel == o.compressionLevel && tiledVersion == o.tiledVersion && version == o.version &&
           properties == o.properties && layers == o.layers && extra == o.extra && [&] {
               // Runs last, once the other fields agree, because it copies tilesets.
               if (tilesets.size() != o.tilesets.size() || templates.size() != o.templates.size()) return false;
               for (std::size_t i = 0; i < tilesets.size(); ++i) {
                   TiledTileset a = tilesets[i], b = o.tilesets[i];
                   // Cleared on the copies, so the same map loaded from two folders can still
                   // compare equal.
                   a.resolvedPath.clear();
                   b.resolvedPath.clear();
                   if (!(a == b)) return false;
               }
               for (std::size_t i = 0; i < templates.size(); ++i)
                   if (templates[i].source != o.templates[i].source || !(templates[i].object == o.templates[i].object))
                       return false;
               return true;
           }();
}

}  // namespace hl
