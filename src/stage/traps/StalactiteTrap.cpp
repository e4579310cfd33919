/*
 * Drops the first child by simulating its body, either on contact with the player or at once
 * through Init, and can hang it up again. awake records the pose, tag and layer that Reset
 * restores. isTrigger marks a drop made by Init, while isRealTrigger makes Reset leave the piece
 * alone.
 */
#include "stage/traps/StalactiteTrap.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "stage/traps/TrapObj.h"

namespace hl {

void StalactiteTrap::describe(TypeBuilder<StalactiteTrap>& t) {
    t.field("gravitySpeed", &StalactiteTrap::gravitySpeed)
        .runtimeField("childRb", &StalactiteTrap::childRb)
        .runtimeField("originPos", &StalactiteTrap::originPos)
        .runtimeField("originRotation", &StalactiteTrap::originRotation)
        .runtimeField("child", &StalactiteTrap::child)
        .runtimeField("triggerImmediately", &StalactiteTrap::triggerImmediately)
        .runtimeField("isTrigger", &StalactiteTrap::isTrigger)
        .runtimeField("isRealTrigger", &StalactiteTrap::isRealTrigger)
        .runtimeField("state", &StalactiteTrap::state);
}

void StalactiteTrap::awake() {
    GameObject* piece = gameObject().child(0);
    child.reset(piece);
    if (!piece) return;
    childRb.reset(piece->getComponent<Rigidbody2D>());
    originPos = piece->position();
    originRotation = piece->rotation();
    // Kept along with the pose because TrapObj changes tag and layer when a piece lands harmless.
    originTag_ = piece->tag();
    originLayer_ = piece->layer();
}

void StalactiteTrap::drop() {
    Rigidbody2D* rb = childRb.get();
    if (!rb) return;
    rb->setGravityScale(gravitySpeed);
    rb->setSimulated(true);
    Game::playSound(Game::sounds().Audio_Falling, kFallingVolume);
}

void StalactiteTrap::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    // A piece already falling (or lying) does not drop again.
    Rigidbody2D* rb = childRb.get();
    if (!rb || rb->simulated || isTrigger) return;
    drop();
    // Nothing here lowers this flag again, so from now on Reset returns at its first check.
    if (isRealTriggerNow()) isRealTrigger = true;
}

// Needs awake to have run, since drop uses the body stored there. With `immediate` false it only
// sets the gravity scale for a later drop by contact.
void StalactiteTrap::Init(float gravity, bool immediate) {
    gravitySpeed = gravity;
    triggerImmediately = immediate;
    if (!immediate) return;
    drop();
    isTrigger = true;
    startSequence(removeLater());
}

Task StalactiteTrap::removeLater() {
    co_await WaitSeconds{kDroppedLifeSeconds};
    // Removes the trap's own object, not just the piece, even if the piece has already shattered.
    engine().destroy(&gameObject());
}

void StalactiteTrap::Reset() {
    if (isRealTrigger) return;
    GameObject* piece = child.get();
    if (!piece) return;
    // TrapObj switches a shattered piece off, so it must be switched on again to hang there.
    piece->setActive(true);
    isTrigger = false;
    if (Rigidbody2D* rb = childRb.get()) {
        // Stopped before the piece is moved, and its speeds cleared, so that it hangs still and
        // the next drop starts from rest.
        rb->setSimulated(false);
        rb->setVelocity({0.0f, 0.0f});
        rb->setAngularVelocity(0.0f);
    }
    piece->setPosition(originPos);
    piece->setRotation(originRotation);
    // Hung back up as it hung: a farm tool that had landed harmless is deadly again.
    piece->setTag(originTag_);
    piece->setLayer(originLayer_);
    // Otherwise pieceState would go on calling the rehung piece broken.
    if (auto* obj = piece->getComponent<TrapObj>()) obj->isLanded = false;
}

std::string StalactiteTrap::pieceState() const {
    const GameObject* piece = child.get();
    if (!piece) return "none";
    const auto* obj = piece->getComponent<TrapObj>();
    // Tested before the body, because a farm tool lying on the ground is still simulated and would
    // read as falling.
    if (!piece->activeSelf() || (obj && obj->isLanded)) return "broken";
    const Rigidbody2D* rb = childRb.get();
    return rb && rb->simulated ? "falling" : "hanging";
}

}  // namespace hl
