// Overlap tests, ray casts and shape casts of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WorldState.h"

namespace hl {

using physics_detail::ColliderRecord;
using physics_detail::finite;
using physics_detail::ShapeBuilder;
using physics_detail::toB2;
using physics_detail::toHl;
using physics_detail::WorldState;

namespace {

// "As far as it goes" casts (an infinite distance) stop here; the levels are
// far smaller.
constexpr float kMaxCastDistance = 1.0e4f;

// The one filter behind every query: candidates() applies it for overlaps and shape casts,
// ClosestRay for rays. An invalid ignoreBody, the default, excludes nothing, and a fixture without
// a collider record is rejected.
bool accepts(const WorldState& s, const b2Fixture* f, const QueryFilter& q) {
    const ColliderRecord* r = s.colliderOf(f);
    if (r == nullptr || !q.mask.contains(r->def.layer)) return false;
    if (r->def.trigger && !q.includeTriggers) return false;
    return !(q.ignoreBody.valid() && r->body == q.ignoreBody);
}

class FixtureCollector : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // Returning true keeps the search going; false would end it after the first fixture. Box2D
        // reports each chain segment separately, so one fixture can be listed several times.
        return true;
    }
    std::vector<b2Fixture*> found;
};

// Box2D compares enlarged bounding boxes here, so a candidate may not really touch the area.
// Callers must follow up with an exact test.
std::vector<b2Fixture*> candidates(const WorldState& s, const b2AABB& box, const QueryFilter& q) {
    FixtureCollector collector;
    s.world.QueryAABB(&collector, box);
    std::erase_if(collector.found, [&](const b2Fixture* f) { return !accepts(s, f, q); });
    // A member of a local object is not moved by a plain return, so the explicit move avoids
    // copying the list.
    return std::move(collector.found);
}

std::vector<ColliderRef> refsOf(const WorldState& s, std::vector<ColliderId> ids) {
    // A collider can own several fixtures, and a fixture can be reported more than once, so ids
    // may repeat. Sorting first brings equal ids together for unique: 7, 3, 7 becomes 3, 7. The
    // "first" queries rely on this order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<ColliderRef> refs;
    refs.reserve(ids.size());
    for (ColliderId id : ids) refs.push_back(s.refOf(id));
    return refs;
}

std::vector<ColliderRef> overlapShape(const WorldState& s, const b2Shape& shape, const b2Transform& xf,
                                      const QueryFilter& q) {
    b2AABB box;
    // Child 0 is the whole query shape, because callers pass only a box or a circle, and these
    // have a single child.
    shape.ComputeAABB(&box, xf, 0);
    std::vector<ColliderId> ids;
    for (const b2Fixture* f : candidates(s, box, q)) {
        const b2Shape* other = f->GetShape();
        const b2Transform& xfOther = f->GetBody()->GetTransform();
        for (int32 child = 0; child < other->GetChildCount(); ++child) {
            if (b2TestOverlap(other, child, &shape, 0, xfOther, xf)) {
                ids.push_back(s.colliderIdOf(f));
                // One touching child is enough to report the collider, so the remaining segments
                // of a chain need no test.
                break;
            }
        }
    }
    return refsOf(s, std::move(ids));
}

struct CastRequest {
    Vec2 origin;
    Vec2 direction;  // unit, or zero when the cast does not move
    float distance;
};

// Unit direction and a finite, non-negative distance; false for input that
// is not a number.
bool prepareCast(Vec2 origin, Vec2 direction, float distance, CastRequest& out) {
    // Only NaN is refused as a distance. Infinity passes and is cut to kMaxCastDistance below,
    // whereas a NaN would slip through the clamp.
    if (!finite(origin) || !finite(direction) || std::isnan(distance)) return false;
    const float length = direction.length();
    out.origin = origin;
    // Only the direction is scaled, never the distance: (3, 4) has length 5 and becomes (0.6,
    // 0.8). A direction too short to normalise becomes zero and forces the distance to 0, leaving
    // just the check at the origin. A negative distance also ends up as 0.
    out.direction = length > 1e-6f ? direction / length : Vec2{};
    out.distance = length > 1e-6f ? std::clamp(distance, 0.0f, kMaxCastDistance) : 0.0f;
    return true;
}

