/*
 * Runs a bomb through three stages: raised over the head, charged in the hand, then thrown or gone
 * off. OnAbility starts the first two, update watches the held control and calls ThrowBoom on
 * release, and delayed calls to EndAnimation and ExTime time the raise and the fuse. hasTimeBoom
 * is true while the bomb is in the hand; ThrowBoom and ExTime both test and clear it, so one bomb
 * gets one ending. The chicken's speed is 0 from the press to that ending.
 */
#include "abilities/Ability_TimeBomb.h"

#include "abilities/TimeBoom.h"
#include "abilities/TimedAbility.h"
#include "abilities/TimerMinusEffect.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace hl {

// The operation names must stay equal to the strings given to invoke and cancelInvoke, or the
// raise and the fuse would no longer find their methods.
void Ability_TimeBomb::describe(TypeBuilder<Ability_TimeBomb>& t) {
    t.field("abilityDefaultTime", &Ability_TimeBomb::abilityDefaultTime)
        .runtimeField("currentTime", &Ability_TimeBomb::currentTime)
        .field("abilityEffectAnim", &Ability_TimeBomb::abilityEffectAnim)
        .runtimeField("isAnimationPlaying", &Ability_TimeBomb::isAnimationPlaying)
        .runtimeField("hasTimeBoom", &Ability_TimeBomb::hasTimeBoom)
        .field("chargingBar", &Ability_TimeBomb::chargingBar)
        .field("i_chargingBar", &Ability_TimeBomb::i_chargingBar)
        .field("useTime", &Ability_TimeBomb::useTime)
        .field("timeBoom", &Ability_TimeBomb::timeBoom)
        .field("boomUpForce", &Ability_TimeBomb::boomUpForce)
        .field("boomFForce", &Ability_TimeBomb::boomFForce)
        .runtimeField("throwForce", &Ability_TimeBomb::throwForce)
        .field("defaultAddForce", &Ability_TimeBomb::defaultAddForce)
        .runtimeField("addForce", &Ability_TimeBomb::addForce)
        .runtimeField("throwDir", &Ability_TimeBomb::throwDir)
        .field("player", &Ability_TimeBomb::player)
        .field("circleCol", &Ability_TimeBomb::circleCol)
        .field("rigid", &Ability_TimeBomb::rigid)
        .field("explosionTime", &Ability_TimeBomb::explosionTime)
        .field("Audio_futureEnter", &Ability_TimeBomb::Audio_futureEnter)
        .runtimeField("isCharging", &Ability_TimeBomb::isCharging)
        .field("timerMinusEffect", &Ability_TimeBomb::timerMinusEffect)
        .runtimeField("chargeAmount", &Ability_TimeBomb::chargeAmount);
    // Called later by name through the delayed-call service.
    t.operation("EndAnimation", &Ability_TimeBomb::EndAnimation)
        .operation("ExTime", &Ability_TimeBomb::ExTime)
        .operation("ThrowBoom", &Ability_TimeBomb::ThrowBoom);
}

// Fills only what is still empty, so references set in the stage are kept. It runs again on each
// new bomb, which gives a player or part not found at start another try.
void Ability_TimeBomb::findParts() {
    if (!player)
        if (auto* p = gameObject().getComponentInParent<PlayerController>()) player = &p->gameObject();
    if (!player)
        if (GameObject* p = Game::playerObject()) player = p;
    if (GameObject* b = timeBoom.get()) {
        if (!circleCol) circleCol = b->getComponent<CircleCollider2D>();
        if (!rigid) rigid = b->getComponent<Rigidbody2D>();
    }
}

void Ability_TimeBomb::start() {
    AbilityStart();
    findParts();
}

void Ability_TimeBomb::onEnable() { AbilityEnable(); }

// The slot switched off with the bomb still in the hand (the chicken swapped
// at a stage chicken): the bomb is put away and the chicken can move again,
// since the delayed steps that would have freed it stop with the slot.
void Ability_TimeBomb::onDisable() {
    // With nothing in the hand there is nothing to undo; a bomb already thrown is left to itself.
    if (!hasTimeBoom && !isAnimationPlaying) return;
    hasTimeBoom = false;
    isAnimationPlaying = false;
    isCharging = false;
    if (chargingBar) chargingBar->setActive(false);
    // Only a bomb still hanging on the slot is hidden, since releaseBomb takes a thrown one off
    // it.
    if (GameObject* b = timeBoom.get(); b && b->parent() == &gameObject()) b->setActive(false);
    setPlayerSpeed(1.0f);
}

TimeBoom* Ability_TimeBomb::bomb() const { return timeBoom ? timeBoom->getComponent<TimeBoom>() : nullptr; }

// Being active and off the slot is what marks a thrown bomb. An object without a TimeBoom cannot
// report an explosion, so it counts as in flight for as long as it is active.
bool Ability_TimeBomb::isBombInFlight() const {
    GameObject* b = timeBoom.get();
    if (!b || !b->activeSelf() || b->parent() == &gameObject()) return false;
    TimeBoom* boom = bomb();
    return !boom || !boom->isAlreadyExplosion;
}

void Ability_TimeBomb::setPlayerSpeed(float speed) {
    if (auto* p = componentOf<PlayerController>(player.get())) p->speed = speed;
}

void Ability_TimeBomb::setChargeFill(float fill) {
    chargeAmount = fill;
    if (SpriteRenderer* bar = i_chargingBar.get()) {
        GameObject& o = bar->gameObject();
        // Only the height follows the fill; the width keeps its present scale.
        o.setLocalScale({o.localScale().x, fill});
    }
}

