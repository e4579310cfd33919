#include "platform/body/PolygonCollider2D.h"

#include "platform/body/ColliderPlacement.h"
#include "platform/core/ComponentRegistry.h"

namespace hl {

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    t.field("points", &PolygonCollider2D::points).field("offset", &PolygonCollider2D::offset);
}

void PolygonCollider2D::buildShapes(const ColliderPlacement& place, std::vector<ColliderDef>& out) const {
    // Too few points: the world refuses the shape with a warning naming why.
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) pts.push_back(place.toBody(p + offset));
    out.push_back(ColliderDef::polygon(std::move(pts)));
}

}  // namespace hl
