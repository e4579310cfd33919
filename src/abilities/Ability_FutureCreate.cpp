/*
 * Lets the player live a stretch of time, then puts the chicken back where it began while a ghost
 * repeats what was done. OnAbility leaves a sleeping body at the starting point and starts Clock;
 * a second press or the clock running out leads to ResetPlayer, which returns the chicken to that
 * body. On each update Record samples the chicken while isAbilityEnable is set, and Replay loops
 * those samples on the ghost while isFuturePlay is set. ResetPlayer switches from the first flag
 * to the second, and the next recording clears the samples.
 */
#include "abilities/Ability_FutureCreate.h"

#include <cmath>

#include "abilities/TimerMinusEffect.h"
#include "flow/ChapterInfo.h"
#include "flow/GameManager.h"
#include "flow/ObjectManager.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerSprites.h"
#include "player/PlayerState.h"
#include "player/SleepingPlayer.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

void Ability_FutureCreate::describe(TypeBuilder<Ability_FutureCreate>& t) {
    t.field("abilityCancelBtnSpr", &Ability_FutureCreate::abilityCancelBtnSpr)
        .field("effect", &Ability_FutureCreate::effect)
        .field("Audio_futureBGM", &Ability_FutureCreate::Audio_futureBGM)
        .field("Audio_futureBGM2", &Ability_FutureCreate::Audio_futureBGM2)
        .field("sleepPlayerTemplate", &Ability_FutureCreate::sleepPlayerTemplate)
        .runtimeField("sleepPlayer", &Ability_FutureCreate::sleepPlayer)
        .runtimeField("isRecording", &Ability_FutureCreate::isRecording)
        .runtimeField("recordTime", &Ability_FutureCreate::recordTime)
        .field("recordDelay", &Ability_FutureCreate::recordDelay)
        .runtimeField("isFuturePlay", &Ability_FutureCreate::isFuturePlay)
        .runtimeField("playTime", &Ability_FutureCreate::playTime)
        .field("playDelay", &Ability_FutureCreate::playDelay)
        .runtimeField("playframe", &Ability_FutureCreate::playframe)
        .field("playerRb", &Ability_FutureCreate::playerRb)
        .field("playerAn", &Ability_FutureCreate::playerAn)
        .field("recordedPlayerTemplate", &Ability_FutureCreate::recordedPlayerTemplate)
        .runtimeField("recordedPlayer", &Ability_FutureCreate::recordedPlayer)
        .field("timerMinusEffect", &Ability_FutureCreate::timerMinusEffect);
    t.operation("ResetPlayer", &Ability_FutureCreate::ResetPlayer);
}

// Rounds game time to two decimals, the form in which sample times are compared: 0.125 becomes
// 0.12 and 0.375 becomes 0.38.
float Ability_FutureCreate::hundredths(double gameTime) {
    // nearbyint in the default rounding mode sends halves to even.
    return static_cast<float>(std::nearbyint(gameTime * 100.0) / 100.0);
}

// Keeps references already set and fills the others, from the parents first and then from the
// GameManager. The later calls in OnAbility and ResetPlayer give a lookup that failed at start
// another chance.
void Ability_FutureCreate::findPlayer() {
    if (!playerRb) playerRb = gameObject().getComponentInParent<PlayerController>();
    if (!playerRb)
        if (GameManager* gm = GameManager::Instance) playerRb = gm->player;
    // The music source belongs to the stage; the player is given it there.
    if (!bgAudioSource && playerRb) bgAudioSource = playerRb->bgAudioSource;
    if (!playerAn && playerRb) playerAn = playerRb->gameObject().getComponentInChildren<PlayerAnimation>(true);
}

SpriteRenderer* Ability_FutureCreate::chickenSprite() const {
    return playerAn ? playerAn->gameObject().getComponent<SpriteRenderer>() : nullptr;
}

SpriteRenderer* Ability_FutureCreate::ghostSprite() const {
    // The ghost's first renderer is its chicken; further ones are dressing.
    return recordedPlayer ? recordedPlayer->getComponentInChildren<SpriteRenderer>(true) : nullptr;
}

