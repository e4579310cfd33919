#pragma once
// Turns a ColliderDef into the Box2D fixtures of one collider, refusing
// shapes Box2D would assert on.
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/ColliderDef.h"

namespace hl::physics_detail {

struct ChainPiece {
    std::vector<b2Vec2> points;
    bool loop = false;
};

struct ShapeSet {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<ChainPiece> chains;

    bool empty() const { return polygons.empty() && circles.empty() && chains.empty(); }
};

class ShapeBuilder {
public:
    // Smallest box side and circle radius; smaller ones are grown to this.
    static constexpr float kMinExtent = 0.01f;

    // Fills `out`; false with `reason` set when nothing collidable is left.
    // `note` is set when the shape was usable but had to be adjusted.
    static bool build(const ColliderDef& def, ShapeSet& out, std::string& reason, std::string& note);

    // One fixture per piece, each carrying `userIndex`.
    static std::vector<b2Fixture*> createFixtures(b2Body* body, const ShapeSet& shapes, const ColliderDef& def,
                                                  std::uintptr_t userIndex);

    static b2PolygonShape boxShape(Vec2 size, Vec2 center, float angleDegrees);
};

}  // namespace hl::physics_detail
