/*
 * Walks an object between two x positions, with resting_ as the switch: above zero it counts down,
 * otherwise the object moves. The walk flag and the mirroring are derived from resting_ and
 * direction_, so show has to run after either changes.
 */
#include "debug/ShowcasePatrol.h"

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void ShowcasePatrol::describe(TypeBuilder<ShowcasePatrol>& t) {
    t.field("leftX", &ShowcasePatrol::leftX)
        .field("rightX", &ShowcasePatrol::rightX)
        .field("speed", &ShowcasePatrol::speed)
        .field("restSeconds", &ShowcasePatrol::restSeconds)
        .field("animator", &ShowcasePatrol::animator)
        .field("sprite", &ShowcasePatrol::sprite);
}

void ShowcasePatrol::start() {
    if (!animator) animator = gameObject().getComponentInChildren<Animator>();
    if (!sprite) sprite = gameObject().getComponentInChildren<SpriteRenderer>();
    // Set out toward the farther end, so the first thing seen is a walk.
    float x = gameObject().position().x;
    // From x = 3 between 0 and 10, 7 against 3 picks right; a tie also goes right.
    direction_ = (rightX - x >= x - leftX) ? 1 : -1;
    show();
}

void ShowcasePatrol::update() {
    float dt = static_cast<float>(engine().clock().delta());
    if (dt <= 0.0f) return;
    if (resting_ > 0.0f) {
        resting_ -= dt;
        // Turning only when the rest ends keeps it facing the end it reached while it stands.
        if (resting_ <= 0.0f) direction_ = -direction_;
        show();
        return;
    }
    Vec2 p = gameObject().position();
    float target = direction_ > 0 ? rightX : leftX;
    p.x = moveTowards(p.x, target, speed * dt);
    gameObject().setPosition(p);
    // Only the resting branch turns it round, so a rest of zero becomes a tiny positive one;
    // otherwise it would stay at this end.
    if (p.x == target) resting_ = restSeconds > 0.0f ? restSeconds : 1e-6f;
    show();
}

void ShowcasePatrol::show() {
    if (Animator* a = animator.get()) a->setBool("walk", walking());
    // The frames face right; walking left shows them mirrored.
    if (SpriteRenderer* s = sprite.get()) s->flipX = !facingRight();
}

}  // namespace hl
