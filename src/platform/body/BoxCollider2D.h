#pragma once
// A rectangle: `size` is the full width and height, `offset` its centre in
// the object's local space.
#include "platform/body/Collider2D.h"
#include "platform/core/Math.h"

namespace hl {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};

    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const override;
};

}  // namespace hl
