#pragma once
// One side of a report or a query hit: which collider, on which body, owned
// by which objects. Filled at the time of the report, so it stays readable
// after the collider itself is gone (exit reports of destroyed colliders).
#include <cstdint>

#include "platform/physics/PhysicsHandles.h"

namespace hl {

struct ColliderRef {
    ColliderId collider{};
    BodyId body{};
    std::uint64_t userId = 0;      // the collider's owner
    std::uint64_t bodyUserId = 0;  // the body's owner
    int layer = 0;
    bool trigger = false;

    bool operator==(const ColliderRef&) const = default;
};

}  // namespace hl