void Ability_FutureCreate::start() {
    AbilityStart();
    findPlayer();
    currentTime = abilityDefaultTime;
    // The list is gathered once, here, and it is what ResetPlayer resets at the end of every
    // future.
    traps = ResetAbleTrap::GatherActive(engine().scene());

    Engine& e = engine();
    // Body and ghost are created once and reused: showing or hiding them means moving them between
    // the stage and their parking positions.
    if (!sleepPlayerTemplate.empty()) sleepPlayer = e.instantiate(sleepPlayerTemplate, kSleepParking);
    if (!recordedPlayerTemplate.empty()) recordedPlayer = e.instantiate(recordedPlayerTemplate, kGhostParking);
    // The body sleeps in the playing chicken's feathers.
    if (sleepPlayer && playerRb)
        if (auto* sheets = sleepPlayer->getComponent<PlayerSprites>()) sheets->targetSheet = playerRb->abilityNumber;
}

void Ability_FutureCreate::onEnable() { AbilityEnable(); }

// Leaving the slot (a boss run, a chicken swap) puts the icon back the way the
// button had it and sends the ghost off the stage.
void Ability_FutureCreate::onDisable() {
    AbilityEnable();
    parkGhost();
}

void Ability_FutureCreate::parkGhost() {
    if (GameObject* ghost = recordedPlayer.get()) ghost->setPosition(kGhostParking);
}

void Ability_FutureCreate::update() {
    AbilityUpdate();
    if (isAbilityEnable) {
        ClockOverlayStep();
    } else if (ParticleSystem* particles = abilityParticle.get()) {
        particles->stop();
        particles->gameObject().setActive(false);
    }
    // Record goes first: when a new future begins it clears isFuturePlay and the samples, and
    // Replay then parks the ghost in the same update.
    Record();
    Replay();
}

void Ability_FutureCreate::setChickenColor(Color c) {
    if (SpriteRenderer* sprite = chickenSprite()) sprite->color = c;
}

void Ability_FutureCreate::OnAbility() {
    // Tested before the cooldown, so that a press during a future ends it. The cooldown starts in
    // ResetPlayer, not at the press that begins the future.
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

    // While the future runs the button works as a cancel button, so its icon changes and the
    // cooldown ring is hidden. ResetPlayer puts both back.
    if (Image* button = abilityBtn.get(); button && !abilityCancelBtnSpr.empty()) button->setSprite(abilityCancelBtnSpr);
    if (Image* ring = abilityCooldownCircle.get()) ring->gameObject().setActive(false);
    ShowClockOverlay(kOverlayAlpha);
    setChickenColor(kFutureTint);
    GlitchOn();
    if (gm) gm->timerScale = kFutureTimerScale;
    if (TimerMinusEffect* minus = timerMinusEffect.get()) startSequence(minus->OnEffect(kTimerCost, true));
    if (gm) gm->timer -= kTimerCost;
    // After an early cancel the old clock can still be waiting out its second. If a new future
    // began meanwhile, it would find isAbilityEnable set again and drain currentTime alongside the
    // new clock.
    stopSequence(clock_);
    clock_ = startSequence(Clock());

    // The chicken falls asleep where it stands; the body is drawn from its feet.
    if (GameObject* body = sleepPlayer.get()) {
        Vec2 at = gameObject().position();
        // Remembers how far the drawn chicken sits from this object. With the object at (4, 1) and
        // the drawing at (4, 1.5) the offset is (0, 0.5): the body goes to (4, 1.5), and
        // ResetPlayer subtracts the offset to bring the player back to (4, 1).
        bodyOffset_ = playerAn ? playerAn->gameObject().position() - at : Vec2{};
        body->setPosition(at + bodyOffset_);
        if (auto* bodySprite = body->getComponent<SpriteRenderer>())
            if (SpriteRenderer* chicken = chickenSprite()) bodySprite->flipX = chicken->flipX;
    }

    EffectTrigger(kEnterTrigger);
    if (ParticleSystem* particles = abilityParticle.get()) {
        particles->gameObject().setActive(true);
        particles->play();
    }
    if (TrailRenderer* trail = effect.get()) {
        GameObject& o = trail->gameObject();
        // ResetPlayer left the trail detached where the last future ended. It is attached and
        // centred again before emission starts, so the new ribbon begins at the chicken.
        o.setParent(&gameObject(), false);
        o.setLocalPosition({0.0f, 0.0f});
        trail->Clear();  // the last future's ribbon goes
        trail->time = kTrailSeconds;
        trail->emitting = true;
    }
    PlayEnterSound();
    playFutureMusic();
    isAbilityEnable = true;
}

