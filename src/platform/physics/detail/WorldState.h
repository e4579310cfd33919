#pragma once
// What a PhysicsWorld owns: the Box2D world and our records around it.
// Each fixture's user data is the slot index of its collider record.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/BodyDef.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/ColliderRef.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/PhysicsHandles.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/LayerContactFilter.h"
#include "platform/physics/detail/SlotList.h"

namespace hl::physics_detail {

struct BodyRecord {
    b2Body* body = nullptr;
    std::uint64_t userId = 0;
    float mass = 1.0f;
    bool autoMass = false;
    std::vector<ColliderId> colliders;  // creation order
};

struct ColliderRecord {
    BodyId body{};
    ColliderDef def{};
    std::vector<b2Fixture*> fixtures;  // empty while disabled
};

struct WorldState {
    WorldState(const PhysicsSettings& settings, PhysicsLayers layers);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    BodyRecord* body(BodyId id) { return bodies.find(id.index, id.generation); }
    const BodyRecord* body(BodyId id) const { return bodies.find(id.index, id.generation); }
    ColliderRecord* collider(ColliderId id) { return colliders.find(id.index, id.generation); }
    const ColliderRecord* collider(ColliderId id) const { return colliders.find(id.index, id.generation); }

    static std::uint32_t slotOf(const b2Fixture* fixture) {
        // Box2D offers no const access to user data.
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    ColliderId colliderIdOf(const b2Fixture* fixture) const;
    const ColliderRecord* colliderOf(const b2Fixture* fixture) const { return colliders.at(slotOf(fixture)); }
    ColliderRef refOf(ColliderId id) const;

    // (Re)creates the fixtures of an enabled collider; false when its shape
    // is unusable (then it has none).
    bool createFixtures(ColliderId id);
    void destroyFixtures(ColliderRecord& record);
    // Box2D recomputes mass from density whenever fixtures change; put the
    // set mass back afterwards.
    void applyMass(BodyRecord& record);
    void refilterAll();

    PhysicsSettings settings;
    PhysicsLayers layers;
    SlotList<BodyRecord> bodies;
    SlotList<ColliderRecord> colliders;
    LayerContactFilter filter;
    b2World world;
    ContactTracker tracker;
    std::vector<PhysicsEvent> events;
};

}  // namespace hl::physics_detail
