#pragma once
// A circle around `offset`; a stretched object scales it by its larger axis.
#include "platform/body/Collider2D.h"
#include "platform/core/Math.h"

namespace hl {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Vec2 offset{};

    static void describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const override;
};

}  // namespace hl
