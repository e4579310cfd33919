#pragma once
// A line through `points` (object-local, at least 2) that bodies slide along
// without catching on the joints; solid from both sides.
#include <vector>

#include "platform/body/Collider2D.h"
#include "platform/core/Math.h"

namespace hl {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    Vec2 offset{};

    static void describe(TypeBuilder<EdgeCollider2D>& t);

protected:
    void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const override;
};

}  // namespace hl
