// World set-up, stepping and bodies. Colliders and queries live in
// PhysicsWorldColliders.cpp and PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/detail/Box2dConvert.h"
#include "platform/physics/detail/WorldState.h"

namespace hl {

using physics_detail::BodyRecord;
using physics_detail::finite;
using physics_detail::toB2;
using physics_detail::toHl;
using physics_detail::WorldState;

namespace {

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enum; it becomes static, the type that does not move.
    return b2_staticBody;
}

BodyType toHl(b2BodyType type) {
    switch (type) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_dynamicBody: return BodyType::Dynamic;
    }
    return BodyType::Static;
}

// Null for a stale or null handle. The body accessors below rely on this to ignore writes and
// return defaults on reads.
b2Body* liveBody(WorldState& state, BodyId id) {
    BodyRecord* record = state.body(id);
    return record != nullptr ? record->body : nullptr;
}

float orZero(float v) { return finite(v) ? v : 0.0f; }
Vec2 orZero(Vec2 v) { return finite(v) ? v : Vec2{}; }

}  // namespace

// Corrects the settings before the world is built from them, so the rest of the class can use them
// unchecked. A step of 0 or NaN becomes 0.02, and an iteration count of -4 becomes 1.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings, PhysicsLayers layers) {
    PhysicsSettings checked = settings;
    if (!finite(checked.gravity)) checked.gravity = {0.0f, -9.81f};
    // Written as a negated comparison because NaN fails every comparison and so is caught as well.
    if (!(checked.fixedStep > 0.0f) || !finite(checked.fixedStep)) checked.fixedStep = 0.02f;
    checked.velocityIterations = std::max(1, checked.velocityIterations);
    checked.positionIterations = std::max(1, checked.positionIterations);
    state_ = std::make_unique<WorldState>(checked, std::move(layers));
}

// Defaulted here, where WorldState.h is included, because destroying the owned state needs its
// complete type. A moved-from world has no state left, so its other methods must not be called
// until it is assigned a new one.
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

float PhysicsWorld::fixedStep() const { return state_->settings.fixedStep; }
Vec2 PhysicsWorld::gravity() const { return state_->settings.gravity; }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) return;
    // Stored in two places: gravity() reads the settings copy, while Box2D uses its own, so both
    // must change together.
    state_->settings.gravity = gravity;
    state_->world.SetGravity(toB2(gravity));
}

const PhysicsLayers& PhysicsWorld::layers() const { return state_->layers; }

void PhysicsWorld::setLayers(const PhysicsLayers& layers) {
    state_->layers = layers;
    // Comes after the assignment so that refiltering works from the new layers.
    state_->refilterAll();
}

void PhysicsWorld::step(float dt) {
    // A zero, negative or NaN step leaves the world as it is and does not run the tracker, so no
    // pair changes phase.
    if (!(dt > 0.0f) || !finite(dt)) return;
    state_->world.Step(dt, state_->settings.velocityIterations, state_->settings.positionIterations);
    // The tracker runs after the solver, so its reports describe the pairs as this step left them.
    state_->tracker.update(*state_, state_->events);
}

std::vector<PhysicsEvent> PhysicsWorld::takeEvents() {
    std::vector<PhysicsEvent> out;
    // The swap hands over the reports without copying and leaves the stored list empty, so each
    // report is taken once.
    out.swap(state_->events);
    return out;
}

// --- Bodies ----------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    if (!finite(def.position) || !finite(def.rotation) || !finite(def.velocity) || !finite(def.angularVelocity)) {
        Log::warning("physics: body of object {} has a non-finite position, rotation or velocity; zero used",
                     def.userId);
    }
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toB2(orZero(def.position));
    bd.angle = orZero(def.rotation) * kDegToRad;
    bd.linearVelocity = toB2(orZero(def.velocity));
    bd.angularVelocity = orZero(def.angularVelocity) * kDegToRad;
    // Negative damping would speed a body up instead of slowing it, so it is raised to 0; unlike
    // the position, this is corrected without a warning.
    bd.linearDamping = std::max(orZero(def.drag), 0.0f);
    bd.angularDamping = std::max(orZero(def.angularDrag), 0.0f);
    // Falls back to 1 rather than 0, so a body with a broken scale still falls normally.
    bd.gravityScale = finite(def.gravityScale) ? def.gravityScale : 1.0f;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.simulated;
    bd.allowSleep = def.allowSleep;
    bd.awake = true;

    BodyRecord record;
    record.body = state_->world.CreateBody(&bd);
    record.userId = def.userId;
    // A mass that is zero, negative or not finite also selects the density-based mass. With
    // def.mass = 0 the record gets autoMass = true and a stored mass of 1.
    record.autoMass = def.autoMass || !(def.mass > 0.0f) || !finite(def.mass);
    record.mass = record.autoMass ? 1.0f : def.mass;
    const auto handle = state_->bodies.insert(std::move(record));
    // The local record has been moved from, so the mass is applied to the one now held in the
    // table.
    BodyRecord* stored = state_->bodies.at(handle.index);
    state_->applyMass(*stored);
    return {handle.index, handle.generation};
}

void PhysicsWorld::destroyBody(BodyId body) {
    BodyRecord* record = state_->body(body);
    if (record == nullptr) return;
    // Box2D frees the fixtures with the body; the records go with them.
    for (ColliderId c : record->colliders) state_->colliders.erase(c.index);
    state_->world.DestroyBody(record->body);
    // Erased last, because record points into this table and is still read for DestroyBody above.
    state_->bodies.erase(body.index);
}

bool PhysicsWorld::isValid(BodyId body) const { return state_->body(body) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return state_->bodies.size(); }

BodyType PhysicsWorld::bodyType(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return BodyType::Static;
    return toHl(b->GetType());
}

