#pragma once
// A solid outline through `points` (object-local, any winding, at least 3);
// concave outlines are fine.
#include <vector>

#include "platform/body/Collider2D.h"
#include "platform/core/Math.h"

namespace hl {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    Vec2 offset{};

    static void describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const override;
};

}  // namespace hl
