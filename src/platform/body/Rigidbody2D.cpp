/*
 * Keeps one body in the physics world in step with its game object. The public fields are the
 * wanted settings; applied_ holds what the world was last told, and applySettings sends only the
 * differences. Before a step, syncBeforeStep pushes settings, moves by game code and a waiting
 * movePosition into the body; afterwards writeBack copies the simulated pose to the object and
 * recordStepPose keeps the last two poses for drawing. Velocity set while there is no body waits
 * in the pending fields.
 */
#include "platform/body/Rigidbody2D.h"

#include <cmath>

#include "platform/body/Collider2D.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hl {

namespace {
BodyType toBodyType(int t) {
    switch (t) {
        case Rigidbody2D::kKinematic: return BodyType::Kinematic;
        case Rigidbody2D::kStatic: return BodyType::Static;
        default: return BodyType::Dynamic;
    }
}

PhysicsWorld* worldOrNull() {
    PhysicsSystem* s = PhysicsSystem::instance();
    return s ? &s->world() : nullptr;
}

// Parents are checked too, since a parent that is being destroyed takes this object with it.
bool goingAway(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->destroyPending() || p->isDestroyed()) return true;
    return false;
}
}  // namespace

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("simulated", &Rigidbody2D::simulated)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("isBullet", &Rigidbody2D::isBullet)
        .field("interpolate", &Rigidbody2D::interpolate);
}

Rigidbody2D::Applied Rigidbody2D::wanted() const {
    Applied a;
    a.type = bodyType;
    a.gravityScale = gravityScale;
    // live_ is off while the component is disabled, so a disabled body keeps its place and handle
    // in the world but is not simulated.
    a.simulated = simulated && live_;
    a.freezeRotation = freezeRotation;
    a.mass = mass;
    a.linearDrag = linearDrag;
    a.isBullet = isBullet;
    return a;
}

void Rigidbody2D::applySettings(PhysicsWorld& world) {
    Applied w = wanted();
    // Without a body the fields simply wait: createBodyInWorld reads them directly.
    if (!body_.valid() || w == applied_) return;
    if ((w.type < kDynamic || w.type > kStatic) && !warnedType_) {
        warnedType_ = true;
        Log::warning("Rigidbody2D on '{}': bodyType {} is not 0 (dynamic), 1 (kinematic) or 2 (static); dynamic used",
                     gameObject().name(), w.type);
    }
    if (w.type != applied_.type) world.setBodyType(body_, toBodyType(w.type));
    if (w.gravityScale != applied_.gravityScale) world.setGravityScale(body_, w.gravityScale);
    if (w.freezeRotation != applied_.freezeRotation) world.setFixedRotation(body_, w.freezeRotation);
    if (w.mass != applied_.mass) world.setMass(body_, w.mass);
    if (w.linearDrag != applied_.linearDrag) world.setDrag(body_, w.linearDrag);
    if (w.isBullet != applied_.isBullet) world.setBullet(body_, w.isBullet);
    if (w.simulated != applied_.simulated) world.setSimulated(body_, w.simulated);
    applied_ = w;
}

void Rigidbody2D::createBodyInWorld() {
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (!sys || body_.valid()) return;
    const GameObject& o = gameObject();
    BodyDef def;
    def.type = toBodyType(bodyType);
    def.position = o.position();
    def.rotation = o.rotation();
    def.velocity = pendingVelocity_;
    def.angularVelocity = pendingAngularVelocity_;
    def.gravityScale = gravityScale;
    // A mass of 0 or less turns autoMass on and passes 1 instead, so def.mass is always positive;
    // a mass of 3 passes 3 with autoMass off.
    def.mass = mass > 0.0f ? mass : 1.0f;
    def.autoMass = mass <= 0.0f;
    def.drag = linearDrag;
    def.fixedRotation = freezeRotation;
    def.bullet = isBullet;
    def.simulated = simulated && live_;
    def.userId = o.instanceId();
    body_ = sys->world().createBody(def);
    // The def already carried these settings, so the next applySettings has nothing to send. The
    // version taken below likewise keeps the first step from teleporting the body to where it
    // already is.
    applied_ = wanted();
    seenVersion_ = o.transformVersion();
    sys->addRigidbody(this);
}

