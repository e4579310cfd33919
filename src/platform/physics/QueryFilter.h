#pragma once
// Which colliders a query may return.
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHandles.h"

namespace hl {

struct QueryFilter {
    LayerMask mask = LayerMask::all();
    bool includeTriggers = true;
    // A ray or cast that starts inside a collider hits it at distance 0 (a
    // ground check from feet sunk a hair into the floor still finds it).
    bool startInColliders = true;
    BodyId ignoreBody{};  // e.g. the caster's own body
};

}  // namespace hl