void PhysicsWorld::setBodyType(BodyId body, BodyType type) {
    BodyRecord* record = state_->body(body);
    if (record == nullptr) return;
    record->body->SetType(toB2(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so the mass kept in the
    // record has to be applied again.
    state_->applyMass(*record);
}

std::uint64_t PhysicsWorld::bodyUserId(BodyId body) const {
    const BodyRecord* record = state_->body(body);
    return record != nullptr ? record->userId : 0;
}

Vec2 PhysicsWorld::position(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return Vec2{};
    return toHl(b->GetPosition());
}

float PhysicsWorld::rotation(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    return b->GetAngle() * kRadToDeg;
}

void PhysicsWorld::setPosition(BodyId body, Vec2 position) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(position)) return;
    b->SetTransform(toB2(position), b->GetAngle());
    // SetTransform does not wake a body; one left asleep could hang in the air at its new place.
    b->SetAwake(true);
}

void PhysicsWorld::setRotation(BodyId body, float degrees) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(degrees)) return;
    b->SetTransform(b->GetPosition(), degrees * kDegToRad);
    b->SetAwake(true);
}

void PhysicsWorld::teleport(BodyId body, Vec2 position, float degrees) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    // Both values are checked before anything changes, so a bad angle also cancels the move.
    if (!finite(position) || !finite(degrees)) return;
    b->SetTransform(toB2(position), degrees * kDegToRad);
    b->SetAwake(true);
}

Vec2 PhysicsWorld::velocity(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return Vec2{};
    return toHl(b->GetLinearVelocity());
}

void PhysicsWorld::setVelocity(BodyId body, Vec2 velocity) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(velocity)) return;
    // No explicit wake is needed: Box2D wakes the body for any non-zero velocity, and it ignores
    // the call for static bodies.
    b->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld::angularVelocity(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    return b->GetAngularVelocity() * kRadToDeg;
}

void PhysicsWorld::setAngularVelocity(BodyId body, float degreesPerSecond) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(degreesPerSecond)) return;
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float PhysicsWorld::gravityScale(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    return b->GetGravityScale();
}

void PhysicsWorld::setGravityScale(BodyId body, float scale) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(scale)) return;
    b->SetGravityScale(scale);
    // A sleeping body is not integrated, so without the wake a new scale would show no effect
    // until something else disturbed it.
    b->SetAwake(true);
}

bool PhysicsWorld::simulated(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return false;
    return b->IsEnabled();
}

void PhysicsWorld::setSimulated(BodyId body, bool simulated) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    b->SetEnabled(simulated);
    // Only done when switching on, so that a body put back into the world starts moving even if it
    // was asleep before.
    if (simulated) b->SetAwake(true);
}

bool PhysicsWorld::fixedRotation(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return false;
    return b->IsFixedRotation();
}

void PhysicsWorld::setFixedRotation(BodyId body, bool fixed) {
    BodyRecord* record = state_->body(body);
    if (record == nullptr) return;
    record->body->SetFixedRotation(fixed);  // recomputes the mass from density
    state_->applyMass(*record);
}

bool PhysicsWorld::bullet(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return false;
    return b->IsBullet();
}

void PhysicsWorld::setBullet(BodyId body, bool bullet) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    b->SetBullet(bullet);
}

bool PhysicsWorld::awake(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return false;
    return b->IsAwake();
}

void PhysicsWorld::setAwake(BodyId body, bool awake) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    // Putting a body to sleep also makes Box2D zero its velocities and pending forces, so waking
    // it later does not resume the old motion.
    b->SetAwake(awake);
}

float PhysicsWorld::mass(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    // Static and kinematic bodies report 0, whatever mass their record keeps for a later change to
    // dynamic.
    return b->GetType() == b2_dynamicBody ? b->GetMass() : 0.0f;
}

void PhysicsWorld::setMass(BodyId body, float mass) {
    BodyRecord* record = state_->body(body);
    if (record == nullptr || !finite(mass)) return;
    // Zero or less switches to the density-based mass, while a non-finite value was already
    // ignored above. After setMass(5) and setMass(0), the record still holds 5, but autoMass is
    // set.
    record->autoMass = !(mass > 0.0f);
    if (!record->autoMass) record->mass = mass;
    state_->applyMass(*record);
}

float PhysicsWorld::drag(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    return b->GetLinearDamping();
}

void PhysicsWorld::setDrag(BodyId body, float drag) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(drag)) return;
    // Same lower limit as in createBody: a drag of -2 is stored as 0.
    b->SetLinearDamping(std::max(drag, 0.0f));
}

float PhysicsWorld::angularDrag(BodyId body) const {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return 0.0f;
    return b->GetAngularDamping();
}

void PhysicsWorld::setAngularDrag(BodyId body, float drag) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(drag)) return;
    b->SetAngularDamping(std::max(drag, 0.0f));
}

void PhysicsWorld::addForce(BodyId body, Vec2 force) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(force)) return;
    // The force only builds up here and acts during the next step. By default Box2D clears forces
    // after a step, so a lasting push must be added before each one. The flag wakes a sleeping
    // body, which would otherwise ignore it.
    b->ApplyForceToCenter(toB2(force), true);
}

void PhysicsWorld::addTorque(BodyId body, float torque) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(torque)) return;
    b->ApplyTorque(torque, true);
}

void PhysicsWorld::addImpulse(BodyId body, Vec2 impulse) {
    b2Body* b = liveBody(*state_, body);
    if (b == nullptr) return;
    if (!finite(impulse)) return;
    // Changes the velocity at once by impulse / mass, without waiting for a step: an impulse of 6
    // on a 2 kg body adds 3 m/s. Only dynamic bodies react.
    b->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

}  // namespace hl