void Ability_TimeBomb::update() {
    AbilityUpdate();
    PlayerInput* in = Game::input();
    // Zero is skipped so that the last direction pressed is remembered and a throw made standing
    // still has a side to go to.
    if (in && in->KeyHorizontalRaw != 0.0f) throwDir = in->KeyHorizontalRaw;
    if (!hasTimeBoom || !isCharging || !in) return;
    // isCharging is set by a second press, so letting go of the press that made the bomb does not
    // throw it.
    if (!in->KeyAbilityHold) {
        if (chargingBar) chargingBar->setActive(false);
        isCharging = false;
        ThrowBoom();
        return;
    }
    if (GameObject* bar = chargingBar.get()) {
        if (player) bar->setPosition(player->position() - Vec2{kChargeBarLeft, 0.0f});
        bar->setActive(true);
    }
    Charging();
}

void Ability_TimeBomb::OnAbility() {
    // The order of the tests matters: presses during the raise are dropped, a bomb in the hand is
    // charged whatever the cooldown says, and only a new bomb has to wait for the cooldown.
    if (isAnimationPlaying) return;
    if (hasTimeBoom) {
        // Each charge begins at the weakest throw with the sweep going up, whatever strength and
        // direction the last one ended with.
        throwForce = kWeakestThrow;
        addForce = defaultAddForce;
        isCharging = true;
        setChargeFill(0.0f);
        return;
    }
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    findParts();
    GameManager* gm = GameManager::Instance;
    if (TimerMinusEffect* minus = timerMinusEffect.get()) startSequence(minus->OnEffect(useTime, true));
    if (gm) {
        gm->timer -= useTime;
        gm->SetAudio(audioSource.get(), Audio_futureEnter, 1.0f, false);
    }
    // The bomb goes back on the slot before Using switches it on, so it appears in the hand and
    // not where the last one ended. The offset is set after the parent because it is relative to
    // the slot.
    if (GameObject* b = timeBoom.get()) {
        b->setParent(&gameObject(), false);
        b->setLocalPosition(kHeldAt);
        b->setLocalRotation(0.0f);
    }
    setPlayerSpeed(0.0f);
    Using();
    if (Animator* effect = abilityEffectAnim.get()) effect->setTrigger(TimedAbility::kEnterTrigger);
}

// hasTimeBoom is already true during the raise, but isAnimationPlaying keeps OnAbility from
// charging until EndAnimation clears it.
void Ability_TimeBomb::Using() {
    isAnimationPlaying = true;
    invoke("EndAnimation", kRaiseSeconds);
    hasTimeBoom = true;
    if (GameObject* b = timeBoom.get()) b->setActive(true);
}

void Ability_TimeBomb::EndAnimation() {
    isAnimationPlaying = false;
    // The fuse starts when the raise is over, so with an explosionTime of 10 the bomb goes off
    // 11.5 seconds after the press.
    invoke("ExTime", explosionTime);
}

void Ability_TimeBomb::releaseBomb() {
    if (GameObject* b = timeBoom.get()) b->setParent(nullptr, true);
    if (CircleCollider2D* c = circleCol.get()) c->setEnabled(true);
}

void Ability_TimeBomb::ExTime() {
    if (!hasTimeBoom) return;
    // Marked as exploded before it leaves the slot, so isBombInFlight does not report it as
    // thrown.
    if (TimeBoom* b = bomb()) b->isAlreadyExplosion = true;
    releaseBomb();
    hasTimeBoom = false;
    isCharging = false;
    if (chargingBar) chargingBar->setActive(false);
    setPlayerSpeed(1.0f);
    // The cooldown counts from the moment the bomb leaves the hand, here as in ThrowBoom, and not
    // from the press.
    StartCooldown();
}

void Ability_TimeBomb::Charging() {
    float dt = static_cast<float>(engine().clock().delta());
    float next = throwForce + addForce * dt;
    // The step is tried first and the direction turned if it would leave the range. At 2.99 with
    // addForce 0.5 and a step of 0.1 s, the next value would be 3.04, so addForce becomes -0.5 and
    // the strength goes to 2.94.
    if (next > kStrongestThrow || next < kWeakestThrow) addForce = -addForce;
    throwForce += addForce * dt;
    // Maps the strength range onto 0 to 1: a strength of 2 between 1 and 3 fills half the bar.
    setChargeFill((throwForce - kWeakestThrow) / (kStrongestThrow - kWeakestThrow));
}

void Ability_TimeBomb::ThrowBoom() {
    if (!hasTimeBoom) return;
    releaseBomb();
    if (Rigidbody2D* body = rigid.get()) {
        // The body is simulated and its old speed cleared before the impulses, so the throw
        // depends on the charge alone. With forces 2 and 3, a strength of 2 to the left gives 4
        // upward and 6 to the left.
        body->setSimulated(true);
        body->setVelocity({0.0f, 0.0f});
        body->addImpulse({0.0f, boomUpForce * throwForce});
        body->addImpulse({throwDir * boomFForce * throwForce, 0.0f});
    }
    hasTimeBoom = false;
    setPlayerSpeed(1.0f);
    StartCooldown();
    // The in-hand explosion was meant for this bomb: once thrown, the next
    // bomb gets its own full 10 s instead of going off early in the hand.
    cancelInvoke("ExTime");
}

}  // namespace hl
