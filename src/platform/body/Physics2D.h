#pragma once
// Queries against the running engine's physics, answering with components.
// "First" means the lowest collider id, so the answer is the same every run.
// Triggers are included; a cast that starts inside a collider hits it at
// distance 0. Without a PhysicsSystem every query finds nothing.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/body/RaycastHit2D.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderRef.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryFilter.h"

namespace hl {

class Collider2D;

class Physics2D {
public:
    // Mask of the named layers of engine().layers(); unknown names are left out.
    static LayerMask mask(std::initializer_list<std::string_view> layerNames);

    static Collider2D* overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::all());
    static std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  LayerMask mask = LayerMask::all());
    static Collider2D* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all());
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::all());
    static Collider2D* overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());

    // `direction` need not be unit length.
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask mask = LayerMask::all());
    static std::optional<RaycastHit2D> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  LayerMask mask = LayerMask::all());

    // The same with every filter option (skip triggers, ignore one's own body).
    static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter);
    static std::optional<RaycastHit2D> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  const QueryFilter& filter);

    // The component behind a world collider (for code that queries the world directly).
    static Collider2D* colliderOf(const ColliderRef& ref);
};

}  // namespace hl