void Ability_FutureCreate::playFutureMusic() {
    // One of the two tunes, from its start or from the middle.
    int pick = engine().random().range(0, 4);
    // Picks 0 and 1 take the first tune and higher ones the second; an odd pick starts at
    // kFutureTuneRestart.
    const std::string& tune = pick < 2 ? Audio_futureBGM : Audio_futureBGM2;
    AudioSource* music = bgAudioSource.get();
    if (!music) return;
    music->setTime(pick % 2 == 1 ? kFutureTuneRestart : 0.0f);
    if (GameManager* gm = GameManager::Instance) gm->SetAudio(music, tune, kFutureMusicVolume, true);
}

void Ability_FutureCreate::playPresentMusic() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    std::string tune;
    // A boss fight that has started takes precedence over the chapter's own music.
    if (gm->isBossStart) {
        if (ObjectManager* om = ObjectManager::Instance) tune = om->soundData.BGM_Boss;
    } else if (gm->curChapterInfo) {
        tune = gm->curChapterInfo->chapterBGM;
    }
    gm->SetAudio(bgAudioSource.get(), tune, gm->defaultBGMvolume, true);
}

// Counts in whole seconds, with one wait ahead of the loop: a currentTime of 3 gives one wait plus
// three passes, about 4 s in all. OnAbility has set isAbilityEnable by the time the first check is
// reached.
Task Ability_FutureCreate::Clock() {
    co_await WaitSeconds{1.0};
    while (currentTime > 0.0f) {
        currentTime -= 1.0f;
        co_await WaitSeconds{1.0};
        // A death waits for its animation to bring the chicken back; a press
        // or the swap has ended the future already.
        if (playerDead() || !isAbilityEnable) co_return;
    }
    if (!playerDead()) ResetPlayer();
}

void Ability_FutureCreate::ResetPlayer() {
    // Only a running future has a sleeping body to go back to: anything else
    // would carry the chicken to where the body waits off the stage.
    if (!isAbilityEnable) return;
    findPlayer();
    GameManager* gm = GameManager::Instance;

    StartCooldown();
    if (Image* button = abilityBtn.get(); button && !abilityBtnSpr.empty()) button->setSprite(abilityBtnSpr);
    if (Image* ring = abilityCooldownCircle.get()) ring->gameObject().setActive(true);
    // From the next update Record stops adding samples and Replay starts on the finished lists.
    isFuturePlay = true;
    isAbilityEnable = false;
    // Refilled here because OnAbility starts Clock without setting it.
    currentTime = abilityDefaultTime;
    if (gm) gm->timerScale = 1.0f;
    if (playerRb) playerRb->playerState = PlayerState::NORMAL;
    HideClockOverlay();
    setChickenColor(Color::white());
    GlitchOff();

    PlayerController* chicken = playerRb.get();
    // The ribbon stays where the future ended and fades there.
    if (TrailRenderer* trail = effect.get()) {
        GameObject& o = trail->gameObject();
        // Detached and placed while the chicken is still at the future's end. Done after the move
        // below, the trail would jump back to the sleeping body with it.
        o.setParent(nullptr, true);
        if (chicken) o.setPosition(chicken->gameObject().position());
        trail->emitting = false;
    }
    if (GameObject* body = sleepPlayer.get()) {
        if (chicken) {
            GameObject& self = chicken->gameObject();
            // Reads the body's position, so it has to come before the body is parked at
            // kSleepParking a few lines down.
            self.setPosition(body->position() - bodyOffset_);
            if (SpriteRenderer* sprite = chickenSprite())
                if (auto* bodySprite = body->getComponent<SpriteRenderer>()) sprite->flipX = bodySprite->flipX;
        }
        if (auto* sleeper = body->getComponent<SleepingPlayer>()) sleeper->BubbleAwake();
        body->setPosition(kSleepParking);
    }
    if (chicken)
        if (Rigidbody2D* rb = chicken->rb.get()) {
            rb->setSimulated(true);
            // It wakes standing: nothing of the future's fall or jump comes back with it.
            rb->setVelocity({0.0f, 0.0f});
        }
    EffectTrigger(kExitTrigger);
    ResetAbleTrap::ResetAll(traps);
    // What item blocks released in the future goes with it, also when no block
    // was there to clear the list.
    if (ObjectManager* om = ObjectManager::Instance) {
        // References that no longer lead to an object are skipped. Emptying the list afterwards
        // keeps the next future's end from going over the same entries.
        for (const Ref<GameObject>& made : om->createdObjectWhileFutureList)
            if (GameObject* o = made.get()) engine().destroy(o);
        om->createdObjectWhileFutureList.clear();
    }
    PlayPresentSound();
    playPresentMusic();
}

