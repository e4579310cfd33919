#pragma once
// One layer of a map: tiles, objects, an image, or a group of layers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/map/TileGid.h"
#include "platform/map/TiledExtraField.h"
#include "platform/map/TiledImage.h"
#include "platform/map/TiledObject.h"
#include "platform/map/TiledProperties.h"

namespace hl {

enum class TiledLayerKind { Tiles, Objects, Image, Group };
enum class TiledTileEncoding { Csv, Base64 };

struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string className;  // "class" (editor 1.9+); empty if none
    bool visible = true;
    bool locked = false;
    float opacity = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float parallaxX = 1.0f;
    float parallaxY = 1.0f;
    std::string tintColor;
    TiledProperties properties;
    TiledExtraFields extra;

    // Tiles: width * height gids, row by row from the top row.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
    TiledTileEncoding encoding = TiledTileEncoding::Csv;

    // Objects
    std::vector<TiledObject> objects;
    std::string drawOrder = "topdown";
    std::string color;

    // Image
    TiledImage image;
    bool repeatX = false;
    bool repeatY = false;

    // Group
    std::vector<TiledLayer> layers;

    // Tiles: the cell at column x, row y (row 0 at the top); empty outside.
    TileGid tileAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return i < data.size() ? TileGid{data[i]} : TileGid{};
    }

    bool operator==(const TiledLayer&) const = default;
};

}  // namespace hl
