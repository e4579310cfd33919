#pragma once
// Per-tile data of a tileset: class, properties, its own image (image
// collections) and the collision shapes drawn on it in the tile editor.
#include <optional>
#include <string>

#include "platform/map/TiledExtraField.h"
#include "platform/map/TiledImage.h"
#include "platform/map/TiledLayer.h"
#include "platform/map/TiledProperties.h"

namespace hl {

struct TiledTile {
    int id = 0;  // local id inside the tileset
    std::string type;  // the tile's class
    bool typeIsClassKey = false;
    TiledImage image;  // image collections only
    TiledProperties properties;
    std::optional<TiledLayer> objectGroup;  // collision shapes, tile pixels
    TiledExtraFields extra;  // animation, probability, ...

    bool operator==(const TiledTile&) const = default;
};

}  // namespace hl
