#pragma once
// The bat boss's bite: jaws snap shut at the bite's aim, then the effect
// waits in its closed pose and goes back to the pool, tint reset to white.
// The jaws hurt (their trigger collider, tagged deadly, is on) only from the
// moment they close until they open again, so a chicken that has left the
// aim by the snap is not caught, and one standing there is.
#include "flow/Effect.h"
#include "platform/core/Ref.h"

namespace hl {

class SpriteRenderer;
class Animator;
class Collider2D;

class Effect_Tooth : public Effect {
public:
    Ref<SpriteRenderer> sr;
    Ref<Animator> an;
    Ref<Collider2D> bite;  // the closed jaws' deadly area
    float snapTime = 0.14f;  // from the showing to the jaws closing (the "Tooth" clip's closed frame)
    float biteTime = 0.3f;   // how long the closed jaws hurt

    static void describe(TypeBuilder<Effect_Tooth>& t);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    Task LifeTime() override;
};

}  // namespace hl
