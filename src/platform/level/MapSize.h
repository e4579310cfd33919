#pragma once
// Put on a prefab's root object to let a rectangle drawn in the map editor
// size it: every "Component.field" listed gets the rectangle's size in world
// units ([w, h]) when the prefab is placed from a map.
//
//   {"type": "MapSize", "fields": ["BoxCollider2D.size", "SpriteRenderer.size"]}
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class MapSize : public Component {
public:
    std::vector<std::string> fields;

    static void describe(TypeBuilder<MapSize>& t);
};

}  // namespace hl
