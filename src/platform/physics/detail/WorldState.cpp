/*
 * Keeps the collider and body records in step with the Box2D world. createFixtures rebuilds a
 * collider's fixtures from its definition and then corrects the body's mass, while colliderIdOf
 * and refOf lead from a fixture back to its records.
 */
#include "platform/physics/detail/WorldState.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace hl::physics_detail {

WorldState::WorldState(const PhysicsSettings& settings_, PhysicsLayers layers_)
    : settings(settings_), layers(std::move(layers_)), filter(*this), world(toB2(settings_.gravity)) {
    // Box2D keeps only the pointer, so filter has to live as long as the world is stepped.
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
}

WorldState::~WorldState() = default;

// Pairs the slot with its current generation, or gives the null id when the slot holds no live
// record.
ColliderId WorldState::colliderIdOf(const b2Fixture* fixture) const {
    const std::uint32_t slot = slotOf(fixture);
    if (colliders.at(slot) == nullptr) return {};
    return {slot, colliders.generation(slot)};
}

ColliderRef WorldState::refOf(ColliderId id) const {
    const ColliderRecord* record = collider(id);
    if (record == nullptr) return {};
    const BodyRecord* owner = body(record->body);
    return {id, record->body, record->def.userId, owner != nullptr ? owner->userId : 0, record->def.layer,
            record->def.trigger};
}

// Also serves to rebuild after a change. A disabled collider with a valid shape returns true but
// gets no fixtures.
bool WorldState::createFixtures(ColliderId id) {
    ColliderRecord* record = collider(id);
    if (record == nullptr) return false;
    BodyRecord* owner = body(record->body);
    if (owner == nullptr) return false;

    ShapeSet shapes;
    std::string reason;
    std::string note;
    if (!ShapeBuilder::build(record->def, shapes, reason, note)) {
        Log::warning("physics: collider of object {} not created: {}", record->def.userId, reason);
        // The old fixtures go too, so a collider with an unusable definition touches nothing
        // instead of keeping its former shape.
        destroyFixtures(*record);
        applyMass(*owner);
        return false;
    }
    if (!note.empty()) Log::warning("physics: collider of object {}: {}", record->def.userId, note);

    destroyFixtures(*record);
    if (record->def.enabled) {
        record->fixtures = ShapeBuilder::createFixtures(owner->body, shapes, record->def, id.index);
        // A sleeping body would not react to its new shape.
        owner->body->SetAwake(true);
    }
    applyMass(*owner);
    return true;
}

void WorldState::destroyFixtures(ColliderRecord& record) {
    BodyRecord* owner = body(record.body);
    if (owner != nullptr) {
        for (b2Fixture* f : record.fixtures) owner->body->DestroyFixture(f);
    }
    // DestroyFixture frees the fixtures, so the stored pointers must not outlive the call.
    record.fixtures.clear();
}

// Box2D first derives mass, centre and inertia from the densities. With autoMass off, the body
// then gets record.mass and an inertia scaled to match, with the centre unchanged.
void WorldState::applyMass(BodyRecord& record) {
    b2Body* b = record.body;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (record.autoMass) return;

    b2MassData md;
    b->GetMassData(&md);
    const float centerSq = b2Dot(md.center, md.center);
    const float computedMass = md.mass;
    // Box2D gives inertia about the body origin, so the centre's share is removed before scaling
    // and added back after. With mass 2, centre (1, 0) and inertia 3, the value about the centre
    // is 1; a set mass of 6 makes it 3, and 9 about the origin.
    float inertiaAtCenter = md.I - computedMass * centerSq;
    if (computedMass > 0.0f) inertiaAtCenter *= record.mass / computedMass;
    md.mass = record.mass;
    md.I = inertiaAtCenter + record.mass * centerSq;
    // Box2D asserts the inertia about the centre stays positive; a body
    // whose colliders give it (almost) none simply does not turn.
    if (!(inertiaAtCenter > 1e-7f * (1.0f + md.I)) || b->IsFixedRotation()) md.I = 0.0f;
    b->SetMassData(&md);
}

// Has Box2D ask the contact filter again about existing contacts, which it would not do by itself
// after a change to the layer matrix.
void WorldState::refilterAll() {
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
    }
}

}  // namespace hl::physics_detail
