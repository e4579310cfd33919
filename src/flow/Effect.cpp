#include "flow/Effect.h"

#include "platform/core/GameObject.h"

namespace hl {

void Effect::describe(TypeBuilder<Effect>& t) { t.field("lifeTime", &Effect::lifeTime); }

void Effect::awake() { lifeWait = WaitSeconds{lifeTime}; }

void Effect::onEnable() { startSequence(LifeTime()); }

Task Effect::LifeTime() {
    co_await lifeWait;
    gameObject().setActive(false);
}

}  // namespace hl
