#include "platform/motion/TweenSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hl {

TweenSystem* TweenSystem::instance() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<TweenSystem>() : nullptr;
}

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), tweens_(engine.config().seed) { engine_.addSystem(this); }

void TweenSystem::afterSceneChange(Engine& engine) { tweens_.setSeed(engine.config().seed); }

TweenSystem::~TweenSystem() { engine_.removeSystem(this); }

void TweenSystem::afterUpdate(Engine& engine) {
    const GameClock& clock = engine.clock();
    tweens_.step(static_cast<float>(clock.delta()), static_cast<float>(clock.realDelta()));
}

void TweenSystem::onObjectDestroyed(Engine&, GameObject& object) {
    // Game code keys tweens by the object, but a tween keyed by one of its
    // components must not outlive it either.
    tweens_.targetDestroyed(&object);
    for (const auto& c : object.components()) tweens_.targetDestroyed(c.get());
}

}  // namespace hl
