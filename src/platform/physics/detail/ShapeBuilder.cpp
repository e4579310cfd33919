/*
 * Makes colliders in two phases. build checks a definition and turns it into plain Box2D shapes
 * without touching a body, and createFixtures then attaches those shapes. The caller can therefore
 * learn that a definition is unusable before the body changes. createFixtures relies on the point
 * counts that build has already enforced.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/PolygonTools.h"

namespace hl::physics_detail {

namespace {

// Box2D welds points closer than half a linear slop and asserts on chain
// edges shorter than one; keep a margin above both.
constexpr float kMinPointDistance = 2.0f * b2_linearSlop;

// An empty list passes; the point counts checked later turn it down.
bool allFinite(const std::vector<Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](Vec2 p) { return finite(p); });
}

// Polygon and chain shapes have no offset of their own in Box2D, so it is added to the points.
std::vector<Vec2> offsetPoints(const std::vector<Vec2>& points, Vec2 offset) {
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points) moved.push_back(p + offset);
    return moved;
}

bool buildChain(const ColliderDef& def, ShapeSet& out, std::string& reason) {
    const auto points = PolygonTools::dropNearDuplicates(offsetPoints(def.points, def.offset), kMinPointDistance,
                                                         def.loop);
    // Counted after thinning: a closed triangle given as four points, the last repeating the
    // first, still has the three it needs.
    const std::size_t needed = def.loop ? 3 : 2;
    if (points.size() < needed) {
        reason = fmt::format("a {} chain needs {} distinct points, {} left", def.loop ? "closed" : "open", needed,
                             points.size());
        return false;
    }
    ChainPiece forward;
    forward.loop = def.loop;
    for (Vec2 p : points) forward.points.push_back(toB2(p));
    out.chains.push_back(forward);
    if (!def.oneSided) {
        // Box2D chains only stop bodies on one side; the same outline run the
        // other way makes it solid from both.
        ChainPiece backward = forward;
        // Reversing the order turns every edge's solid side over.
        std::reverse(backward.points.begin(), backward.points.end());
        out.chains.push_back(std::move(backward));
    }
    return true;
}

}  // namespace

// size holds full sides and may be negative, while Box2D wants positive half sides and radians. A
// 2 by 0.004 box gets half sides of 1 and 0.005.
b2PolygonShape ShapeBuilder::boxShape(Vec2 size, Vec2 center, float angleDegrees) {
    b2PolygonShape box;
    const float hx = std::max(std::fabs(size.x), kMinExtent) * 0.5f;
    const float hy = std::max(std::fabs(size.y), kMinExtent) * 0.5f;
    box.SetAsBox(hx, hy, toB2(center), angleDegrees * kDegToRad);
    return box;
}

// reason and note are assigned only when there is something to say and are not cleared here, so
// pass in empty strings. out is reset first and stays empty on failure.
bool ShapeBuilder::build(const ColliderDef& def, ShapeSet& out, std::string& reason, std::string& note) {
    out = ShapeSet{};
    if (!finite(def.offset) || !finite(def.angle)) {
        reason = "offset or angle is not a finite number";
        return false;
    }
    switch (def.shape) {
        case ColliderShape::Box: {
            // Must come before the minimum is applied: std::max with NaN as its first argument
            // returns the NaN, so it would reach Box2D.
            if (!finite(def.size)) {
                reason = "box size is not a finite number";
                return false;
            }
            // Only records the note; boxShape does the growing, with the same limit.
            if (std::fabs(def.size.x) < kMinExtent || std::fabs(def.size.y) < kMinExtent) {
                note = fmt::format("box {}x{} grown to the 1 cm minimum", def.size.x, def.size.y);
            }
            out.polygons.push_back(boxShape(def.size, def.offset, def.angle));
            return true;
        }
        case ColliderShape::Circle: {
            if (!finite(def.radius)) {
                reason = "circle radius is not a finite number";
                return false;
            }
            b2CircleShape circle;
            circle.m_p = toB2(def.offset);
            // Growing to the minimum also covers a radius of zero, and a negative radius counts by
            // its size.
            circle.m_radius = std::max(std::fabs(def.radius), kMinExtent);
            if (std::fabs(def.radius) < kMinExtent) note = fmt::format("circle radius {} grown to 1 cm", def.radius);
            out.circles.push_back(circle);
            return true;
        }
        case ColliderShape::Polygon: {
            if (!allFinite(def.points)) {
                reason = "a polygon point is not a finite number";
                return false;
            }
            // The pieces have 3 to 8 well separated points, which is what b2PolygonShape::Set
            // needs.
            const auto pieces = PolygonTools::convexPieces(offsetPoints(def.points, def.offset), kMinPointDistance);
            if (pieces.empty()) {
                reason = fmt::format("polygon of {} points has no area to collide with", def.points.size());
                return false;
            }
            for (const auto& piece : pieces) {
                std::vector<b2Vec2> vertices;
                for (Vec2 p : piece) vertices.push_back(toB2(p));
                b2PolygonShape polygon;
                polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
                out.polygons.push_back(polygon);
            }
            return true;
        }
        case ColliderShape::Chain:
            if (!allFinite(def.points)) {
                reason = "a chain point is not a finite number";
                return false;
            }
            return buildChain(def, out, reason);
    }
    // Reached only when shape holds a value outside the cases above.
    reason = "unknown shape";
    return false;
}

// Reuses a single fixture definition for all pieces and just swaps the shape pointer.
// CreateFixture clones the shape, so pointing at a local chain or at an element of shapes is
// enough.
std::vector<b2Fixture*> ShapeBuilder::createFixtures(b2Body* body, const ShapeSet& shapes, const ColliderDef& def,
                                                     std::uintptr_t userIndex) {
    std::vector<b2Fixture*> fixtures;
    b2FixtureDef fd;
    // Negative and non-finite values become 0 here instead of making the collider fail.
    fd.friction = finite(def.friction) ? std::max(def.friction, 0.0f) : 0.0f;
    fd.restitution = finite(def.bounciness) ? std::max(def.bounciness, 0.0f) : 0.0f;
    // Impacts slower than 1 m/s do not bounce, which lets bouncy bodies come to rest.
    fd.restitutionThreshold = 1.0f;
    // Triggers weigh nothing, so adding a sensor never shifts a body's centre.
    fd.density = (def.trigger || !finite(def.density)) ? 0.0f : std::max(def.density, 0.0f);
    fd.isSensor = def.trigger;
    fd.userData.pointer = userIndex;

    for (const auto& polygon : shapes.polygons) {
        fd.shape = &polygon;
        fixtures.push_back(body->CreateFixture(&fd));
    }
    for (const auto& circle : shapes.circles) {
        fd.shape = &circle;
        fixtures.push_back(body->CreateFixture(&fd));
    }
    for (const auto& piece : shapes.chains) {
        b2ChainShape chain;
        const auto count = static_cast<int32>(piece.points.size());
        if (piece.loop) {
            chain.CreateLoop(piece.points.data(), count);
        } else {
            // Ghost ends continue the first and last edges straight on.
            const b2Vec2 prev = piece.points[0] + (piece.points[0] - piece.points[1]);
            // For the points (0, 0) and (1, 0) the ghost ends are (-1, 0) and (2, 0). Both lines
            // read two points, which buildChain guarantees for open chains.
            const b2Vec2 next = piece.points[count - 1] + (piece.points[count - 1] - piece.points[count - 2]);
            chain.CreateChain(piece.points.data(), count, prev, next);
        }
        fd.shape = &chain;
        // Stays 0 for any later piece, which is fine because chains are the last kind added.
        fd.density = 0.0f;  // chains have no area
        fixtures.push_back(body->CreateFixture(&fd));
    }
    return fixtures;
}

}  // namespace hl::physics_detail