void Ability_FutureCreate::Record() {
    // Only the flag drops here; the samples stay for Replay. The lowered flag makes the first call
    // of the next future clear them.
    if (!isAbilityEnable) {
        isRecording = false;
        return;
    }
    if (!isRecording) {
        isFuturePlay = false;  // the old ghost stops: a new future is being lived
        isRecording = true;
        // The three lists are read with one shared index, so they are cleared together and each
        // sample adds one entry to all of them, even when the chicken or its sprite is missing.
        RecordNumber_XY.clear();
        RecordNumber_Sprite.clear();
        RecordNumber_SpriteFlipX.clear();
    }
    recordTime = hundredths(engine().clock().time());
    // recordDelay is the game time at which the next sample is due, not a length of time. A sample
    // taken at 12.30 sets it to 12.30 plus kSampleSpacing, and updates before that moment add
    // nothing.
    if (recordDelay > recordTime) return;
    PlayerController* chicken = playerRb.get();
    SpriteRenderer* sprite = chickenSprite();
    RecordNumber_XY.push_back(chicken ? chicken->gameObject().position() : gameObject().position());
    RecordNumber_Sprite.push_back(sprite ? sprite->spriteName() : std::string());
    RecordNumber_SpriteFlipX.push_back(sprite && sprite->flipX);
    recordDelay = recordTime + kSampleSpacing;
    recordTime = 0.0f;
}

void Ability_FutureCreate::Replay() {
    // While nothing is replayed, the ghost is held at its parking position and the cursor at the
    // first sample, ready for the next replay.
    if (!isFuturePlay) {
        parkGhost();
        playTime = 0.0f;
        // This too is compared with game time, so such a small value lets the first sample show at
        // once when a replay starts later than that.
        playDelay = kSampleSpacing;
        playframe = 0;
        return;
    }
    playTime = hundredths(engine().clock().time());
    // The list can be empty when a future ended before its first sample was taken; the ghost then
    // stays where it is.
    if (playDelay > playTime || RecordNumber_XY.empty()) return;
    if (playframe < 0 || playframe >= static_cast<int>(RecordNumber_XY.size())) playframe = 0;
    auto i = static_cast<std::size_t>(playframe);
    if (GameObject* ghost = recordedPlayer.get()) ghost->setPosition(RecordNumber_XY[i]);
    if (SpriteRenderer* sprite = ghostSprite()) {
        // An empty name means no sprite was found for that sample, so the ghost keeps its previous
        // picture.
        if (!RecordNumber_Sprite[i].empty()) sprite->setSprite(RecordNumber_Sprite[i]);
        sprite->flipX = RecordNumber_SpriteFlipX[i];
    }
    playDelay = playTime + kSampleSpacing;
    playTime = 0.0f;
    // Wraps round, so the ghost repeats until a new future begins: with three samples the order is
    // 0, 1, 2, 0.
    playframe = playframe + 1 < static_cast<int>(RecordNumber_XY.size()) ? playframe + 1 : 0;
}

}  // namespace hl
