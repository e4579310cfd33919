/*
 * Drives the chicken: walking, jumping, sliding, its ability slots, and how a stage ends in death
 * or clear. update handles the jump, ground probe, animator and ability key, while fixedUpdate
 * does the walking; both go through PlayerMove, which stuns and death shut off. One entry of
 * abilitys is switched on as playerAbility, and its SlotPower answers the key and can absorb a hit
 * or turn a death into a rehearsal. Each death sets playerState to DEAD before anything else, so
 * later hits are ignored. GameClear freezes game time and leaves the rest to sequences on real
 * time.
 */
#include "player/PlayerController.h"

#include <cmath>

#include "flow/ADs.h"
#include "flow/ChapterFlow.h"
#include "flow/GameTags.h"
#include "flow/GameManager.h"
#include "flow/ObjectManager.h"
#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "flow/StageInfo.h"
#include "platform/anim/Animator.h"
#include "platform/body/Collider2D.h"
#include "platform/body/Physics2D.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/ScreenGlitch.h"
#include "platform/view/SpriteRenderer.h"
#include "abilities/TimerMinusEffect.h"
#include "player/HeadBumpable.h"
#include "player/SlotPower.h"
#include "player/PlayerInput.h"
#include "player/PlayerSprites.h"

namespace hl {

namespace {

GameManager* manager() { return GameManager::Instance; }

// setUpdate(true) keeps the tween running on unscaled time. The clear banner depends on it,
// because GameClear has already set the time scale to zero when it calls this.
void tweenAnchoredTo(RectTransform* rect, Vec2 target, float duration, float delay) {
    tweens::fieldTo(rect, &RectTransform::anchoredPosition, target, duration)
        .setEase(Ease::OutBounce)
        .setUpdate(true)
        .setDelay(delay);
}

}  // namespace

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
    t.field("moveSpeed", &PlayerController::moveSpeed)
        .field("jumpSpeed", &PlayerController::jumpSpeed)
        .field("speed", &PlayerController::speed)
        .field("reverseKey", &PlayerController::reverseKey)
        .field("abilitys", &PlayerController::abilitys)
        .field("bgAudioSource", &PlayerController::bgAudioSource)
        .field("Audio_playerJump", &PlayerController::Audio_playerJump)
        .field("Audio_playerDead", &PlayerController::Audio_playerDead)
        .field("Audio_playerWing", &PlayerController::Audio_playerWing)
        .field("Audio_playerHeartEat", &PlayerController::Audio_playerHeartEat)
        .field("Audio_playerTimeEat", &PlayerController::Audio_playerTimeEat)
        .field("deathScreen", &PlayerController::deathScreen)
        .field("featherEffect", &PlayerController::featherEffect)
        .field("featherTextures", &PlayerController::featherTextures)
        .field("CircleCoolTime", &PlayerController::CircleCoolTime)
        .field("CircleValue", &PlayerController::CircleValue)
        .field("isTeleportAble", &PlayerController::isTeleportAble)
        .field("effect_1up", &PlayerController::effect_1up)
        .field("timerMinusEffect", &PlayerController::timerMinusEffect)
        .field("ads", &PlayerController::ads)
        // Read back by the driver and tools; written by code, not by scenes.
        .runtimeField("isGround", &PlayerController::isGround)
        .runtimeField("isStun", &PlayerController::isStun)
        .runtimeField("isSlide", &PlayerController::isSlide)
        .runtimeField("abilityNumber", &PlayerController::abilityNumber)
        .runtimeField("playerState", &PlayerController::playerState);
    // PlayerAbilitySet is overloaded, so the casts below pick which version is meant, and each
    // needs its own operation name.
    t.operation("MoveSlide", &PlayerController::MoveSlide)
        .operation("MoveSlideStop", &PlayerController::MoveSlideStop)
        .operation("AnimParametersSet", &PlayerController::AnimParametersSet)
        .operation("PlayerAbilitySet", static_cast<void (PlayerController::*)()>(&PlayerController::PlayerAbilitySet))
        .operation("PlayerAbilitySetNumber",
                   static_cast<void (PlayerController::*)(int)>(&PlayerController::PlayerAbilitySet))
        .operation("PlayerBarrierSet", &PlayerController::PlayerBarrierSet)
        .operation("AbilityKey", &PlayerController::AbilityKey)
        .operation("PlayerActCoolTimeStop", &PlayerController::PlayerActCoolTimeStop)
        .operation("SetStun", &PlayerController::SetStun)
        .operation("GameOver", &PlayerController::GameOver)
        .operation("FallGameOver", &PlayerController::FallGameOver)
        .operation("TimeOver", &PlayerController::TimeOver)
        .operation("GameClear", &PlayerController::GameClear)
        .operation("EffectShow_1up", &PlayerController::EffectShow_1up)
        .operation("EffectShow_TimerUp", &PlayerController::EffectShow_TimerUp);
}

