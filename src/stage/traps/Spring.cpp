/*
 * A trigger contact with the player plays the spring's animation and replaces the motion of the
 * player's body with one upward impulse.
 */
#include "stage/traps/Spring.h"

#include "flow/GameTags.h"
#include "platform/anim/Animator.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"

namespace hl {

void Spring::describe(TypeBuilder<Spring>& t) {
    t.field("jumpSpeed", &Spring::jumpSpeed)
        .runtimeField("animator", &Spring::animator)
        .runtimeField("bounces", &Spring::bounces);
}

void Spring::awake() { animator.reset(gameObject().getComponentInChildren<Animator>(true)); }

void Spring::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player) return;
    if (Animator* a = animator.get()) a->play(kTriggerState);
    auto* collider = dynamic_cast<Collider2D*>(report.otherCollider);
    Rigidbody2D* rb = collider ? collider->attachedRigidbody() : nullptr;
    // Without a body there is no throw and no count, though the animation has already started.
    if (!rb) return;
    ++bounces;
    // Cleared so that each bounce is equal: at mass 1, an impulse of 5 after a fall at 10 would
    // otherwise leave the body still sinking at 5. Sideways speed is lost too.
    rb->setVelocity({0.0f, 0.0f});
    rb->addImpulse({0.0f, jumpSpeed});
}

}  // namespace hl
