#include "flow/Effect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"

namespace hl {

void Effect::describe(TypeBuilder<Effect>& t) { t.field("lifeTime", &Effect::lifeTime); }

void Effect::awake() { lifeWait = WaitSeconds{lifeTime}; }

void Effect::onEnable() {
    // A pooled effect is shown many times but wakes only once: its bursts start afresh each showing.
    for (ParticleSystem* ps : gameObject().getComponentsInChildren<ParticleSystem>())
        if (ps->playOnAwake) {
            ps->stop(true);
            ps->play();
        }
    startSequence(LifeTime());
}

Task Effect::LifeTime() {
    co_await lifeWait;
    gameObject().setActive(false);
}

}  // namespace hl
