/*
 * Runs one bite as a timed sequence that spans lifeTime. The trigger collider is off at first, on
 * after the snap delay and off again after the hold, and then the object deactivates itself. Each
 * enable starts the sequence again, and a disable in mid-bite also switches the collider off.
 */
#include "flow/Effect_Tooth.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/body/Collider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void Effect_Tooth::describe(TypeBuilder<Effect_Tooth>& t) {
    t.field("snapTime", &Effect_Tooth::snapTime).field("biteTime", &Effect_Tooth::biteTime);
}

void Effect_Tooth::awake() {
    Effect::awake();
    sr = gameObject().getComponent<SpriteRenderer>();
    an = gameObject().getComponent<Animator>();
    bite = gameObject().getComponent<Collider2D>();
    if (Collider2D* c = bite.get()) c->setEnabled(false);
}

void Effect_Tooth::onEnable() {
    if (Collider2D* c = bite.get()) c->setEnabled(false);
    startSequence(LifeTime());
    if (Animator* a = an.get()) a->play("Tooth");
}

void Effect_Tooth::onDisable() {
    if (Collider2D* c = bite.get()) c->setEnabled(false);
}

Task Effect_Tooth::LifeTime() {
    // The clamps make the three waits add up to lifeTime: with lifeTime 0.4, snap 0.14 and
    // biteTime 0.3, the hold is cut to 0.26 and the last wait is 0.
    const float snap = std::clamp(snapTime, 0.0f, lifeTime);
    const float hold = std::clamp(biteTime, 0.0f, lifeTime - snap);
    co_await WaitSeconds{snap};
    if (Collider2D* c = bite.get()) c->setEnabled(true);
    co_await WaitSeconds{hold};
    if (Collider2D* c = bite.get()) c->setEnabled(false);
    co_await WaitSeconds{lifeTime - snap - hold};
    if (Animator* a = an.get()) a->play("Tooth_Wait");
    gameObject().setActive(false);
    if (SpriteRenderer* s = sr.get()) s->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace hl
