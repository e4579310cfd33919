/*
 * Runs a timed shield that changes the timer, music and look of the game until it expires or a
 * deadly hit uses it up. OnAbility starts the cooldown, applies the changes and launches
 * countdown. Both countdown and absorbDeadlyHit finish through ResetPlayer, which undoes the
 * changes and starts the short invincibility sequence. isAbilityEnable marks the shield as up and
 * currentTime holds its remaining seconds; the two are shared by the press, the countdown and the
 * reset.
 */
#include "abilities/Ability_Barrier.h"

#include "abilities/TimerMinusEffect.h"
#include "flow/ChapterInfo.h"
#include "flow/GameManager.h"
#include "flow/ObjectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerState.h"

namespace hl {

void Ability_Barrier::describe(TypeBuilder<Ability_Barrier>& t) {
    t.field("clockUIShield", &Ability_Barrier::clockUIShield)
        .field("Audio_futureBGM", &Ability_Barrier::Audio_futureBGM)
        .field("Audio_futureBGM2", &Ability_Barrier::Audio_futureBGM2)
        .field("playerRb", &Ability_Barrier::playerRb)
        .field("playerAn", &Ability_Barrier::playerAn)
        .field("timerMinusEffect", &Ability_Barrier::timerMinusEffect)
        .field("invincibleTime", &Ability_Barrier::invincibleTime)
        .runtimeField("isInvincible", &Ability_Barrier::isInvincible)
        .field("effect", &Ability_Barrier::effect);
    t.operation("ResetPlayer", &Ability_Barrier::ResetPlayer);
}

// Fills in what is still unset, first from the parents and then from the GameManager. OnAbility
// and ResetPlayer call it again in case the player could not be found at start.
void Ability_Barrier::findPlayer() {
    if (!playerRb) playerRb = gameObject().getComponentInParent<PlayerController>();
    if (!playerRb)
        if (GameManager* gm = GameManager::Instance) playerRb = gm->player;
    // The music source belongs to the stage; the player is given it there.
    if (!bgAudioSource && playerRb) bgAudioSource = playerRb->bgAudioSource;
    if (!playerAn && playerRb) playerAn = playerRb->gameObject().getComponentInChildren<PlayerAnimation>(true);
}

void Ability_Barrier::start() {
    AbilityStart();
    findPlayer();
    currentTime = abilityDefaultTime;
}

void Ability_Barrier::onEnable() { AbilityEnable(); }

// Leaving the boss run's slot puts the icon back the way the button had it.
void Ability_Barrier::onDisable() { AbilityEnable(); }

void Ability_Barrier::update() {
    AbilityUpdate();
    if (isAbilityEnable) {
        ClockOverlayStep();
        return;
    }
    if (ParticleSystem* particles = abilityParticle.get()) {
        particles->stop();
        particles->gameObject().setActive(false);
    }
}

void Ability_Barrier::setChickenColor(Color c) {
    if (!playerAn) return;
    if (auto* sprite = playerAn->gameObject().getComponent<SpriteRenderer>()) sprite->color = c;
}

void Ability_Barrier::tweenChickenColor(Color c, float seconds) {
    if (!playerAn) return;
    auto* sprite = playerAn->gameObject().getComponent<SpriteRenderer>();
    if (!sprite) return;
    GameObject* chicken = &playerAn->gameObject();
    // An older fade on the chicken would keep writing its own colour against this one.
    tweens::killAll(chicken);
    tweens::fieldTo(sprite, &SpriteRenderer::color, c, seconds);
}

void Ability_Barrier::OnAbility() {
    // A press while shielded lands here too: the cooldown started with the shield.
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    findPlayer();
    GameManager* gm = GameManager::Instance;
    StartCooldown();
    if (clockUIShield) clockUIShield->setActive(true);
    ShowClockOverlay(kOverlayAlpha);
    setChickenColor({0.0f, 1.0f, 1.0f, 1.0f});
    GlitchOn();
    if (gm) gm->timerScale = kShieldedTimerScale;
    if (TimerMinusEffect* minus = timerMinusEffect.get()) startSequence(minus->OnEffect(kTimerCost, true));
    if (gm) gm->timer -= kTimerCost;
    // A countdown left over from an earlier shield may still be waiting; two of them would drain
    // currentTime twice as fast.
    stopSequence(countdown_);
    countdown_ = startSequence(countdown());
    EffectTrigger(kEnterTrigger);
    if (ParticleSystem* particles = abilityParticle.get()) {
        // update() switches this object off while no shield is up, so it is activated before
        // playing.
        particles->gameObject().setActive(true);
        particles->play();
    }
    PlayEnterSound();

    int pick = engine().random().range(0, 4);
    // Pick 0 plays Audio_futureBGM from its start and 1 plays it from 22; pick 2 plays
    // Audio_futureBGM2 from its start and 3 plays it from 22.
    const std::string& tune = pick < 2 ? Audio_futureBGM : Audio_futureBGM2;
    if (AudioSource* music = bgAudioSource.get()) {
        music->setTime(pick % 2 == 1 ? kFutureTuneRestart : 0.0f);
        if (gm) gm->SetAudio(music, tune, 0.8f, true);
    }
    isAbilityEnable = true;
}

// One wait comes before the loop and one in each pass, so a currentTime of 15 runs out after about
// 16 s. The first wait also lets OnAbility raise isAbilityEnable before it is tested here.
Task Ability_Barrier::countdown() {
    co_await WaitSeconds{1.0};
    while (currentTime > 0.0f) {
        currentTime -= 1.0f;
        co_await WaitSeconds{1.0};
        // A hit ended the shield already (ResetPlayer), or the chicken died.
        if (playerDead() || !isAbilityEnable) co_return;
    }
    if (!playerDead()) ResetPlayer();
}

bool Ability_Barrier::absorbDeadlyHit() {
    if (isAbilityEnable) {
        ResetPlayer();
        return true;
    }
    return isInvincible;
}

void Ability_Barrier::ResetPlayer() {
    GameManager* gm = GameManager::Instance;
    // Clearing the flag is what ends a waiting countdown at its next wake-up. It is not stopped
    // from here, since this call may be running inside it.
    isAbilityEnable = false;
    // Refilled for the next shield, because OnAbility does not set it.
    currentTime = abilityDefaultTime;
    if (gm) gm->timerScale = 1.0f;
    findPlayer();
    if (playerRb) playerRb->playerState = PlayerState::NORMAL;
    HideClockOverlay();
    tweenChickenColor(Color::white(), 1.5f);
    if (clockUIShield) clockUIShield->setActive(false);
    GlitchOff();
    EffectTrigger(kExitTrigger);
    PlayPresentSound();

    if (gm) {
        std::string tune;
        if (gm->isBossStart) {
            if (ObjectManager* om = ObjectManager::Instance) tune = om->soundData.BGM_Boss;
        } else if (gm->curChapterInfo) {
            tune = gm->curChapterInfo->chapterBGM;
        }
        gm->SetAudio(bgAudioSource.get(), tune, gm->defaultBGMvolume, true);
    }
    // Stopped first, so that the end of an earlier invincibility cannot cut the new one short.
    stopSequence(invincibility_);
    invincibility_ = startSequence(invincibility());
}

Task Ability_Barrier::invincibility() {
    isInvincible = true;
    if (effect) effect->setActive(true);
    co_await WaitSeconds{static_cast<double>(invincibleTime)};
    Log::info("꺼짐");
    isInvincible = false;
    if (effect) effect->setActive(false);
}

}  // namespace hl
