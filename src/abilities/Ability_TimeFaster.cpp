/*
 * Speeds the chicken up for a counted time while a clock overlay spins faster and its sand clock
 * breaks and falls. OnAbility starts the countdown, the sound and speed tweens and a delayed flash
 * that ends in breakGlass; ResetPlayer undoes it all, called by the countdown or by a second
 * press. isAbilityEnable ties these together: update steps the overlay by it and Clock stops when
 * it goes false. The tween handles are kept so that an ending can stop what the start set going,
 * and the sand clock returns to the place and picture noted in start.
 */
#include "abilities/Ability_TimeFaster.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimationLayer.h"
#include "player/PlayerController.h"

namespace hl {

namespace {

// A UI image draws the turn of its animation layer; the sand clock's turn is
// handed to it whenever it changes.
void turnSandClock(RectTransform& rect, float degrees) {
    GameObject& o = rect.gameObject();
    o.setRotation(degrees);
    if (auto* image = o.getComponent<Image>()) {
        AnimationTarget& layer = static_cast<UiAnimationLayer&>(*image);
        layer.setRotation(o.rotation());
    }
}

// Accepts null and passes it on, so callers need only test the image.
Image* imageOf(RectTransform* rect) { return rect ? rect->gameObject().getComponent<Image>() : nullptr; }

}  // namespace

void Ability_TimeFaster::describe(TypeBuilder<Ability_TimeFaster>& t) {
    t.field("abilityCancelBtnSpr", &Ability_TimeFaster::abilityCancelBtnSpr)
        .field("sandClockWhite", &Ability_TimeFaster::sandClockWhite)
        .field("brokenClock", &Ability_TimeFaster::brokenClock)
        .runtimeField("defaultClock", &Ability_TimeFaster::defaultClock)
        .field("speedUp", &Ability_TimeFaster::speedUp)
        .field("effect", &Ability_TimeFaster::effect)
        .field("playerAudioSource", &Ability_TimeFaster::playerAudioSource)
        .field("Audio_glassBroken", &Ability_TimeFaster::Audio_glassBroken)
        .runtimeField("randomRotate", &Ability_TimeFaster::randomRotate);
    t.operation("ResetPlayer", &Ability_TimeFaster::ResetPlayer);
}

// Looks up the hierarchy first and asks the GameManager only if that fails. Sources that are
// already set are kept, and with no player found they stay as they are.
void Ability_TimeFaster::findPlayer() {
    if (!player_) player_ = gameObject().getComponentInParent<PlayerController>();
    if (!player_)
        if (GameManager* gm = GameManager::Instance) player_ = gm->player;
    if (!player_) return;
    // The music source belongs to the stage; the player is given it there.
    if (!bgAudioSource) bgAudioSource = player_->bgAudioSource;
    if (!playerAudioSource) playerAudioSource = player_->audioSource;
}

PlayerController* Ability_TimeFaster::player() const { return player_.get(); }

void Ability_TimeFaster::start() {
    AbilityStart();
    findPlayer();
    currentTime = abilityDefaultTime;
    if (RectTransform* sand = clockUISandClock.get()) {
        // The place and picture must be noted before the first run, because breakGlass changes
        // both and putSandClockBack restores them from here.
        sandClockHome_ = sand->anchoredPosition;
        if (Image* image = imageOf(sand)) defaultClock = image->sprite;
    }
}

void Ability_TimeFaster::onEnable() {
    AbilityEnable();
    if (sandClockWhite) sandClockWhite->gameObject().setActive(true);
    // A turn left over from an earlier run is cleared each time the slot comes on.
    if (RectTransform* sand = clockUISandClock.get()) turnSandClock(*sand, 0.0f);
}

void Ability_TimeFaster::onDisable() {
    if (sandClockWhite) sandClockWhite->gameObject().setActive(false);
}

void Ability_TimeFaster::update() {
    AbilityUpdate();
    // The sand clock stays still (it breaks and falls instead); the hand turns in its own frame.
    if (isAbilityEnable) ClockOverlayStep(/*turnSandClock=*/false, /*localSecondHand=*/true);
}

void Ability_TimeFaster::OnAbility() {
    // Tested before the cooldown, so a press during a run ends it early and is not denied.
    if (isAbilityEnable) {
        ResetPlayer();
        return;
    }
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    findPlayer();
    GameManager* gm = GameManager::Instance;
    // The button shows the cancel picture and loses its cooldown ring for the length of the run;
    // ResetPlayer restores both.
    if (Image* button = abilityBtn.get(); button && !abilityCancelBtnSpr.empty()) button->setSprite(abilityCancelBtnSpr);
    if (Image* ring = abilityCooldownCircle.get()) ring->gameObject().setActive(false);
    ShowClockOverlay(kOverlayAlpha);
    GlitchOn();
    // A count left from a run that ended early may still be waiting out its second. It would find
    // isAbilityEnable true again and take seconds from the same currentTime, so it is stopped
    // first.
    stopSequence(countdown_);
    // Started before isAbilityEnable is set further down, which works because Clock waits before
    // it first looks at the flag.
    countdown_ = startSequence(Clock());
    EffectTrigger(kEnterTrigger);
    PlayEnterSound();

    // The pitch and volume tweens of the last ending may still be running; they are stopped so
    // they don't pull against the new ones.
    killRunTweens();
    pitch_[0] = tweens::pitchTo(bgAudioSource.get(), kFasterPitch, kPitchUpSeconds);
    pitch_[1] = tweens::pitchTo(playerAudioSource.get(), kFasterPitch, kPitchUpSeconds);
    musicVolume_ = tweens::volumeTo(bgAudioSource.get(), kFasterMusicVolume, kMusicVolumeSeconds);

    isAbilityEnable = true;
    if (PlayerController* p = player()) p->speed = speedUp;
    if (effect) effect->setActive(true);
    if (gm) gm->timerScale = kFasterTimerScale;
    randomRotate = engine().random().range(0, 2);

    if (Image* white = sandClockWhite.get()) {
        // The callback holds a Ref and tests it, since the flash finishes later and the ability
        // may be gone by then.
        Ref<Ability_TimeFaster> self(this);
        glassFlash_ = tweens::propertyTo(white, &Image::alpha, &Image::setAlpha, 1.0f, kWhiteFlashSeconds)
                          .setDelay(kGlassBreakDelay)
                          .onComplete([self] {
                              if (self) self->breakGlass();
                          });
    }
    // These three speeds are not put back by killRunTweens, which just stops their rise; the end
    // of the overlay's fade in ResetPlayer sets them to rest.
    spinUp_[0] = tweens::fieldTo(this, &TimedAbility::rotateSpeed, kSpunUpRotateSpeed, kSpinUpSeconds);
    spinUp_[1] = tweens::fieldTo(this, &TimedAbility::stringEffectSpeed, kSpunUpStringSpeed, kSpinUpSeconds)
                     .setEase(Ease::InOutCubic);
    spinUp_[2] = tweens::fieldTo(this, &TimedAbility::featherEffectSpeed, kSpunUpFeatherSpeed, kSpinUpSeconds);
}

void Ability_TimeFaster::breakGlass() {
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioSource.get(), Audio_glassBroken, 1.0f, false);
    if (ParticleSystem* particles = abilityParticle.get()) {
        particles->gameObject().setActive(true);
        particles->play();
    }
    // The white image was brought to full alpha by the flash; hiding it uncovers the broken clock
    // beneath the moment the picture changes.
    if (Image* white = sandClockWhite.get()) white->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    RectTransform* sand = clockUISandClock.get();
    if (!sand) return;
    if (Image* image = imageOf(sand); image && !brokenClock.empty()) image->setSprite(brokenClock);
    // The random drift shifts the fall sideways. The target is counted from sandClockHome_ and not
    // from the present place, so falls do not add up over several runs.
    float drift = static_cast<float>(engine().random().range(kSandClockDriftMin, kSandClockDriftMax));
    Ref<RectTransform> rect(sand);
    sandFall_ = tweens::vec2To(
                    &sand->gameObject(), [rect] { return rect ? rect->anchoredPosition : Vec2{}; },
                    [rect](Vec2 v) {
                        if (rect) rect->setAnchoredPosition(v);
                    },
                    sandClockHome_ + Vec2{drift, kSandClockDrop}, kSandClockFallSeconds)
                    .setEase(Ease::InOutCubic);
    // The value drawn in OnAbility picks the side: 1 turns the clock the negative way, anything
    // else the positive way.
    float turn = randomRotate == 1 ? -kSandClockTurn : kSandClockTurn;
    sandTurn_ = tweens::floatTo(
        &sand->gameObject(), [rect] { return rect ? rect->gameObject().rotation() : 0.0f; },
        [rect](float degrees) {
            if (rect) turnSandClock(*rect, degrees);
        },
        turn, kSandClockTurnSeconds);
}

