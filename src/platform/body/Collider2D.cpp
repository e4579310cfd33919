/*
 * Keeps a collider's shapes in the physics world in step with its object. attach chooses the body,
 * either that of a Rigidbody2D on the object or above it or a static one of its own, then makeDefs
 * describes the shapes and apply writes them. syncBeforeStep later compares the object with what
 * was last seen and writes again when the defs differ; detach takes everything out. ids_ holds the
 * live shapes and applied_ the defs last written, and both mean something only while attached_ is
 * set.
 */
#include "platform/body/Collider2D.h"

#include "platform/body/ColliderPlacement.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace hl {

namespace {
// Compares floats exactly, since any difference has to reach the world. A field added to
// ColliderDef must be added here too, or a change in it alone goes unnoticed.
bool sameDef(const ColliderDef& a, const ColliderDef& b) {
    return a.shape == b.shape && a.size == b.size && a.offset == b.offset && a.angle == b.angle &&
           a.radius == b.radius && a.points == b.points && a.loop == b.loop && a.oneSided == b.oneSided &&
           a.trigger == b.trigger && a.enabled == b.enabled && a.friction == b.friction &&
           a.bounciness == b.bounciness && a.density == b.density && a.layer == b.layer && a.userId == b.userId;
}

bool sameDefs(const std::vector<ColliderDef>& a, const std::vector<ColliderDef>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameDef(a[i], b[i])) return false;
    return true;
}
}  // namespace

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness);
}

// The nearest body wins, starting with the object itself. One that is dying is passed over in
// favour of one further up.
Rigidbody2D* Collider2D::findRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && !rb->dying()) return rb;
    return nullptr;
}

std::vector<ColliderDef> Collider2D::makeDefs() const {
    ColliderPlacement place;
    place.object = &gameObject();
    Rigidbody2D* rb = rb_.get();
    // Shapes are placed relative to this object: the body's owner, or the collider's own object
    // when it has a static body.
    place.bodyObject = rb ? &rb->gameObject() : &gameObject();
    std::vector<ColliderDef> defs;
    buildShapes(place, defs);
    // Subclasses supply the geometry; the settings common to all shapes are filled in here, over
    // anything buildShapes put there.
    for (auto& d : defs) {
        d.trigger = isTrigger;
        d.friction = friction;
        d.bounciness = bounciness;
        d.layer = gameObject().layer();
        d.userId = gameObject().instanceId();
        d.enabled = true;
    }
    return defs;
}

void Collider2D::attach() {
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (!sys || attached_) return;
    PhysicsWorld& world = sys->world();
    Rigidbody2D* rb = findRigidbody();
    if (rb) {
        // The body has to exist before shapes can be added to it. If it still has no valid id, the
        // collider falls back to a static body.
        rb->ensureBody();
        if (!rb->bodyId().valid()) rb = nullptr;
    }
    // Set before makeDefs runs, which reads rb_ to decide what the shapes are placed against.
    rb_ = rb;
    if (rb) {
        body_ = rb->bodyId();
    } else {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = gameObject().position();
        def.rotation = gameObject().rotation();
        def.userId = gameObject().instanceId();
        ownBody_ = world.createBody(def);
        body_ = ownBody_;
    }
    attached_ = true;
    // Records the present state as seen, so the next sync does not take it for a move or a new
    // parent.
    seenVersion_ = gameObject().transformVersion();
    seenParent_ = gameObject().parent();
    shapeDirty_ = false;
    apply(world, makeDefs());
    sys->addCollider(this);
}

void Collider2D::apply(PhysicsWorld& world, std::vector<ColliderDef> defs) {
    PhysicsSystem* sys = PhysicsSystem::instance();
    // With an equal count the shapes are updated in place and keep their ids; otherwise all are
    // removed and added anew.
    if (defs.size() == ids_.size()) {
        for (std::size_t i = 0; i < defs.size(); ++i) world.updateCollider(ids_[i], defs[i]);
    } else {
        for (ColliderId id : ids_) {
            world.removeCollider(id);
            if (sys) sys->retireCollider(id);
        }
        ids_.clear();
        for (const auto& d : defs) {
            ColliderId id = world.addCollider(body_, d);
            // A refused shape leaves ids_ shorter than defs, so a later apply with the same number
            // of defs rebuilds them all.
            if (!id.valid()) continue;
            ids_.push_back(id);
            if (sys) sys->bindCollider(id, this);
        }
    }
    applied_ = std::move(defs);
}

void Collider2D::detach() {
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (sys) {
        PhysicsWorld& world = sys->world();
        // Shapes on a Rigidbody2D's body must be removed one by one, because that body lives on.
        // ownBody_ is set just when attach made a static one.
        for (ColliderId id : ids_) {
            world.removeCollider(id);
            sys->retireCollider(id);
        }
        world.destroyBody(ownBody_);
        sys->removeCollider(this);
    }
    forgetWorld();
}

void Collider2D::reattach() {
    detach();
    if (isActiveAndEnabled()) attach();
}

// Drops the ids and the link to the body without touching the world, so shapes still in it must be
// removed beforehand, as detach does.
void Collider2D::forgetWorld() {
    ids_.clear();
    applied_.clear();
    body_ = {};
    ownBody_ = {};
    rb_ = nullptr;
    attached_ = false;
}

void Collider2D::syncBeforeStep(PhysicsWorld& world) {
    if (!attached_) return;
    const GameObject& o = gameObject();
    if (o.parent() != seenParent_) {
        // Moved under another parent: it may belong to another body now.
        seenParent_ = o.parent();
        if (findRigidbody() != rb_.get()) {
            reattach();
            return;
        }
        applied_.clear();  // placed relative to a new parent: rebuild
    }
    bool moved = o.transformVersion() != seenVersion_;
    if (moved) {
        // The static body follows its object here. If that leaves the defs equal, as in a plain
        // move, apply is not called.
        if (ownBody_.valid()) world.teleport(ownBody_, o.position(), o.rotation());
        seenVersion_ = o.transformVersion();
    }
    // Looking at the first def is enough, because makeDefs gives every shape the same settings.
    bool settingsChanged = !applied_.empty() &&
                           (applied_[0].trigger != isTrigger || applied_[0].friction != friction ||
                            applied_[0].bounciness != bounciness || applied_[0].layer != o.layer());
    if (!(moved || shapeDirty_ || settingsChanged || rebuildEachStep())) return;
    shapeDirty_ = false;
    auto defs = makeDefs();
    if (!sameDefs(defs, applied_)) apply(world, std::move(defs));
}

// Marks the object's current transform as already seen, so the next sync does not treat it as a
// move.
void Collider2D::recordTransform() {
    if (attached_) seenVersion_ = gameObject().transformVersion();
}

void Collider2D::refresh() {
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (!sys || !attached_) return;
    // Changes to fields such as a box's size are not noticed by the settings check, so the flag
    // forces the defs to be built and compared at once.
    shapeDirty_ = true;
    syncBeforeStep(sys->world());
}

bool Collider2D::isTouching(LayerMask mask) const {
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (!sys) return false;
    // One touching shape is enough; a collider with no shapes touches nothing.
    for (ColliderId id : ids_)
        if (sys->world().isTouching(id, mask)) return true;
    return false;
}

void Collider2D::onEnable() { attach(); }
void Collider2D::onDisable() { detach(); }
void Collider2D::onDestroy() { detach(); }

}  // namespace hl
