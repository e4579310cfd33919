/*
 * Converts between editor pixels, tile coordinates and world units by flipping y about the map
 * height. The object helpers go through pixelToWorld, so they share its scale and flip. Nothing is
 * clamped, so points off the map convert too.
 */
#include "platform/map/MapCoordinates.h"

#include <cmath>

namespace hl {

MapCoordinates::MapCoordinates(const TiledMap& map) : MapCoordinates(map.height, map.tileWidth, map.tileHeight) {}

// Tile sizes of zero or less become 1, so pixelToWorld and objectBounds never divide by zero.
MapCoordinates::MapCoordinates(int heightInTiles, int tileWidth, int tileHeight)
    : height_(heightInTiles),
      tileWidth_(tileWidth > 0 ? static_cast<float>(tileWidth) : 1.0f),
      tileHeight_(tileHeight > 0 ? static_cast<float>(tileHeight) : 1.0f) {}

Vec2 MapCoordinates::tileCenter(TileCoord t) const {
    return {static_cast<float>(t.x) + 0.5f, static_cast<float>(height_ - t.y) - 0.5f};
}

Vec2 MapCoordinates::tileBottomLeft(TileCoord t) const {
    return {static_cast<float>(t.x), static_cast<float>(height_ - t.y - 1)};
}

TileCoord MapCoordinates::worldToTile(Vec2 w) const {
    // floor rather than a bare cast, which would pull x -0.5 into column 0 instead of -1. With
    // height 10, y 6.5 gives editor row 3.
    return {static_cast<int>(std::floor(w.x)), height_ - 1 - static_cast<int>(std::floor(w.y))};
}

Vec2 MapCoordinates::pixelToWorld(Vec2 p) const {
    return {p.x / tileWidth_, static_cast<float>(height_) - p.y / tileHeight_};
}

Vec2 MapCoordinates::worldToPixel(Vec2 w) const {
    return {w.x * tileWidth_, (static_cast<float>(height_) - w.y) * tileHeight_};
}

Rect MapCoordinates::objectBounds(const TiledObject& o) const {
    float w = o.width / tileWidth_;
    float h = o.height / tileHeight_;
    Vec2 anchor = objectPosition(o);
    if (o.shape == TiledObjectShape::Tile) return {anchor.x, anchor.y, w, h};  // anchor is the bottom-left
    if (o.shape == TiledObjectShape::Polygon || o.shape == TiledObjectShape::Polyline) {
        if (o.points.empty()) return {anchor.x, anchor.y, 0, 0};
        auto pts = objectPoints(o);
        // Bounds start at the first point, not the anchor, which may lie outside the shape.
        Rect r{pts[0].x, pts[0].y, 0, 0};
        float maxX = r.x, maxY = r.y;
        for (const auto& p : pts) {
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        r.w = maxX - r.x;
        r.h = maxY - r.y;
        return r;
    }
    return {anchor.x, anchor.y - h, w, h};  // anchor is the top-left
}

std::vector<Vec2> MapCoordinates::objectPoints(const TiledObject& o) const {
    std::vector<Vec2> out;
    out.reserve(o.points.size());
    // Points are relative to the object's x and y, so those are added before the flip.
    for (const auto& p : o.points) out.push_back(pixelToWorld({o.x + p.x, o.y + p.y}));
    return out;
}

}  // namespace hl