void Rigidbody2D::rememberMotion(const PhysicsWorld& world) {
    if (!body_.valid()) return;
    pendingVelocity_ = world.velocity(body_);
    pendingAngularVelocity_ = world.angularVelocity(body_);
}

void Rigidbody2D::ensureBody() {
    // dying_ keeps a late call from making a new body once onDestroy has begun.
    if (body_.valid() || dying_) return;
    createBodyInWorld();
    if (body_.valid()) reattachColliders(false);
}

void Rigidbody2D::reattachColliders(bool leaving) {
    // Colliders that were placed before this body existed (or that belonged
    // to it and stay behind) move to the body they belong to now.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true)) {
        if (!c->attached()) continue;
        bool mine = c->attachedRigidbody() == this;
        // When leaving, each attached collider of this body looks for a new home. Otherwise only
        // those move whose nearest body is this one but which still hang elsewhere; the rest are
        // left alone.
        if (leaving ? mine : c->findRigidbody() == this && !mine) c->reattach();
    }
}

void Rigidbody2D::awake() { ensureBody(); }

void Rigidbody2D::onEnable() {
    live_ = true;
    ensureBody();
    if (PhysicsWorld* w = worldOrNull()) applySettings(*w);
}

void Rigidbody2D::onDisable() {
    live_ = false;
    if (PhysicsWorld* w = worldOrNull()) applySettings(*w);
}

void Rigidbody2D::onDestroy() {
    dying_ = true;
    live_ = false;
    PhysicsSystem* sys = PhysicsSystem::instance();
    if (!sys) return;
    // If only this component goes, its colliders move elsewhere while the old body still exists.
    // If the object or a parent goes, they go with it and need no new body.
    if (!goingAway(gameObject())) reattachColliders(true);
    sys->world().destroyBody(body_);
    body_ = {};
    sys->removeRigidbody(this);
}

Vec2 Rigidbody2D::position() const {
    PhysicsWorld* w = worldOrNull();
    return w && body_.valid() ? w->position(body_) : gameObject().position();
}

float Rigidbody2D::rotation() const {
    PhysicsWorld* w = worldOrNull();
    return w && body_.valid() ? w->rotation(body_) : gameObject().rotation();
}

Vec2 Rigidbody2D::velocity() const {
    PhysicsWorld* w = worldOrNull();
    return w && body_.valid() ? w->velocity(body_) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // Stored in any case, so a velocity set before the body exists becomes its starting velocity.
    pendingVelocity_ = v;
    if (PhysicsWorld* w = worldOrNull(); w && body_.valid()) w->setVelocity(body_, v);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsWorld* w = worldOrNull();
    return w && body_.valid() ? w->angularVelocity(body_) : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (PhysicsWorld* w = worldOrNull(); w && body_.valid()) w->setAngularVelocity(body_, degreesPerSecond);
}

// These setters apply the change at once, while a field written directly waits for syncBeforeStep.
// Since applySettings compares all settings, earlier direct writes are sent along with it.
#define HL_RIGIDBODY_SETTER(fn, type, member)                       \
    void Rigidbody2D::fn(type value) {                              \
        member = value;                                             \
        if (PhysicsWorld* w = worldOrNull()) applySettings(*w);     \
    }
HL_RIGIDBODY_SETTER(setBodyType, int, bodyType)
HL_RIGIDBODY_SETTER(setGravityScale, float, gravityScale)
HL_RIGIDBODY_SETTER(setSimulated, bool, simulated)
HL_RIGIDBODY_SETTER(setFreezeRotation, bool, freezeRotation)
HL_RIGIDBODY_SETTER(setMass, float, mass)
HL_RIGIDBODY_SETTER(setLinearDrag, float, linearDrag)
HL_RIGIDBODY_SETTER(setBullet, bool, isBullet)
#undef HL_RIGIDBODY_SETTER

void Rigidbody2D::addForce(Vec2 force) {
    if (PhysicsWorld* w = worldOrNull(); w && body_.valid()) w->addForce(body_, force);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (PhysicsWorld* w = worldOrNull(); w && body_.valid()) w->addImpulse(body_, impulse);
}

