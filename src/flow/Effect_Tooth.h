#pragma once
// The bat boss's bite: jaws snap shut at the bite's aim, then the effect
// waits in its closed pose and goes back to the pool, tint reset to white.
#include "flow/Effect.h"
#include "platform/core/Ref.h"

namespace hl {

class SpriteRenderer;
class Animator;

class Effect_Tooth : public Effect {
public:
    Ref<SpriteRenderer> sr;
    Ref<Animator> an;

    void awake() override;
    void onEnable() override;
    Task LifeTime() override;
};

}  // namespace hl
