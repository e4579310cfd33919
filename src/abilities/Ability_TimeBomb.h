#pragma once
// The pink chicken's power: a time bomb. The first press costs 10 timer
// seconds and raises the bomb over the chicken's head, where the chicken
// holds it standing still. Once it is up (1.5 s), holding the control
// charges the throw, a bar beside the chicken sweeping between weak and
// strong, and letting go throws the bomb the way the chicken last faced.
// Held too long (10 s after it was up) it goes off in the hand. The bomb
// itself (TimeBoom) blinks faster and faster and breaks the time of what it
// lands near.
#include <string>

#include "abilities/Ability.h"

namespace hl {

class Animator;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class TimerMinusEffect;
class TimeBoom;

class Ability_TimeBomb : public Ability {
public:
    // Where the bomb sits while held, in the slot's frame: over the head.
    static constexpr Vec2 kHeldAt{0.0f, 1.1f};
    static constexpr double kRaiseSeconds = 1.5;
    // The throw strength sweeps between these while charging.
    static constexpr float kWeakestThrow = 1.0f;
    static constexpr float kStrongestThrow = 3.0f;
    // The charge bar stands this far to the chicken's left.
    static constexpr float kChargeBarLeft = 1.0f;

    float abilityDefaultTime = 15.0f;
    float currentTime = 15.0f;
    Ref<Animator> abilityEffectAnim;
    bool isAnimationPlaying = false;
    bool hasTimeBoom = false;
    Ref<GameObject> chargingBar;
    Ref<SpriteRenderer> i_chargingBar;  // the bar's fill, scaled up from its foot
    int useTime = 10;
    Ref<GameObject> timeBoom;
    float boomUpForce = 2.0f;
    float boomFForce = 3.0f;
    float throwForce = 5.0f;
    float defaultAddForce = 0.1f;
    float addForce = 0.1f;
    float throwDir = 1.0f;
    Ref<GameObject> player;
    Ref<CircleCollider2D> circleCol;
    Ref<Rigidbody2D> rigid;
    float explosionTime = 10.0f;
    std::string Audio_futureEnter;
    bool isCharging = false;
    Ref<TimerMinusEffect> timerMinusEffect;
    // The bar's fill: 0 at the weakest throw, 1 at the strongest.
    float chargeAmount = 0.0f;

    static void describe(TypeBuilder<Ability_TimeBomb>& t);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Makes the bomb, or starts charging the throw while one is held.
    void OnAbility() override;

    void Using();
    void EndAnimation();
    void ExTime();
    void Charging();
    void ThrowBoom();

    TimeBoom* bomb() const;
    // The bomb has left the chicken's hand and not yet gone off.
    bool isBombInFlight() const;

private:
    void findParts();
    void setPlayerSpeed(float speed);
    void setChargeFill(float fill);
    // The bomb leaves the hand: off the slot, its collider on.
    void releaseBomb();
};

}  // namespace hl