// Exactly 1 leaves jumpSpeed as it is; any other speed is scaled by the constant, so a speed of 0
// gives no jump force at all.
float PlayerController::jumpFactor(float s) { return s == 1.0f ? 1.0f : kJumpFactorPerSpeed * s; }

// Rounds to a thousandth of a unit: 0.1234 becomes 0.123, and the tie 0.0625 becomes 0.062. A step
// smaller than 0.0005 becomes no movement.
float PlayerController::roundStep(float step) {
    // nearbyint in the default rounding mode sends halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(step) * 1000.0) / 1000.0);
}

// ---------------------------------------------------------------- set-up

void PlayerController::awake() {
    SecureStore& store = Preferences::secure();
    abilityNumber = store.getInt(SaveKeys::saveCurrentChickenIndex, -1);
    // A store with no map id reads as 0 too, so it also plays chicken 0, whatever index was saved.
    if (store.getInt(SaveKeys::saveMapid, 0) == 0) abilityNumber = 0;  // the tutorial is the white chicken's
    if (abilityNumber < 0 || abilityNumber >= SaveKeys::chickenCount) {
        // Only the debug panel can store a chicken outside the party off map 0;
        // the white chicken plays instead of a chicken without a slot.
        Log::warning("inGame.saveCurrentChickenIndex: chicken {} has no ability slot; the white chicken plays",
                     abilityNumber);
        abilityNumber = 0;
    }
    if (SceneController::isSavePointChecked) gameObject().setPosition(SceneController::savePointPos);
    rb = gameObject().getComponent<Rigidbody2D>();
    audioSource = gameObject().getComponent<AudioSource>();
    playerState = PlayerState::NORMAL;
    // Taken after the save point may have moved the chicken; otherwise the first physics step
    // would count that jump as distance walked in currentMoveS.
    lastPos = gameObject().position();
}

// The sprite object is looked up first, since the animator, the renderer and the final
// PlayerAbilitySet call, which picks the sprite sheet, all depend on it. An object found here is
// also handed to a manager that had none.
void PlayerController::start() {
    if (GameManager* gm = manager(); gm && gm->playerAnimObj) playerAnimObj = gm->playerAnimObj;
    if (!playerAnimObj) {
        // A scene without a manager still animates the chicken it carries.
        for (const auto& c : gameObject().children())
            if (c->getComponent<Animator>()) playerAnimObj = c.get();
    }
    if (GameManager* gm = manager(); gm && !gm->playerAnimObj) gm->playerAnimObj = playerAnimObj;
    if (GameObject* anim = playerAnimObj.get()) {
        an = anim->getComponent<Animator>();
        sr = anim->getComponent<SpriteRenderer>();
    }
    PlayerAbilitySet();
}

// ---------------------------------------------------------------- per frame

void PlayerController::update() {
    // The jump is tried before the ground probe, so it goes by the isGround of the previous frame,
    // while the animator parameters below see the fresh value.
    PlayerMove(Movetype::JUMP);
    isGround = Physics2D::overlapCircle(gameObject().position() + kGroundProbeOffset, kGroundProbeRadius,
                                        Physics2D::mask({layer::Ground})) != nullptr;
    AnimParametersSet();
    AbilityKey();
    // Bumps count only while the chicken is rising. The cast yields null both for no block and for
    // one that is not a HeadBumpable.
    if (rb && rb->velocity().y > 0.0f)
        if (auto* block = dynamic_cast<HeadBumpable*>(collisionBlock.get())) block->JumpDetect();
}