// Keeps the nearest hit; equal distances go to the lower collider id.
void keepNearest(std::optional<RaycastHit>& best, const RaycastHit& hit) {
    // The tie rule makes the result independent of the order in which Box2D reports fixtures: with
    // ids 9 and 4 both at fraction 0.25, 4 wins either way.
    if (!best || hit.fraction < best->fraction ||
        (hit.fraction == best->fraction && hit.collider.collider < best->collider.collider)) {
        best = hit;
    }
}

// Distance and fraction keep their default of 0, so no later hit can beat this one, and among
// several such hits the lowest id wins. The normal is zero when the cast has no direction.
RaycastHit startedInside(const WorldState& s, const b2Fixture* f, const CastRequest& c) {
    RaycastHit hit;
    hit.collider = s.refOf(s.colliderIdOf(f));
    hit.point = c.origin;
    hit.normal = -c.direction;
    return hit;
}

class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(const WorldState& s, const QueryFilter& q, float distance) : s_(s), q_(q), distance_(distance) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // For Box2D, -1 means to ignore this fixture and carry on with the ray at its present
        // length.
        if (!accepts(s_, f, q_)) return -1.0f;
        RaycastHit hit;
        hit.collider = s_.refOf(s_.colliderIdOf(f));
        hit.point = toHl(point);
        hit.normal = toHl(normal);
        hit.fraction = fraction;
        hit.distance = fraction * distance_;
        keepNearest(best, hit);
        // Returning the fraction shortens the ray to this hit, so fixtures farther away are no
        // longer considered.
        return fraction;
    }

    std::optional<RaycastHit> best;

private:
    const WorldState& s_;
    const QueryFilter& q_;
    float distance_;
};

std::optional<RaycastHit> castShape(const WorldState& s, const b2Shape& shape, float angleDegrees,
                                    const CastRequest& c, const QueryFilter& q) {
    const b2Transform start(toB2(c.origin), b2Rot(angleDegrees * kDegToRad));
    // The end keeps the start's rotation: the shape slides in a straight line without turning. The
    // two end boxes combined therefore enclose the whole path. A circle of radius 0.5 going from x
    // = 0 to x = 10 spans -0.5 to 10.5 before the margin.
    const b2Transform end(toB2(c.origin + c.direction * c.distance), start.q);
    b2AABB box;
    b2AABB endBox;
    shape.ComputeAABB(&box, start, 0);
    shape.ComputeAABB(&endBox, end, 0);
    box.Combine(endBox);
    const b2Vec2 margin(2.0f * b2_polygonRadius, 2.0f * b2_polygonRadius);
    box.lowerBound -= margin;
    box.upperBound += margin;

    // The proxy refers to the vertices of shape instead of owning them, so shape must outlive the
    // loop. It is set once and reused for every child.
    b2DistanceProxy moving;
    moving.Set(&shape, 0);
    std::optional<RaycastHit> best;
    for (const b2Fixture* f : candidates(s, box, q)) {
        const b2Shape* other = f->GetShape();
        const b2Transform& xfOther = f->GetBody()->GetTransform();
        for (int32 child = 0; child < other->GetChildCount(); ++child) {
            // Overlap at the start is settled separately from the sweep. With startInColliders
            // off, the cast passes through this child, yet other children of the same collider can
            // still be hit.
            if (b2TestOverlap(other, child, &shape, 0, xfOther, start)) {
                if (q.startInColliders) keepNearest(best, startedInside(s, f, c));
                continue;
            }
            // Without movement the cast is only an overlap test at the origin.
            if (c.distance <= 0.0f) continue;
            b2ShapeCastInput input;
            input.proxyA.Set(other, child);
            input.proxyB = moving;
            input.transformA = xfOther;
            input.transformB = start;
            // The translation is the full path, so lambda is the fraction of it covered at impact:
            // 0.25 on a path of 8 gives a distance of 2.
            input.translationB = toB2(c.direction * c.distance);
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) continue;
            RaycastHit hit;
            hit.collider = s.refOf(s.colliderIdOf(f));
            hit.point = toHl(output.point);
            hit.normal = toHl(output.normal);  // already faces the caster
            hit.fraction = output.lambda;
            hit.distance = output.lambda * c.distance;
            keepNearest(best, hit);
        }
    }
    return best;
}

}  // namespace

