/*
 * Turns the box into one shape, scaled separately on each axis: size {2, 1} under scale {3, 0.5}
 * becomes {6, 0.5}, with its centre in body space.
 */
#include "platform/body/BoxCollider2D.h"

#include "platform/body/ColliderPlacement.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

void BoxCollider2D::buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const {
    Vec2 s = place.scale();
    out.push_back(ColliderDef::box({size.x * s.x, size.y * s.y}, place.toBody(offset), place.angle()));
}

}  // namespace hl