void PlayerController::fixedUpdate() {
    PlayerMove(Movetype::MOVE);
    Vec2 p = gameObject().position();
    // Measures the whole x distance between two physics steps, so a slide or any other shift in
    // that time counts as well as walking.
    currentMoveS = std::fabs(p.x - lastPos.x);
    lastPos = p;
}

// Writes the position directly and leaves y and the body's velocity alone, so walking does not
// disturb a jump or a fall.
void PlayerController::moveAlongX(float step) {
    Vec2 p = gameObject().position();
    gameObject().setPosition({p.x + roundStep(step), p.y});
}

// One entry for both kinds of movement, so the stun and death checks cover walking and jumping
// alike. MOVE returns early; what follows it is the jump.
void PlayerController::PlayerMove(Movetype type) {
    if (isStun || isAnimationStun) return;
    // A dead chicken neither walks nor jumps: it lies where it fell until the stage reloads.
    if (playerState == PlayerState::DEAD) return;
    PlayerInput* input = PlayerInput::Instance;
    if (type == Movetype::MOVE) {
        float raw = input ? input->KeyHorizontalRaw : 0.0f;
        // Speed counts twice: with a fixed step of 0.02, moveSpeed 5 and full input, speed 1 gives
        // a step of 0.1 and speed 2 gives 0.4.
        float step = static_cast<float>(engine().clock().fixedStep()) * (raw * moveSpeed * speed * speed);
        moveAlongX(step);
        // Zero input leaves flipX alone, so a chicken that stops keeps facing the way it last
        // went.
        if (raw != 0.0f && sr) sr->flipX = raw < 0.0f;
        if (an) an->setBool("walk", step != 0.0f);
        return;
    }
    // The time scale check is needed because a key press could otherwise start a jump while the
    // game is frozen.
    if (!input || !input->KeyJump || !isGround || engine().clock().timeScale() == 0.0f) return;
    if (GameManager* gm = manager()) gm->SetAudio(audioSource.get(), Audio_playerJump, kJumpVolume, false);
    if (rb) {
        // Old velocity is dropped first, so the same force gives the same jump whatever the body
        // was doing, for instance still sinking a little.
        rb->setVelocity({0.0f, 0.0f});
        rb->addForce({0.0f, jumpSpeed * jumpFactor(speed)});
    }
    if (an) an->setTrigger("jumpT");
    // Stays set until the InGround animation event; meanwhile AnimParametersSet uses it to start
    // the wing sound at a different threshold.
    isPressJump = true;
}

// A single sequence carries the slide. Calling this again, even just after MoveSlideStop and
// before the loop has noticed, sets isSlide back to true and lets the same sequence go on with the
// new input.
void PlayerController::MoveSlide() {
    isSlide = true;
    slideInput_ = PlayerInput::Instance ? PlayerInput::Instance->KeyHorizontalRaw : 0.0f;
    if (slideRunning_) return;  // the running slide picks up the new input
    slideRunning_ = true;
    startSequence(slideSequence());
}

// Runs once per physics step until isSlide drops. PlayerMove does not look at isSlide, so while a
// key is held this step is added to the walking step.
Task PlayerController::slideSequence() {
    while (isSlide) {
        float raw = PlayerInput::Instance ? PlayerInput::Instance->KeyHorizontalRaw : 0.0f;
        bool opposite = (raw > 0.0f && slideInput_ < 0.0f) || (raw < 0.0f && slideInput_ > 0.0f);
        // Input is held, not followed: after 1, letting go to 0 keeps the chicken sliding at 1.
        // Only an equal or stronger value, or one in the opposite direction such as -0.5, replaces
        // it.
        if (std::fabs(raw) >= std::fabs(slideInput_) || opposite) slideInput_ = raw;
        moveAlongX(slideInput_ * moveSpeed * speed * speed * static_cast<float>(engine().clock().fixedStep()));
        co_await WaitFixedStep{};
    }
    slideRunning_ = false;
}

