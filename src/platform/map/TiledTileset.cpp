/*
 * Finds a tile's stored data and tells which local ids exist.
 */
#include "platform/map/TiledTileset.h"

namespace hl {

const TiledTile* TiledTileset::findTile(int localId) const {
    for (const auto& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

bool TiledTileset::hasTile(int localId) const {
    if (localId < 0) return false;
    if (isCollection()) return findTile(localId) != nullptr;
    // Atlas tiles can exist without stored data, so the count decides.
    return localId < tileCount;
}

}  // namespace hl