// Reads the state from the picture shown, so it turns false again once putSandClockBack restores
// the old one. With no broken picture named it is false throughout.
bool Ability_TimeFaster::isSandClockBroken() const {
    Image* image = imageOf(clockUISandClock.get());
    return image && !brokenClock.empty() && image->sprite == brokenClock;
}

// The run's own tweens: a flash still waiting, the spin-up, the pitch and
// volume rises. Ending early stops them, so the glass never breaks after the
// end and the next run starts from the resting speeds.
void Ability_TimeFaster::killRunTweens() {
    glassFlash_.kill();
    for (TweenHandle& h : spinUp_) h.kill();
    for (TweenHandle& h : pitch_) h.kill();
    musicVolume_.kill();
}

void Ability_TimeFaster::putSandClockBack() {
    // The fall and turn are stopped first, or they would go on writing over the place and angle
    // restored below.
    sandFall_.kill();
    sandTurn_.kill();
    if (Image* white = sandClockWhite.get()) white->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    RectTransform* sand = clockUISandClock.get();
    if (!sand) return;
    sand->setAnchoredPosition(sandClockHome_);
    turnSandClock(*sand, 0.0f);
    if (Image* image = imageOf(sand); image && !defaultClock.empty()) image->setSprite(defaultClock);
}

