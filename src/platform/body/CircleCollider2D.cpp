/*
 * Turns the circle into one shape in body space: radius 0.5 on an object scaled 2 by 3 becomes
 * 1.5, so it stays round.
 */
#include "platform/body/CircleCollider2D.h"

#include "platform/body/ColliderPlacement.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::radius).field("offset", &CircleCollider2D::offset);
}

void CircleCollider2D::buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const {
    out.push_back(ColliderDef::circle(radius * place.largestScale(), place.toBody(offset)));
}

}  // namespace hl
