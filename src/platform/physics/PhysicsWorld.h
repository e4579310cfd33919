#pragma once
// The 2D physics of one scene: bodies with colliders, a fixed step, trigger
// and contact reports, and queries against layer masks.
//
// Nothing here calls back into the game while the simulation runs: step()
// records reports and the caller drains them with takeEvents() afterwards, so
// game code may create, move and destroy bodies freely while handling them.
//
// Same calls in the same order give the same results, bit for bit.
//
// Contacts need at least one dynamic body: kinematic and static bodies never
// touch each other (moving platforms pass through walls, a static trigger
// does not see a kinematic body).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/BodyDef.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/ColliderRef.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/PhysicsHandles.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace hl {

namespace physics_detail {
struct WorldState;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {}, PhysicsLayers layers = {});
    ~PhysicsWorld();
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World -------------------------------------------------------------
    float fixedStep() const;
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    const PhysicsLayers& layers() const;
    // Existing pairs are re-checked against the new matrix at the next step.
    void setLayers(const PhysicsLayers& layers);

    // Advances the world by dt seconds (the game passes fixedStep()) and
    // appends this step's reports. A non-positive or non-finite dt is ignored.
    void step(float dt);
    // The reports appended since the last call, sorted by (self, other)
    // collider within each step.
    std::vector<PhysicsEvent> takeEvents();

    // --- Bodies ------------------------------------------------------------
    BodyId createBody(const BodyDef& def);
    void destroyBody(BodyId body);  // also removes its colliders
    bool isValid(BodyId body) const;
    std::size_t bodyCount() const;

    BodyType bodyType(BodyId body) const;
    void setBodyType(BodyId body, BodyType type);
    std::uint64_t bodyUserId(BodyId body) const;

    Vec2 position(BodyId body) const;
    float rotation(BodyId body) const;  // degrees
    // Moving a body this way is a teleport: no sweep, contacts are found at
    // the next step.
    void setPosition(BodyId body, Vec2 position);
    void setRotation(BodyId body, float degrees);
    void teleport(BodyId body, Vec2 position, float degrees);

    Vec2 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vec2 velocity);
    float angularVelocity(BodyId body) const;  // degrees per second
    void setAngularVelocity(BodyId body, float degreesPerSecond);

    float gravityScale(BodyId body) const;
    void setGravityScale(BodyId body, float scale);
    bool simulated(BodyId body) const;
    void setSimulated(BodyId body, bool simulated);
    bool fixedRotation(BodyId body) const;
    void setFixedRotation(BodyId body, bool fixed);
    bool bullet(BodyId body) const;
    void setBullet(BodyId body, bool bullet);
    bool awake(BodyId body) const;
    void setAwake(BodyId body, bool awake);

    float mass(BodyId body) const;
    // A positive mass fixes the mass; 0 or less switches to the mass of the
    // colliders' density.
    void setMass(BodyId body, float mass);
    float drag(BodyId body) const;
    void setDrag(BodyId body, float drag);
    float angularDrag(BodyId body) const;
    void setAngularDrag(BodyId body, float drag);

    // Continuous force in newtons, applied during the next step only.
    void addForce(BodyId body, Vec2 force);
    void addTorque(BodyId body, float torque);
    // Changes the velocity at once by impulse / mass.
    void addImpulse(BodyId body, Vec2 impulse);

    // --- Colliders ---------------------------------------------------------
    // An invalid id when the body is unknown or the shape has nothing left to
    // collide with (fewer than 3 distinct polygon points, 2 chain points);
    // a warning names the reason. Boxes and circles below 1 cm are grown to it.
    ColliderId addCollider(BodyId body, const ColliderDef& def);
    // Replaces the shape and settings, keeping the id and any ongoing touch.
    bool updateCollider(ColliderId collider, const ColliderDef& def);
    void removeCollider(ColliderId collider);
    bool isValid(ColliderId collider) const;
    std::size_t colliderCount() const;

    // Valid until the next collider is added or removed.
    const ColliderDef* colliderDef(ColliderId collider) const;
    BodyId colliderBody(ColliderId collider) const;
    std::vector<ColliderId> colliders(BodyId body) const;  // in creation order
    ColliderRef colliderRef(ColliderId collider) const;

    bool colliderEnabled(ColliderId collider) const;
    // A disabled collider keeps its id but leaves the world: its touches end
    // (Exit at the next step) and queries stop seeing it.
    void setColliderEnabled(ColliderId collider, bool enabled);
    void setTrigger(ColliderId collider, bool trigger);
    void setFriction(ColliderId collider, float friction);
    void setBounciness(ColliderId collider, float bounciness);
    void setColliderLayer(ColliderId collider, int layer);

    // Whether the collider touched anything of `mask` at the end of the last step.
    bool isTouching(ColliderId collider, LayerMask mask = LayerMask::all()) const;

    // --- Queries -----------------------------------------------------------
    // Results come sorted by collider id; "first" is the lowest id.
    std::vector<ColliderRef> overlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter = {}) const;
    std::optional<ColliderRef> overlapBoxFirst(Vec2 center, Vec2 size, float angle,
                                               const QueryFilter& filter = {}) const;
    std::vector<ColliderRef> overlapCircle(Vec2 center, float radius, const QueryFilter& filter = {}) const;
    std::optional<ColliderRef> overlapCircleFirst(Vec2 center, float radius, const QueryFilter& filter = {}) const;
    std::vector<ColliderRef> overlapPoint(Vec2 point, const QueryFilter& filter = {}) const;

    // Closest hit along direction (need not be unit length) up to distance.
    // Chains are hit from either side; a ray starting inside a solid shape
    // hits it at distance 0 with the normal against the direction.
    std::optional<RaycastHit> rayCast(Vec2 origin, Vec2 direction, float distance,
                                      const QueryFilter& filter = {}) const;
    std::optional<RaycastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         const QueryFilter& filter = {}) const;
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                      const QueryFilter& filter = {}) const;

private:
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace hl