std::vector<ColliderRef> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angle,
                                                  const QueryFilter& filter) const {
    if (!finite(center) || !finite(size) || !finite(angle)) return {};
    // The box is built unrotated around its own origin; centre and angle come in through the
    // transform below.
    const b2PolygonShape box = ShapeBuilder::boxShape(size, {}, 0.0f);
    return overlapShape(*state_, box, b2Transform(toB2(center), b2Rot(angle * kDegToRad)), filter);
}

std::optional<ColliderRef> PhysicsWorld::overlapBoxFirst(Vec2 center, Vec2 size, float angle,
                                                         const QueryFilter& filter) const {
    // Runs the complete query and takes the front of the sorted list, so it costs as much as
    // overlapBox.
    auto all = overlapBox(center, size, angle, filter);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<ColliderRef> PhysicsWorld::overlapCircle(Vec2 center, float radius, const QueryFilter& filter) const {
    if (!finite(center) || !finite(radius)) return {};
    b2CircleShape circle;
    // A negative radius counts by its size, and one near 0 is raised to the minimum extent, so the
    // circle never degenerates.
    circle.m_radius = std::max(std::fabs(radius), ShapeBuilder::kMinExtent);
    return overlapShape(*state_, circle, b2Transform(toB2(center), b2Rot(0.0f)), filter);
}

std::optional<ColliderRef> PhysicsWorld::overlapCircleFirst(Vec2 center, float radius,
                                                            const QueryFilter& filter) const {
    auto all = overlapCircle(center, radius, filter);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<ColliderRef> PhysicsWorld::overlapPoint(Vec2 point, const QueryFilter& filter) const {
    if (!finite(point)) return {};
    const b2Vec2 p = toB2(point);
    b2AABB box;
    // A point has no area, so the search box is padded by a small slop; TestPoint then decides
    // exactly. Chains have no inside and never contain a point.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    std::vector<ColliderId> ids;
    for (const b2Fixture* f : candidates(*state_, box, filter)) {
        if (f->TestPoint(p)) ids.push_back(state_->colliderIdOf(f));
    }
    return refsOf(*state_, std::move(ids));
}

std::optional<RaycastHit> PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float distance,
                                                const QueryFilter& filter) const {
    CastRequest c;
    if (!prepareCast(origin, direction, distance, c)) return std::nullopt;

    std::optional<RaycastHit> best;
    // Box2D's ray test does not report a solid shape that contains the origin, so these are found
    // with a point test first. Nothing can be nearer than distance 0, hence the early return.
    if (filter.startInColliders) {
        for (const auto& inside : overlapPoint(origin, filter)) {
            const ColliderRecord* r = state_->collider(inside.collider);
            // startedInside uses the fixture only to find its collider, so any of them will do,
            // but front() needs a non-empty list.
            if (r == nullptr || r->fixtures.empty()) continue;
            keepNearest(best, startedInside(*state_, r->fixtures.front(), c));
        }
        if (best) return best;
    }
    // Box2D requires a ray of non-zero length, so this has to return before RayCast.
    if (c.distance <= 0.0f) return std::nullopt;
    ClosestRay ray(*state_, filter, c.distance);
    state_->world.RayCast(&ray, toB2(c.origin), toB2(c.origin + c.direction * c.distance));
    return ray.best;
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   const QueryFilter& filter) const {
    CastRequest c;
    if (!finite(radius) || !prepareCast(origin, direction, distance, c)) return std::nullopt;
    b2CircleShape circle;
    circle.m_radius = std::max(std::fabs(radius), ShapeBuilder::kMinExtent);
    return castShape(*state_, circle, 0.0f, c, filter);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                const QueryFilter& filter) const {
    CastRequest c;
    if (!finite(size) || !finite(angle) || !prepareCast(origin, direction, distance, c)) return std::nullopt;
    const b2PolygonShape box = ShapeBuilder::boxShape(size, {}, 0.0f);
    // Unlike the circle, the box needs its angle: castShape holds it fixed for the entire path,
    // with origin as the position of the box at the start.
    return castShape(*state_, box, angle, c, filter);
}

}  // namespace hl
