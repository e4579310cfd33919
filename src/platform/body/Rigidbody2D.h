#pragma once
// Makes its object a physics body. Colliders on the object and on its
// children (down to the next Rigidbody2D) become part of this body.
//
// The fields are read again before every step, so setting one directly works
// the same as calling the setter; the setters only apply at once.
//
// With `interpolate` on (the default; it matters for dynamic and kinematic
// bodies) the object and its children are drawn between the last two
// physics steps, so motion looks smooth at any frame rate. Only the drawing
// moves: the transform keeps the simulated pose. A pose set outside a
// physics step is a teleport and is drawn at once, never slid to.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHandles.h"

namespace hl {

class PhysicsWorld;

class Rigidbody2D : public Component {
public:
    static constexpr int kDynamic = 0;
    static constexpr int kKinematic = 1;
    static constexpr int kStatic = 2;

    int bodyType = kDynamic;
    float gravityScale = 1.0f;
    bool simulated = true;
    bool freezeRotation = false;
    float mass = 1.0f;  // 0 or less: from the colliders' area
    float linearDrag = 0.0f;
    bool isBullet = false;
    bool interpolate = true;

    static void describe(TypeBuilder<Rigidbody2D>& t);

    BodyId bodyId() const { return body_; }
    Vec2 position() const;
    float rotation() const;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void setBodyType(int type);
    void setGravityScale(float scale);
    void setSimulated(bool on);
    void setFreezeRotation(bool on);
    void setMass(float kg);
    void setLinearDrag(float drag);
    void setBullet(bool on);

    // A force in newtons that acts during the next step only.
    void addForce(Vec2 force);
    // Changes the velocity at once by impulse / mass.
    void addImpulse(Vec2 impulse);
    // Moves the body to `target` over the next step, pushing what is in the
    // way (meant for kinematic bodies: platforms, lifts).
    void movePosition(Vec2 target);

    bool isTouching(LayerMask mask = LayerMask::all()) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // PhysicsSystem plumbing.
    void ensureBody();
    bool dying() const { return dying_; }
    void forgetBody() { body_ = {}; }
    void rememberMotion(const PhysicsWorld& world);
    void createBodyInWorld();
    void syncBeforeStep(PhysicsWorld& world, float dt);
    void writeBack(PhysicsWorld& world);
    // Drawn poses: the step just done becomes the latest pose; a pose that
    // changed since, outside a step, replaces both (a teleport).
    void recordStepPose();
    void snapIfMovedOutsideStep();
    // The pose `alpha` of the way from the previous step to the latest one;
    // false when the object is drawn where it is.
    bool interpolatedPose(float alpha, Vec2& position, float& rotation);

private:
    struct Applied {
        int type = -1;
        float gravityScale = 1.0f;
        bool simulated = true;
        bool freezeRotation = false;
        float mass = 1.0f;
        float linearDrag = 0.0f;
        bool isBullet = false;
        bool operator==(const Applied&) const = default;
    };
    Applied wanted() const;
    void applySettings(PhysicsWorld& world);
    void reattachColliders(bool leaving);

    BodyId body_{};
    Applied applied_{};
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0.0f;
    std::optional<Vec2> moveTarget_;
    Vec2 velocityBeforeMove_{};
    std::uint64_t seenVersion_ = 0;
    bool live_ = false;  // between onEnable and onDisable
    bool dying_ = false;
    bool warnedType_ = false;

    struct Pose {
        Vec2 position{};
        float rotation = 0.0f;
        bool operator==(const Pose&) const = default;
    };
    Pose currentPose() const;
    bool interpolates() const;
    Pose previousPose_{};
    Pose latestPose_{};
    bool hasPose_ = false;
};

}  // namespace hl
