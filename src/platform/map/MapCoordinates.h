#pragma once
// Editor coordinates to world coordinates.
//
// The editor measures in pixels from the map's top-left corner, y growing
// down. The world measures in tiles (1 tile = 1 unit), from the map's
// bottom-left corner, y growing up. So tile column tx, editor row ty covers
// world x in [tx, tx + 1] and world y in [height - ty - 1, height - ty], and
// SolidGrid row (height - 1 - ty).
//
// Rectangles, ellipses and texts are anchored at their top-left corner in the
// editor, tile objects at their bottom-left corner; rotation (clockwise, in
// degrees, about the anchor) is not applied by these helpers.
#include "platform/core/Math.h"
#include "platform/map/TiledMap.h"

namespace hl {

struct TileCoord {
    int x = 0;
    int y = 0;  // editor row, 0 at the top
    bool operator==(const TileCoord&) const = default;
};

class MapCoordinates {
public:
    explicit MapCoordinates(const TiledMap& map);
    MapCoordinates(int heightInTiles, int tileWidth, int tileHeight);

    Vec2 tileCenter(TileCoord tile) const;
    Vec2 tileBottomLeft(TileCoord tile) const;
    // The tile a world point is in (may be outside the map).
    TileCoord worldToTile(Vec2 world) const;
    int solidRowOf(int editorRow) const { return height_ - 1 - editorRow; }

    Vec2 pixelToWorld(Vec2 pixel) const;
    Vec2 worldToPixel(Vec2 world) const;
    // The object's anchor (its editor x, y) in world units.
    Vec2 objectPosition(const TiledObject& object) const { return pixelToWorld({object.x, object.y}); }
    // World bounds, rotation ignored.
    Rect objectBounds(const TiledObject& object) const;
    // Polygon / polyline points in world units.
    std::vector<Vec2> objectPoints(const TiledObject& object) const;

private:
    int height_;
    float tileWidth_;
    float tileHeight_;
};

}  // namespace hl