Task Ability_TimeFaster::Clock() {
    // This wait comes on top of the counted seconds: a currentTime of 3 gives one second here and
    // three in the loop, so the run ends after 4. The count shown also stays full for the first
    // second.
    co_await WaitSeconds{1.0};
    while (currentTime > 0.0f) {
        currentTime -= 1.0f;
        co_await WaitSeconds{1.0};
        // A dead chicken keeps the power on until the stage reloads; an early end stops the count.
        if (playerDead() || !isAbilityEnable) co_return;
    }
    if (!playerDead()) ResetPlayer();
}

// Puts the power back to rest in two parts: speed, timer and button at once, the clock's look only
// after the overlay has faded. It does not stop the countdown itself; Clock sees isAbilityEnable
// false at its next step and leaves without a second reset.
void Ability_TimeFaster::ResetPlayer() {
    GameManager* gm = GameManager::Instance;
    findPlayer();
    StartCooldown();
    if (Image* button = abilityBtn.get(); button && !abilityBtnSpr.empty()) button->setSprite(abilityBtnSpr);
    if (Image* ring = abilityCooldownCircle.get()) ring->gameObject().setActive(true);
    if (gm) gm->timerScale = 1.0f;
    isAbilityEnable = false;
    if (effect) effect->setActive(false);
    if (PlayerController* p = player()) p->speed = 1.0f;
    // Refilled here because OnAbility does not set it; the next run counts down from this value.
    currentTime = abilityDefaultTime;

    // Has to come before the downward tweens below, which reuse the same handles; killed later, it
    // would stop those instead of the rises.
    killRunTweens();
    if (Image* white = sandClockWhite.get()) white->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (GameObject* overlay = clockUI.get()) {
        // Stops the tween held in the shared handle before the fade to zero begins, so that two
        // tweens don't drive the overlay at once.
        tween.kill();
        CanvasGroup* group = overlay->getComponent<CanvasGroup>();
        Ref<Ability_TimeFaster> self(this);
        // Waits for the fade so that the sand clock is not seen jumping back. If the ability is
        // gone by then it does nothing.
        auto putAway = [self] {
            if (!self) return;
            if (self->clockUI) self->clockUI->setActive(false);
            self->putSandClockBack();
            self->rotateSpeed = kRestRotateSpeed;
            self->stringEffectSpeed = kRestStringSpeed;
            self->featherEffectSpeed = kRestFeatherSpeed;
        };
        // Without a CanvasGroup there is nothing to fade, so the overlay is put away at once.
        if (group)
            tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, kOverlayFadeSeconds)
                .onComplete(putAway);
        else
            putAway();
    }
    GlitchOff();
    EffectTrigger(kExitTrigger);
    pitch_[0] = tweens::pitchTo(bgAudioSource.get(), 1.0f, kPitchDownSeconds);
    pitch_[1] = tweens::pitchTo(playerAudioSource.get(), 1.0f, kPitchDownSeconds);
    // The music returns to the GameManager's default volume, or to full volume when there is none.
    musicVolume_ = tweens::volumeTo(bgAudioSource.get(), gm ? gm->defaultBGMvolume : 1.0f, kMusicVolumeSeconds);
    PlayPresentSound();
}

}  // namespace hl
