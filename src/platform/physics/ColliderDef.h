#pragma once
// The shape and surface of one collider on a body. Offsets, angles and points
// are in the body's frame (metres, degrees).
//
// Shapes:
//  - Box: `size` (full width and height), `offset`, `angle`.
//  - Circle: `radius`, `offset`.
//  - Polygon: `points` (at least 3, any winding). A convex outline of up to
//    8 points becomes one piece; anything else is cut into triangles, all of
//    which belong to this one collider.
//  - Chain: `points` (at least 2) joined by edges that bodies slide along
//    without catching on the joints. `loop` closes the outline. A chain is
//    solid from both sides unless `oneSided`, where it only stops bodies on
//    the right of its direction of travel (outside of a counter-clockwise loop).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace hl {

enum class ColliderShape { Box, Circle, Polygon, Chain };

struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};
    float angle = 0.0f;
    float radius = 0.5f;
    std::vector<Vec2> points;
    bool loop = false;
    bool oneSided = false;

    bool trigger = false;
    bool enabled = true;
    float friction = 0.4f;
    float bounciness = 0.0f;
    float density = 1.0f;       // only used by bodies with autoMass
    int layer = 0;              // 0..31, see PhysicsLayers
    std::uint64_t userId = 0;   // the object owning this collider (may differ from the body's)

    static ColliderDef box(Vec2 size, Vec2 offset = {}, float angle = 0.0f) {
        ColliderDef d;
        d.shape = ColliderShape::Box;
        d.size = size;
        d.offset = offset;
        d.angle = angle;
        return d;
    }
    static ColliderDef circle(float radius, Vec2 offset = {}) {
        ColliderDef d;
        d.shape = ColliderShape::Circle;
        d.radius = radius;
        d.offset = offset;
        return d;
    }
    static ColliderDef polygon(std::vector<Vec2> points) {
        ColliderDef d;
        d.shape = ColliderShape::Polygon;
        d.points = std::move(points);
        return d;
    }
    static ColliderDef chain(std::vector<Vec2> points, bool loop = false) {
        ColliderDef d;
        d.shape = ColliderShape::Chain;
        d.points = std::move(points);
        d.loop = loop;
        return d;
    }
};

}  // namespace hl
