#pragma once
// The closest hit of a ray or shape cast.
#include "platform/core/Math.h"
#include "platform/physics/ColliderRef.h"

namespace hl {

struct RaycastHit {
    ColliderRef collider{};
    Vec2 point{};          // world point on the surface hit
    Vec2 normal{};         // surface normal there, pointing back at the caster
    float distance = 0.0f; // how far the ray or shape travelled
    float fraction = 0.0f; // distance / the distance asked for
};

}  // namespace hl
