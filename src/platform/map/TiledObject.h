#pragma once
// An object of an object layer (or a collision shape of a tile). Positions
// are editor pixels, y growing down; see MapCoordinates for world units.
// Objects made from a template are stored fully resolved: the template's
// values with this object's overrides applied.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/map/TileGid.h"
#include "platform/map/TiledExtraField.h"
#include "platform/map/TiledProperties.h"

namespace hl {

enum class TiledObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;            // the object's class
    bool typeIsClassKey = false; // written as "class" (editor 1.9) instead of "type"
    float x = 0.0f;              // top-left corner; for tile objects the bottom-left
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;       // degrees, clockwise in the editor
    bool visible = true;
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    std::vector<hl::Vec2> points;  // Polygon / Polyline, relative to (x, y)
    TileGid gid;                   // Tile
    std::string templateSource;    // as written; empty when not made from a template
    TiledProperties properties;
    TiledExtraFields extra;        // e.g. "text" of a text object

    bool operator==(const TiledObject&) const = default;
};

}  // namespace hl
