#pragma once
// Turns the touching contacts after each step into enter/stay/exit reports
// by comparing them with the previous step. Working from the touching set
// rather than Box2D's begin/end callbacks means a collider made of several
// fixtures counts once per pair, and every way a touch can end (disable,
// removal, layer change, non-simulated body) ends up as the same Exit.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderRef.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsEvent.h"

namespace hl::physics_detail {

struct WorldState;

struct Touch {
    ColliderRef a{};  // a.collider < b.collider
    ColliderRef b{};
    bool trigger = false;
    Vec2 normalAB{};  // from a towards b
    Vec2 point{};
};

class ContactTracker {
public:
    // Appends this step's reports to `out`, sorted by (self, other).
    void update(const WorldState& state, std::vector<PhysicsEvent>& out);
    const std::vector<Touch>& touches() const { return touches_; }
    bool isTouching(ColliderId collider, LayerMask mask) const;

private:
    std::vector<Touch> collect(const WorldState& state) const;

    std::vector<Touch> touches_;  // sorted by (a, b)
};

}  // namespace hl::physics_detail