void PlayerController::MoveSlideStop() { isSlide = false; }

void PlayerController::AnimParametersSet() {
    if (!an) return;
    an->setBool("jump", !isGround);
    float vy = rb ? rb->velocity().y : 0.0f;
    // Dividing by speed lets the thresholds below work at different speeds: -6 at speed 2 counts
    // as -3. Speed 0 is caught to avoid a division by zero.
    float ySpeed = speed == 0.0f ? 0.0f : vy / speed;
    an->setFloat("ySpeed", ySpeed);
    GameManager* gm = manager();
    AudioSource* source = audioSource.get();
    // The wings sound only in the air and alive. After a jump kWingRisingBelow is enough to start
    // them; without one, as when walking off an edge, it takes kWingSinkingBelow.
    if (((isPressJump && ySpeed < kWingRisingBelow) || ySpeed < kWingSinkingBelow) && !isGround &&
        playerState != PlayerState::DEAD) {
        // The else branch stops the source only if it is playing the wing clip, so a jump or death
        // sound on the same source is not cut off.
        if (gm) gm->SetAudio(source, Audio_playerWing, kWingVolume, true);
    } else if (source && !Audio_playerWing.empty() && source->clip == Audio_playerWing) {
        if (gm) gm->SetAudio(source, "", 1.0f, false);
    }
    // These flags are only raised here and compare the raw vy, not ySpeed. The InGround and
    // PlayerStunEventStart animation events lower them.
    if (vy < kFallingBelow) an->setBool("falling", true);
    if (vy < kHardLandingBelow) an->setBool("land", true);
    an->setBool("isDead", playerState == PlayerState::DEAD);
}

// ---------------------------------------------------------------- ability slots

bool PlayerController::isSlotActive(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(abilitys.size())) return false;
    GameObject* o = abilitys[static_cast<std::size_t>(slot)].get();
    return o && o->activeInHierarchy();
}

// Finds the power even if its slot is switched off, and returns null for an index outside the
// list. Callers that need a live slot check isSlotActive as well.
SlotPower* PlayerController::slotPower(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(abilitys.size())) return nullptr;
    return componentOf<SlotPower>(abilitys[static_cast<std::size_t>(slot)].get());
}

SlotPower* PlayerController::livePower() const { return componentOf<SlotPower>(playerAbility.get()); }

bool PlayerController::isSlotAbilityRunning(int slot) const {
    const SlotPower* power = isSlotActive(slot) ? slotPower(slot) : nullptr;
    return power && power->isRunning();
}

bool PlayerController::isFutureVision() const { return isSlotAbilityRunning(kFutureSlot); }

// Makes the slots match abilityNumber: one on, the others off. A number with no slot object behind
// it leaves playerAbility empty, and AbilityKey then does nothing.
void PlayerController::PlayerAbilitySet() {
    if (GameObject* anim = playerAnimObj.get())
        if (auto* sprites = anim->getComponent<PlayerSprites>()) sprites->targetSheet = abilityNumber;
    playerAbility.reset();
    for (std::size_t i = 0; i < abilitys.size(); ++i) {
        GameObject* o = abilitys[i].get();
        if (!o) continue;
        bool live = static_cast<int>(i) == abilityNumber;
        o->setActive(live);
        if (live) playerAbility = o;
    }
}

// Switches the barrier slot on without touching abilityNumber or the sprite sheet, so a later
// PlayerAbilitySet() brings back the chicken's own power.
void PlayerController::PlayerBarrierSet() {
    playerAbility.reset();
    for (std::size_t i = 0; i < abilitys.size(); ++i) {
        GameObject* o = abilitys[i].get();
        if (!o) continue;
        bool live = static_cast<int>(i) == kBarrierSlot;
        o->setActive(live);
        if (live) playerAbility = o;
    }
}

