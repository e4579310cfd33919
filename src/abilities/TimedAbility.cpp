#include "abilities/TimedAbility.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UvRectCodec.h"
#include "platform/view/ScreenGlitch.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"

namespace hl {

void TimedAbility::describe(TypeBuilder<TimedAbility>& t) {
    t.field("clockUI", &TimedAbility::clockUI)
        .field("clockUIClock", &TimedAbility::clockUIClock)
        .field("clockUISandClock", &TimedAbility::clockUISandClock)
        .field("clockUISecondHand", &TimedAbility::clockUISecondHand)
        .field("stringEffect", &TimedAbility::stringEffect)
        .field("featherEffect", &TimedAbility::featherEffect)
        .field("abilityParticle", &TimedAbility::abilityParticle)
        .field("stringRect", &TimedAbility::stringRect)
        .field("rectX", &TimedAbility::rectX)
        .field("featherRect", &TimedAbility::featherRect)
        .field("rectY", &TimedAbility::rectY)
        .field("rotateSpeed", &TimedAbility::rotateSpeed)
        .field("stringEffectSpeed", &TimedAbility::stringEffectSpeed)
        .field("featherEffectSpeed", &TimedAbility::featherEffectSpeed)
        .field("abilityEffectAnim", &TimedAbility::abilityEffectAnim)
        .field("abilityDefaultTime", &TimedAbility::abilityDefaultTime)
        .runtimeField("currentTime", &TimedAbility::currentTime)
        .field("bgAudioSource", &TimedAbility::bgAudioSource)
        .field("audioClockSoundSource", &TimedAbility::audioClockSoundSource)
        .field("Audio_futureEnter", &TimedAbility::Audio_futureEnter)
        .field("Audio_presentEnter", &TimedAbility::Audio_presentEnter)
        .field("Audio_tik", &TimedAbility::Audio_tik)
        .field("Audio_tok", &TimedAbility::Audio_tok);
}

CanvasGroup* TimedAbility::overlayGroup() const {
    return clockUI ? clockUI->getComponent<CanvasGroup>() : nullptr;
}

float TimedAbility::overlayAlpha() const {
    CanvasGroup* group = overlayGroup();
    return group ? group->alpha : 0.0f;
}

void TimedAbility::ShowClockOverlay(float alpha, bool unscaled) {
    GameObject* overlay = clockUI.get();
    if (!overlay) return;
    overlay->setActive(true);
    tween.kill();
    CanvasGroup* group = overlayGroup();
    if (!group) return;
    tween = tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, kOverlayFadeSeconds)
                .setUpdate(unscaled);
}

void TimedAbility::HideClockOverlay(bool keepTween) {
    GameObject* overlay = clockUI.get();
    if (!overlay) return;
    CanvasGroup* group = overlayGroup();
    if (!group) {
        overlay->setActive(false);
        return;
    }
    Ref<GameObject> safeOverlay(overlay);
    TweenHandle fade = tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, kOverlayFadeSeconds)
                           .onComplete([safeOverlay] {
                               if (safeOverlay) safeOverlay->setActive(false);
                           });
    if (keepTween) tween = fade;
}

void TimedAbility::GlitchOn() {
    if (ScreenGlitch* glitch = ScreenGlitch::instance()) {
        glitch->colorIntensity = 0.1f;
        glitch->flipIntensity = 0.194f;
        glitch->intensity = 0.194f;
    }
}

void TimedAbility::GlitchOff() {
    if (ScreenGlitch* glitch = ScreenGlitch::instance()) {
        glitch->colorIntensity = 0.0f;
        glitch->flipIntensity = 0.0f;
        glitch->intensity = 0.0f;
    }
}

void TimedAbility::EffectTrigger(const char* trigger) {
    if (Animator* effect = abilityEffectAnim.get()) effect->setTrigger(trigger);
}

void TimedAbility::PlayEnterSound() {
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioSource.get(), Audio_futureEnter, 1.0f, false);
}

void TimedAbility::PlayPresentSound() {
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(audioSource.get(), Audio_presentEnter, 1.0f, false);
}

void TimedAbility::EntryEffects(float alpha, bool unscaled) {
    EffectTrigger(kEnterTrigger);
    PlayEnterSound();
    GlitchOn();
    ShowClockOverlay(alpha, unscaled);
}

void TimedAbility::ExitEffects(bool keepTween) {
    EffectTrigger(kExitTrigger);
    PlayPresentSound();
    GlitchOff();
    HideClockOverlay(keepTween);
}

namespace {

// UI images draw the turn of their animation layer, not of their object: the
// overlay's dials hand it their object's turn.
void showTurn(RectTransform& rect) {
    GameObject& o = rect.gameObject();
    if (o.getComponent<Animator>()) return;
    if (auto* image = o.getComponent<Image>()) {
        AnimationTarget& layer = static_cast<UiAnimationLayer&>(*image);
        layer.setRotation(o.rotation());
    }
}

}  // namespace

bool TimedAbility::playerDead() const {
    GameManager* gm = GameManager::Instance;
    PlayerController* player = gm ? gm->player.get() : nullptr;
    return player && player->playerState == PlayerState::DEAD;
}

void TimedAbility::ClockOverlayStep(bool turnSandClock, bool localSecondHand) {
    float dt = static_cast<float>(engine().clock().delta());
    if (RectTransform* face = clockUIClock.get()) {
        GameObject& o = face->gameObject();
        o.setLocalRotation(o.localRotation() + rotateSpeed * dt);
        showTurn(*face);
    }
    if (turnSandClock)
        if (RectTransform* sand = clockUISandClock.get()) {
            GameObject& o = sand->gameObject();
            o.setLocalRotation(o.localRotation() - rotateSpeed * dt);
            showTurn(*sand);
        }
    if (RectTransform* hand = clockUISecondHand.get()) {
        float angle = abilityDefaultTime > 0.0f ? (1.0f - currentTime / abilityDefaultTime) * -360.0f : 0.0f;
        if (localSecondHand) hand->gameObject().setLocalRotation(angle);
        else hand->gameObject().setRotation(angle);
        showTurn(*hand);
    }
    rectX += dt * stringEffectSpeed;
    rectY += dt * featherEffectSpeed;
    stringRect = {-rectX, 0.0f, 1.0f, 1.0f};
    featherRect = {0.0f, rectY, 1.0f, 1.0f};
    if (RawImage* strings = stringEffect.get()) strings->setUvRect(stringRect);
    if (RawImage* feathers = featherEffect.get()) feathers->setUvRect(featherRect);

    // The clip flips once a second as the countdown moves; asking every frame
    // only starts the source again when the last tick has finished.
    int elapsed = static_cast<int>(std::floor(abilityDefaultTime - currentTime));
    if (!playerDead())
        if (GameManager* gm = GameManager::Instance)
            gm->SetAudio(audioClockSoundSource.get(), elapsed % 2 != 0 ? Audio_tik : Audio_tok, 1.0f, false);
}

}  // namespace hl
