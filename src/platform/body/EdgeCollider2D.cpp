/*
 * Turns the point list into one chain shape in the body's frame, and names the editable fields for
 * the type builder.
 */
#include "platform/body/EdgeCollider2D.h"

#include "platform/body/ColliderPlacement.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
    t.field("points", &EdgeCollider2D::points).field("offset", &EdgeCollider2D::offset);
}

void EdgeCollider2D::buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    // The offset is added first, so it scales and rotates with the object.
    for (Vec2 p : points) pts.push_back(place.toBody(p + offset));
    out.push_back(ColliderDef::chain(std::move(pts)));
}

}  // namespace hl
