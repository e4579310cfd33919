/*
 * Answers game code's spatial queries by asking the physics world and translating its collider
 * refs into components. Each query fetches the running PhysicsSystem, turns the layer mask into a
 * filter where one is given, runs the world query and passes the result through first, components
 * or toHit. All three look components up through colliderOf, so a collider whose component is gone
 * does not reach the caller.
 */
#include "platform/body/Physics2D.h"

#include "platform/body/Collider2D.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace hl {

namespace {
QueryFilter filterFor(LayerMask mask) {
    QueryFilter f;
    f.mask = mask;
    return f;
}

// Keeps the world's order and merges nothing, so a component that owns several world colliders can
// be listed more than once.
std::vector<Collider2D*> components(const std::vector<ColliderRef>& refs) {
    std::vector<Collider2D*> out;
    out.reserve(refs.size());
    for (const auto& r : refs)
        if (Collider2D* c = Physics2D::colliderOf(r)) out.push_back(c);
    return out;
}

// Takes the first ref that still has a component. The promise of the lowest id therefore rests on
// the order in which the world returns its refs.
Collider2D* first(const std::vector<ColliderRef>& refs) {
    for (const auto& r : refs)
        if (Collider2D* c = Physics2D::colliderOf(r)) return c;
    return nullptr;
}

std::optional<RaycastHit2D> toHit(const std::optional<RaycastHit>& h) {
    if (!h) return std::nullopt;
    Collider2D* c = Physics2D::colliderOf(h->collider);
    // The world hands over a single hit, so when its component is gone the cast reports no hit at
    // all.
    if (!c) return std::nullopt;
    RaycastHit2D out;
    out.collider = c;
    out.object = &c->gameObject();
    out.rigidbody = c->attachedRigidbody();
    out.point = h->point;
    out.normal = h->normal;
    out.distance = h->distance;
    return out;
}
}  // namespace

LayerMask Physics2D::mask(std::initializer_list<std::string_view> layerNames) {
    Engine* e = Engine::currentOrNull();
    // Without a running engine there is no layer table to ask, and the empty mask selects no
    // layer.
    return e ? LayerMask{e->layers().mask(layerNames)} : LayerMask::none();
}

Collider2D* Physics2D::colliderOf(const ColliderRef& ref) {
    PhysicsSystem* s = PhysicsSystem::instance();
    // Null has two meanings here: no physics is running, or the component behind the ref is gone.
    // Callers treat both as nothing found.
    return s ? s->colliderComponent(ref.collider) : nullptr;
}

Collider2D* Physics2D::overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::instance();
    // Every overlap, not just the world's first: a collider whose component
    // went this frame must not hide the next one.
    return s ? first(s->world().overlapBox(center, size, angle, filterFor(mask))) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? components(s->world().overlapBox(center, size, angle, filterFor(mask))) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? first(s->world().overlapCircle(center, radius, filterFor(mask))) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? components(s->world().overlapCircle(center, radius, filterFor(mask))) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? first(s->world().overlapPoint(point, filterFor(mask))) : nullptr;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    // Goes through the filter overload, so both forms share one path; the filter options other
    // than the mask keep their defaults.
    return raycast(origin, direction, distance, filterFor(mask));
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance,
                                               const QueryFilter& filter) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? toHit(s->world().rayCast(origin, direction, distance, filter)) : std::nullopt;
}

std::optional<RaycastHit2D> Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  LayerMask mask) {
    return circleCast(origin, radius, direction, distance, filterFor(mask));
}

std::optional<RaycastHit2D> Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  const QueryFilter& filter) {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? toHit(s->world().circleCast(origin, radius, direction, distance, filter)) : std::nullopt;
}

}  // namespace hl