void PlayerController::PlayerAbilitySet(int number) {
    abilityNumber = number;
    // Every slot off first, then the new one on: a power that puts its icon
    // back when it is switched off must not have the last word on the button.
    for (const Ref<GameObject>& slot : abilitys)
        if (GameObject* o = slot.get()) o->setActive(false);
    PlayerAbilitySet();
}

// The key is ignored when the chicken is dead or the slot is inactive anywhere up its hierarchy.
// Stun is not checked here, so a power can still be used during one.
void PlayerController::AbilityKey() {
    if (playerState == PlayerState::DEAD) return;
    if (!PlayerInput::Instance || !PlayerInput::Instance->KeyAbility) return;
    GameObject* slot = playerAbility.get();
    if (!slot || !slot->activeInHierarchy()) return;
    if (SlotPower* power = livePower()) power->OnAbility();
}

// ---------------------------------------------------------------- cool time, stun, effects

void PlayerController::PlayerActCoolTimeSet(float timeSec, std::function<void()> action) {
    ActCooltime(timeSec, std::move(action));
}

void PlayerController::ActCooltime(float timeSec, std::function<void()> action) {
    // One dial at a time: a second run beside the first would count the time
    // twice and fire both actions.
    stopSequence(coolTimeHandle_);
    coolTimeHandle_ = startSequence(coolTimeSequence(timeSec, std::move(action)));
}

Task PlayerController::coolTimeSequence(float timeSec, std::function<void()> action) {
    // Also wipes the -200 that PlayerActCoolTimeStop leaves behind when no run was there to
    // consume it.
    coolTime = 0.0f;
    if (CircleCoolTime) CircleCoolTime->setActive(true);
    while (true) {
        // Checked before time is added, so a timeSec of 0 finishes at once and never reaches the
        // division below.
        if (coolTime >= timeSec) {
            if (CircleCoolTime) CircleCoolTime->setActive(false);
            if (CircleValue) CircleValue->setFillAmount(1.0f);
            coolTime = 0.0f;
            // The dial is hidden and coolTime is back at 0 before the action runs, so the action
            // sees the cool time as finished.
            if (action) action();
            co_return;
        }
        if (coolTime < -100.0f) {  // cancelled
            coolTime = 0.0f;
            co_return;
        }
        coolTime += static_cast<float>(engine().clock().delta());
        // The dial empties as time passes: 1 s into a 4 s cool time the fill is 0.75.
        if (CircleValue) CircleValue->setFillAmount(1.0f - coolTime / timeSec);
        co_await NextFrame{};
    }
}

// Cancels through the shared counter: the running sequence finds a value below -100 when it next
// wakes and ends without calling its action. The dial is put away here, because the cancelled
// branch does not touch it.
void PlayerController::PlayerActCoolTimeStop() {
    coolTime = -200.0f;
    if (CircleCoolTime) CircleCoolTime->setActive(false);
    if (CircleValue) CircleValue->setFillAmount(1.0f);
}

void PlayerController::SetStun(float time) { startSequence(stunSequence(time)); }

Task PlayerController::stunSequence(float time) {
    isStun = true;
    // PlayerMove returns early during a stun and would not reset this, so the walk animation would
    // go on in place.
    if (an) an->setBool("walk", false);
    co_await WaitSeconds{time};
    isStun = false;
}

void PlayerController::EffectShow_1up() {
    GameObject* sign = effect_1up.get();
    if (!sign) return;
    // A second pickup during the rise starts over; without this two tweens would move the sign at
    // once.
    tweens::killAll(sign);
    sign->setLocalPosition({0.0f, 0.0f});
    sign->setActive(true);
    auto* rect = sign->getComponent<RectTransform>();
    if (!rect) return;
    rect->anchoredPosition = {0.0f, 0.0f};
    Ref<GameObject> safeSign(sign);
    tweens::fieldTo(rect, &RectTransform::anchoredPosition, Vec2{0.0f, kOneUpRise}, kOneUpSeconds)
        .onComplete([safeSign] {
            if (safeSign) safeSign->setActive(false);
        });
}

