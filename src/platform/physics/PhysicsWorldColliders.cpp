// Colliders of PhysicsWorld.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WorldState.h"

namespace hl {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::finite;
using physics_detail::ShapeBuilder;
using physics_detail::ShapeSet;

namespace {

// A layer outside the range becomes 0 instead of failing the call, so -1 still yields a working
// collider plus a warning. The user id serves only to name the object in that warning.
int checkedLayer(int layer, std::uint64_t userId) {
    if (layer >= 0 && layer < PhysicsLayers::kMaxLayers) return layer;
    Log::warning("physics: collider of object {} has layer {} outside 0..31; layer 0 used", userId, layer);
    return 0;
}

// Builds the shapes once just to learn whether they can be built, then drops them. That lets
// addCollider refuse before any record exists, and updateCollider refuse before the old definition
// is overwritten.
bool usableShape(const ColliderDef& def) {
    ShapeSet shapes;
    std::string reason;
    std::string note;
    if (ShapeBuilder::build(def, shapes, reason, note)) return true;
    Log::warning("physics: collider of object {} not created: {}", def.userId, reason);
    return false;
}

// Contacts keep the friction and bounciness mixed when they began.
void remixContacts(b2Body* body) {
    // The walk covers contacts of the whole body, including those of its other colliders.
    // Recomputing these is harmless, because each mix is derived again from the current values of
    // its two fixtures.
    for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

}  // namespace

ColliderId PhysicsWorld::addCollider(BodyId body, const ColliderDef& def) {
    if (state_->body(body) == nullptr) {
        Log::warning("physics: collider of object {} added to a body that does not exist", def.userId);
        return {};
    }
    if (!usableShape(def)) return {};

    ColliderRecord record;
    record.body = body;
    record.def = def;
    // The stored copy gets the checked layer, so mask tests that later read it from the record see
    // a value within range.
    record.def.layer = checkedLayer(def.layer, def.userId);
    const auto handle = state_->colliders.insert(std::move(record));
    const ColliderId id{handle.index, handle.generation};
    // Ids are appended at the back, which is what gives colliders() its creation order.
    state_->body(body)->colliders.push_back(id);
    state_->createFixtures(id);
    return id;
}

bool PhysicsWorld::updateCollider(ColliderId collider, const ColliderDef& def) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr || !usableShape(def)) return false;
    // Overwriting the definition inside the existing record keeps the id and the entry in the
    // body's list unchanged. A refused definition has already returned, leaving the old one in
    // force.
    record->def = def;
    record->def.layer = checkedLayer(def.layer, def.userId);
    return state_->createFixtures(collider);
}

void PhysicsWorld::removeCollider(ColliderId collider) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr) return;
    // The order matters. The fixtures go while the record that lists them still exists, the mass
    // is recomputed once the id has left the body's list, and the slot is freed last because
    // record points into it.
    state_->destroyFixtures(*record);
    if (BodyRecord* owner = state_->body(record->body)) {
        std::erase(owner->colliders, collider);
        state_->applyMass(*owner);
    }
    state_->colliders.erase(collider.index);
}

bool PhysicsWorld::isValid(ColliderId collider) const { return state_->collider(collider) != nullptr; }
std::size_t PhysicsWorld::colliderCount() const { return state_->colliders.size(); }

// Points at the stored definition, not at what the caller passed in: the layer is the checked one,
// and later setFriction or setBounciness calls show through it.
const ColliderDef* PhysicsWorld::colliderDef(ColliderId collider) const {
    const ColliderRecord* record = state_->collider(collider);
    return record != nullptr ? &record->def : nullptr;
}

BodyId PhysicsWorld::colliderBody(ColliderId collider) const {
    const ColliderRecord* record = state_->collider(collider);
    return record != nullptr ? record->body : BodyId{};
}

// Returns a copy, so a caller may remove colliders while looping over the result.
std::vector<ColliderId> PhysicsWorld::colliders(BodyId body) const {
    const BodyRecord* record = state_->body(body);
    return record != nullptr ? record->colliders : std::vector<ColliderId>{};
}

ColliderRef PhysicsWorld::colliderRef(ColliderId collider) const { return state_->refOf(collider); }

bool PhysicsWorld::colliderEnabled(ColliderId collider) const {
    const ColliderRecord* record = state_->collider(collider);
    return record != nullptr && record->def.enabled;
}

void PhysicsWorld::setColliderEnabled(ColliderId collider, bool enabled) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr || record->def.enabled == enabled) return;
    // createFixtures receives only the id and takes the settings from the record, so the flag has
    // to be stored before the call.
    record->def.enabled = enabled;
    state_->createFixtures(collider);
}

void PhysicsWorld::setTrigger(ColliderId collider, bool trigger) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr || record->def.trigger == trigger) return;
    record->def.trigger = trigger;
    state_->createFixtures(collider);  // a trigger also stops adding weight
}

void PhysicsWorld::setFriction(ColliderId collider, float friction) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr || !finite(friction)) return;
    // Negative friction is raised to 0, so -0.5 is stored as 0; there is no upper limit. The
    // fixtures are changed in place, not rebuilt, and the record keeps the value even if it has no
    // fixtures now.
    record->def.friction = std::max(friction, 0.0f);
    for (b2Fixture* f : record->fixtures) f->SetFriction(record->def.friction);
    // Must follow the loop above, since the contacts mix their friction from what the fixtures
    // hold at that moment.
    if (BodyRecord* owner = state_->body(record->body)) remixContacts(owner->body);
}

void PhysicsWorld::setBounciness(ColliderId collider, float bounciness) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr || !finite(bounciness)) return;
    // Only the lower end is limited: -1 becomes 0, while 1.5 stays 1.5.
    record->def.bounciness = std::max(bounciness, 0.0f);
    for (b2Fixture* f : record->fixtures) f->SetRestitution(record->def.bounciness);
    if (BodyRecord* owner = state_->body(record->body)) remixContacts(owner->body);
}

void PhysicsWorld::setColliderLayer(ColliderId collider, int layer) {
    ColliderRecord* record = state_->collider(collider);
    if (record == nullptr) return;
    record->def.layer = checkedLayer(layer, record->def.userId);
    // Box2D would otherwise keep its earlier decision for existing pairs. Refilter marks their
    // contacts for a new check at the next step and lets newly allowed pairs form.
    for (b2Fixture* f : record->fixtures) f->Refilter();
}

bool PhysicsWorld::isTouching(ColliderId collider, LayerMask mask) const {
    return state_->tracker.isTouching(collider, mask);
}

}  // namespace hl