// Only stored here; a second call before the step replaces the target.
void Rigidbody2D::movePosition(Vec2 target) { moveTarget_ = target; }

bool Rigidbody2D::isTouching(LayerMask mask) const {
    PhysicsWorld* w = worldOrNull();
    if (!w || !body_.valid()) return false;
    for (ColliderId c : w->colliders(body_))
        if (w->isTouching(c, mask)) return true;
    return false;
}

void Rigidbody2D::syncBeforeStep(PhysicsWorld& world, float dt) {
    if (!body_.valid()) return;
    applySettings(world);
    const GameObject& o = gameObject();
    // The teleport comes before the move below, so the move starts from where game code put the
    // object.
    if (o.transformVersion() != seenVersion_) {
        world.teleport(body_, o.position(), o.rotation());
        seenVersion_ = o.transformVersion();
    }
    if (moveTarget_) {
        // The body travels there during the step, so it pushes and carries
        // what it meets instead of jumping through it.
        velocityBeforeMove_ = world.velocity(body_);
        // From x 1 to x 3 with dt 0.02 this is (3 - 1) / 0.02 = 100 units per second, for this
        // step only.
        world.setVelocity(body_, (*moveTarget_ - world.position(body_)) / dt);
    }
}

void Rigidbody2D::writeBack(PhysicsWorld& world) {
    if (!body_.valid()) return;
    if (moveTarget_) {
        // Collisions may have stopped the body short, so it is put exactly on the target. The
        // travel speed is then replaced by the velocity from before the move, or the body would
        // fly on with it.
        world.setPosition(body_, *moveTarget_);
        world.setVelocity(body_, velocityBeforeMove_);
        moveTarget_.reset();
    }
    GameObject& o = gameObject();
    // For static and unsimulated bodies the object's pose leads, so nothing is copied back.
    if (applied_.simulated && applied_.type != kStatic) {
        Vec2 p = world.position(body_);
        float r = world.rotation(body_);
        if (p != o.position()) o.setPosition(p);
        if (r != o.rotation()) o.setRotation(r);
    }
    // Taken after the writes above; otherwise the next syncBeforeStep would mistake them for a
    // move by game code and teleport the body.
    seenVersion_ = o.transformVersion();
}

Rigidbody2D::Pose Rigidbody2D::currentPose() const {
    const GameObject& o = gameObject();
    return {o.position(), o.rotation()};
}

bool Rigidbody2D::interpolates() const { return interpolate && bodyType != kStatic; }

void Rigidbody2D::recordStepPose() {
    const Pose now = currentPose();
    // The first pose fills both slots, so a new body is not drawn sliding in from a default pose.
    previousPose_ = hasPose_ ? latestPose_ : now;
    latestPose_ = now;
    hasPose_ = true;
}

void Rigidbody2D::snapIfMovedOutsideStep() {
    const Pose now = currentPose();
    // With the latest pose at x 4 and the object now at x 9, both poses become 9 and nothing is
    // drawn in between.
    if (hasPose_ && now == latestPose_) return;
    previousPose_ = latestPose_ = now;
    hasPose_ = true;
}

namespace {
// The shorter way round, so 350° to 10° turns 20° and not back through 180°.
float angleLerp(float from, float to, float t) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    else if (d < -180.0f) d += 360.0f;
    // From 350 to 10, fmod gives -340 and adding 360 makes d 20. Halfway this returns 10 - 20 *
    // 0.5 = 0; at t = 0 it returns -10, the same direction as 350.
    return to - d * (1.0f - t);
}
}  // namespace

bool Rigidbody2D::interpolatedPose(float alpha, Vec2& position, float& rotation) {
    if (!interpolates()) return false;
    snapIfMovedOutsideStep();
    // False means there is no in-between pose: the last step changed nothing, or the frame has
    // reached the latest pose.
    if (previousPose_ == latestPose_ || alpha >= 1.0f) return false;
    const float t = clamp01(alpha);
    position = Vec2::lerp(previousPose_.position, latestPose_.position, t);
    rotation = previousPose_.rotation == latestPose_.rotation
                   ? latestPose_.rotation
                   : angleLerp(previousPose_.rotation, latestPose_.rotation, t);
    return true;
}

}  // namespace hl