void PlayerController::EffectShow_TimerUp(int timer) {
    // A gain; a cost goes through the powers with their own call.
    if (auto* display = componentOf<TimerMinusEffect>(timerMinusEffect.get())) display->ShowGain(timer);
}

// ---------------------------------------------------------------- deaths

void PlayerController::onTriggerEnter(const ContactReport& report) {
    // Nothing kills before the game has started. Falls are recognised only here, as triggers;
    // solid contacts are checked only for the deadly tags.
    GameManager* gm = manager();
    if (!gm || !gm->isGameStart) return;
    const std::string& tag = report.otherTag();
    if (tag == tag::Deadable || tag == tag::Boss) GameOver();
    else if (tag == tag::Fallingable) FallGameOver();
}

void PlayerController::onContactEnter(const ContactReport& report) {
    GameManager* gm = manager();
    if (!gm || !gm->isGameStart) return;
    const std::string& tag = report.otherTag();
    if (tag == tag::Deadable || tag == tag::Boss) GameOver();
}

// The first death wins: touching two hazards in one step runs the death once, and a stage already
// cleared can no longer be lost.
bool PlayerController::deathIgnored() const {
    GameManager* gm = manager();
    return (gm && gm->isCleared) || playerState == PlayerState::DEAD;
}

void PlayerController::playDeathSound() {
    if (GameManager* gm = manager()) gm->SetAudioImmediate(audioSource.get(), Audio_playerDead, kDeathVolume, false);
}

namespace {

// Switching the body's colliders off and on makes the touch report again
// once the barrier or the invincibility is over.
void blinkColliders(GameObject& player) {
    for (Collider2D* c : player.getComponentsInChildren<Collider2D>()) {
        // Colliders that belong to another body below the player are left alone, and disabled ones
        // are skipped because the toggle would turn them on.
        if (c->gameObject().getComponentInParent<Rigidbody2D>() != player.getComponent<Rigidbody2D>()) continue;
        if (!c->enabled()) continue;
        c->setEnabled(false);
        c->setEnabled(true);
    }
}

}  // namespace

// The only death that asks the barrier first; falling and running out of time go straight through
// it. An absorbed hit returns before playerState changes, so the chicken plays on.
void PlayerController::GameOver() {
    if (deathIgnored()) return;
    if (isSlotActive(kBarrierSlot))
        if (SlotPower* barrier = slotPower(kBarrierSlot); barrier && barrier->absorbDeadlyHit()) {
            blinkColliders(gameObject());
            return;
        }
    playerState = PlayerState::DEAD;
    playDeathSound();
    if (an) an->setTrigger("dead");
    DeathScreen(false);
}

void PlayerController::FallGameOver() {
    if (deathIgnored()) return;
    playerState = PlayerState::DEAD;
    playDeathSound();
    // Takes the body out of the physics simulation, so the chicken does not go on falling during
    // its death animation.
    if (rb) rb->setSimulated(false);
    if (an) an->setTrigger("falldead");
    DeathScreen(false);
}

void PlayerController::TimeOver() {
    if (deathIgnored()) return;
    playerState = PlayerState::DEAD;
    playDeathSound();
    if (an) an->setTrigger("dead");
    DeathScreen(true);
}

