#pragma once
// Places a Tiled map (.tmj under assets/) into the scene as children of this
// object, once, when the object first wakes up.
//
//   {"type": "MapInstance", "map": "maps/map_00.tmj"}
//
// World units: one tile is one unit; the map's bottom-left corner sits at the
// object's origin, y up.
//
// Tile layers: each becomes a child named after the layer with a TileLayerRenderer
// (layer properties `sortingLayer` (string, default "Ground") and `order` (int,
// default the layer's index from the bottom)). A tile layer whose property
// `collision` is true, or which is named "Ground", also gets merged box
// colliders (TileGroundCollider) on physics layer "Ground", tag "Ground".
//
// Object layers: each object becomes an instance of the prefab its type (the
// editor's "class") names, assets/prefabs/<type>.json, a child of a holder
// object named after the layer. Placement:
//   point            -> the point
//   rectangle/ellipse -> the centre of the rectangle
//   tile object      -> the middle of its bottom edge
// The object's name (if any) names the instance. Custom properties set fields:
//   "Component.field"  that component's field (first component of that type,
//                      root object of the prefab)
//   "field"            the first component of the root object that has a field
//                      of that name, in prefab order
// Property values: bool/int/float/string as they are, color as "#rrggbb[aa]",
// object properties reference another placed object of the same map (a Ref
// field gets that object, or its first component of the Ref's type), and a
// string property whose text starts with '[' or '{' is read as JSON (for Vec2
// "[x, y]" and lists). A prefab whose root carries a MapSize component receives
// the rectangle's size (world units) in each "Component.field" MapSize lists.
// Templates (.tj) give defaults that the object's own values override.
//
// Bad content (unknown prefab, unknown field, wrong type, reference to a
// missing object, object outside the map) is logged once as
// "file: path: message" and skipped; the rest still builds. Objects are created
// in map order (layers bottom to top, objects in file order).
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

struct LevelProblem {
    std::string file;
    std::string path;     // "layer 'Objects' / object 'Gate' (id 7) / property 'open'"
    std::string message;
    std::string text() const;  // "file: path: message"
};

class MapInstance : public Component {
public:
    std::string map;  // relative to assets/, e.g. "maps/map_00.tmj"

    static void describe(TypeBuilder<MapInstance>& t);

    void awake() override;

    // Builds now if not built yet (awake calls this); true when the map was read.
    // A copy of a placed map (Engine::instantiate) keeps the copied children and
    // builds nothing; its placedObjects() list is empty.
    bool build();
    bool built() const { return built_; }

    // World-space bounds of the map (valid once built).
    Rect worldBounds() const { return bounds_; }
    Vec2 tileSize() const { return {1.0f, 1.0f}; }
    int widthInTiles() const { return width_; }
    int heightInTiles() const { return height_; }

    // The prefab instances placed from object layers, in map order.
    const std::vector<GameObject*>& placedObjects() const { return placed_; }
    // A placed object by its editor object id or name; null if none.
    GameObject* placedById(int tiledId) const;
    GameObject* placedByName(const std::string& name) const;

    const std::vector<LevelProblem>& problems() const { return problems_; }

private:
    friend class MapBuilder;
    bool built_ = false;
    Rect bounds_{};
    int width_ = 0;
    int height_ = 0;
    std::vector<GameObject*> placed_;
    std::vector<int> placedIds_;
    std::vector<LevelProblem> problems_;
};

}  // namespace hl
