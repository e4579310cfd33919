/*
 * Sets a trap's first child going when the player enters the trigger area, either by handing it to
 * gravity or by moving it a fixed amount each physics step. The two ways are tracked differently:
 * a drop is read from the body's own state, a scripted move from isTrigger. Start records the
 * child's pose, body settings, tag and layer, and Reset puts them back unless the launch was
 * marked real.
 */
#include "stage/platforms/MoveTrap.h"

#include <cmath>

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "stage/platforms/PlatformRider.h"
#include "stage/traps/MoveSpaceField.h"
#include "stage/traps/TrapObj.h"

namespace hl {

void MoveTrap::describe(TypeBuilder<MoveTrap>& t) {
    t.field("dir", &MoveTrap::dir)
        .field("speed", &MoveTrap::speed)
        .field("space", &MoveTrap::space)
        .field("isRigidBody", &MoveTrap::isRigidBody)
        .runtimeField("originPos", &MoveTrap::originPos)
        .runtimeField("originRotation", &MoveTrap::originRotation)
        .runtimeField("child", &MoveTrap::child)
        .runtimeField("childRb", &MoveTrap::childRb)
        .runtimeField("isTrigger", &MoveTrap::isTrigger)
        .runtimeField("isRealTrigger", &MoveTrap::isRealTrigger)
        .runtimeField("state", &MoveTrap::state);
}

void MoveTrap::start() {
    GameObject* piece = gameObject().child(0);
    child.reset(piece);
    if (!piece) {
        Log::warning("MoveTrap '{}': no piece (the first child) to move", gameObject().name());
        return;
    }
    // A missing body is allowed for a scripted move, which then sets the piece's position
    // directly.
    childRb.reset(piece->getComponent<Rigidbody2D>());
    originPos = piece->position();
    originRotation = piece->rotation();
    originTag_ = piece->tag();
    originLayer_ = piece->layer();
    if (const Rigidbody2D* rb = childRb.get()) {
        originBodyType_ = rb->bodyType;
        originSimulated_ = rb->simulated;
    } else if (isRigidBody) {
        Log::warning("MoveTrap '{}': isRigidBody needs a Rigidbody2D on the piece '{}'; it will not drop",
                     gameObject().name(), piece->name());
    }
}

// Judged from the body, so a drop needs no flag of its own. A piece already dynamic and simulated
// as made counts as falling and cannot be set off.
bool MoveTrap::isFalling() const {
    const Rigidbody2D* rb = childRb.get();
    return rb && rb->simulated && rb->bodyType == Rigidbody2D::kDynamic;
}

void MoveTrap::onTriggerEnter(const ContactReport& report) {
    // isFalling blocks a second launch during a drop and isTrigger during a scripted move, so
    // coming back into the area does not replay the sound.
    if (report.otherTag() != tag::Player || isFalling() || isTrigger || !child) return;
    if (isRigidBody) {
        Rigidbody2D* rb = childRb.get();
        if (!rb) return;
        // dir plays no part in a drop; a speed of 2 means twice normal gravity. The body is
        // switched on last, once its type and gravity are set.
        rb->setBodyType(Rigidbody2D::kDynamic);
        rb->setGravityScale(speed);
        rb->setSimulated(true);
    } else {
        isTrigger = true;
    }
    Game::playSound(Game::sounds().Audio_Falling, kFallingVolume);
    if (isRealTriggerNow()) isRealTrigger = true;
}

// dir is not normalised, so its length scales the speed: dir (3, 4) at speed 2 travels 10 units
// per second.
Vec2 MoveTrap::stepMove(float seconds) const {
    Vec2 move{dir.x * speed * seconds, dir.y * speed * seconds};
    if (space == MoveSpace::Self) {
        // The piece's own axes turn with it.
        const GameObject* piece = child.get();
        // Rotates the step by the piece's current angle: dir (1, 0) at speed 2 over 0.02 s gives
        // (0.04, 0), which a piece turned 90 degrees makes (0, 0.04).
        const float r = (piece ? piece->rotation() : 0.0f) * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        move = {move.x * c - move.y * s, move.x * s + move.y * c};
    }
    return move;
}

void MoveTrap::fixedUpdate() {
    // The move runs with the physics steps: a ride and its rider go through
    // each step together, the same way at any frame rate.
    GameObject* piece = child.get();
    if (!isTrigger || !piece) return;
    const float seconds = static_cast<float>(engine().clock().fixedStep());
    const Vec2 move = stepMove(seconds);
    // Comes before the piece moves, because the standing test probes for the piece where it is
    // now.
    platformRider::carry(*piece, move, seconds);
    const Vec2 target = piece->position() + move;
    Rigidbody2D* rb = childRb.get();
    // A live kinematic body is moved through physics, so it can push what it meets; any other
    // piece is simply placed at the target.
    if (rb && rb->simulated && rb->bodyType == Rigidbody2D::kKinematic) rb->movePosition(target);
    else piece->setPosition(target);
}

void MoveTrap::lateUpdate() {
    state = isFalling() ? "falling" : isTrigger ? "moving" : "waiting";
}

void MoveTrap::Reset() {
    if (isRealTrigger) return;
    isTrigger = false;
    GameObject* piece = child.get();
    if (!piece) return;
    if (Rigidbody2D* rb = childRb.get()) {
        // The speeds gained in a drop are cleared first, so the piece does not carry them into its
        // next launch.
        rb->setVelocity({0.0f, 0.0f});
        rb->setAngularVelocity(0.0f);
        // Held again as it was made: a dropping piece's physics off, a ride solid.
        rb->setBodyType(originBodyType_);
        rb->setSimulated(originSimulated_);
    }
    piece->setPosition(originPos);
    piece->setRotation(originRotation);
    // Deadly again if it was deadly, a ride again if it was a ride.
    if (originTag_ == tag::Deadable) {
        TrapObj::SetDeadly(*piece);
    } else {
        piece->setTag(originTag_);
        piece->setLayer(originLayer_);
    }
    // Written here as well as in lateUpdate, so a reader sees the new state without waiting for
    // the end of the frame.
    state = "waiting";
}

}  // namespace hl