void PlayerController::DeathScreen(bool timeOver) {
    GameManager* gm = manager();
    // Comes before the future vision check, so the time-over banner drops even when the death is
    // only a rehearsal.
    if (timeOver && gm && gm->timeOverUI) {
        gm->timeOverUI->gameObject().setActive(true);
        tweenAnchoredTo(gm->timeOverUI.get(), kBannerDrop, kBannerDropSeconds, 0.0f);
    }
    // A death inside the future vision is a rehearsal: the end of the death
    // animation rewinds it instead.
    if (isFutureVision()) return;

    if (Image* screen = deathScreen.get()) {
        screen->gameObject().setActive(true);
        // Starts from transparent black each time, then fades to full black over one second.
        screen->setColor({0.0f, 0.0f, 0.0f, 0.0f});
        tweens::propertyTo(screen, &Image::alpha, &Image::setAlpha, 1.0f, 1.0f);
    }
    if (bgAudioSource) tweens::pitchTo(bgAudioSource.get(), 0.0f, 2.0f);
    if (gm) {
        for (const Ref<AudioSource>& s : gm->SFXSources) {
            if (!s) continue;
            // Tweens still running on a source are brought to their end first, so none of them
            // competes with the two-second slide of the pitch to 0.
            tweens::completeAll(&s->gameObject());
            tweens::pitchTo(s.get(), 0.0f, 2.0f);
        }
    }
    if (ParticleSystem* feathers = featherEffect.get()) {
        // A chicken without a texture in the list keeps whatever the particle system already has,
        // and the feathers still play.
        if (abilityNumber >= 0 && abilityNumber < static_cast<int>(featherTextures.size()))
            feathers->setTexture(featherTextures[static_cast<std::size_t>(abilityNumber)]);
        feathers->play();
    }
    if (sr) {
        sr->sortingLayer = "UI";
        sr->sortingOrder = kDeathSortingOrder;
    }
}

// ---------------------------------------------------------------- clear

void PlayerController::GameClear() {
    // Freezes everything on scaled time, which is why the animator, the banner and the waits that
    // follow are all put on unscaled time.
    engine().clock().setTimeScale(0.0f);
    // Otherwise awake would place the chicken at this stage's save point when the next one loads.
    SceneController::isSavePointChecked = false;
    GameManager* gm = manager();
    if (gm) gm->isCleared = true;
    if (an) {
        an->updateUnscaled = true;
        an->setTrigger("Clear");
    }
    if (ObjectManager* om = ObjectManager::Instance)
        ObjectManager::PlaySound(om->soundData.Audio_GameClear, 1.0f, true);
    if (gm && gm->gameClearUI) {
        gm->gameClearUI->gameObject().setActive(true);
        tweenAnchoredTo(gm->gameClearUI.get(), kBannerDrop, kBannerDropSeconds, kClearBannerDelay);
    }
    if (ScreenGlitch* glitch = ScreenGlitch::instance()) {
        glitch->colorIntensity = 0.0f;
        glitch->flipIntensity = 0.0f;
        glitch->intensity = 0.0f;
    }
    startSequence(clearSequence());
}

// Advert, music fade and screen fade follow one another on real time. The step to the next map is
// a callback of the manager's fade, so it runs only where there is a manager, and this component
// has to live until then.
Task PlayerController::clearSequence() {
    co_await WaitRealSeconds{kClearBeforeAdvert};
    if (ads) ads->CallFUllSizeAD();
    co_await WaitRealSeconds{kClearAfterAdvert};
    if (bgAudioSource) tweens::volumeTo(bgAudioSource.get(), 0.0f, kClearMusicFade).setUpdate(true);
    if (GameManager* gm = manager()) gm->FadeInOut(kClearFadeIn, 0.0f, kClearFadeWait, [this] { nextMapStep(); });
}

// targetMapId is raised first, so without stage info the map just cleared is targetMapId - 1:
// clearing map 4 sets the target to 5 and yields stage 4.
void PlayerController::nextMapStep() {
    SceneController::targetMapId += 1;
    PoolManager::ResetPool();
    GameManager* gm = manager();
    int stageId = gm && gm->curStageInfo ? gm->curStageInfo->stageId : SceneController::targetMapId - 1;
    SceneManager& scenes = engine().scenes();
    // After stage 0 the stored chicken is reset to -1 and the player goes on to choose one.
    if (stageId == 0) {
        Preferences::secure().setInt(SaveKeys::saveCurrentChickenIndex, -1);
        scenes.loadScene("ChickenSelectScene");
    } else if (stageId == kFarmLastMap) {
        ChapterFlow::EndChapter(abilityNumber);
    } else {
        // Loads the same scene again; only targetMapId, already raised above, differs.
        scenes.loadScene(scenes.activeName());
    }
}

}  // namespace hl
