#include "flow/Effect_Tooth.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void Effect_Tooth::awake() {
    Effect::awake();
    sr = gameObject().getComponent<SpriteRenderer>();
    an = gameObject().getComponent<Animator>();
}

void Effect_Tooth::onEnable() {
    startSequence(LifeTime());
    if (Animator* a = an.get()) a->play("Tooth");
}

Task Effect_Tooth::LifeTime() {
    co_await lifeWait;
    if (Animator* a = an.get()) a->play("Tooth_Wait");
    gameObject().setActive(false);
    if (SpriteRenderer* s = sr.get()) s->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace hl
