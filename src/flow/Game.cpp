/*
 * Forwards each request to the manager that owns the matter and looks that manager up again on
 * each call, so no pointer is held over a scene change. The queries build on one another: manager
 * leads to player, and player leads to the power tests, with a null at any step passed on as null
 * or false.
 */
#include "flow/Game.h"

#include "flow/GameManager.h"
#include "flow/ObjectManager.h"
#include "flow/SoundDatas.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"
#include "player/SlotPower.h"

namespace hl {

GameManager* Game::manager() { return GameManager::Instance; }

PlayerController* Game::player() {
    GameManager* gm = manager();
    return gm ? gm->player.get() : nullptr;
}

GameObject* Game::playerObject() {
    PlayerController* p = player();
    return p ? &p->gameObject() : nullptr;
}

PlayerInput* Game::input() { return PlayerInput::Instance; }

bool Game::isPlaying() {
    GameManager* gm = manager();
    return gm && gm->isGameStart && !gm->isCleared;
}

bool Game::isBossStage() {
    GameManager* gm = manager();
    return gm && gm->isBossStage;
}

SlotPower* Game::livePower() {
    PlayerController* p = player();
    return p ? p->livePower() : nullptr;
}

bool Game::isFutureVision() {
    PlayerController* p = player();
    return p && p->isFutureVision();
}

bool Game::isForesightReady() {
    PlayerController* p = player();
    // The last test excludes a running vision, so this and isFutureVision are never true together,
    // though both can be false.
    return p && p->isSlotActive(PlayerController::kFutureSlot) && !p->isFutureVision();
}

bool Game::isTimeFaster() {
    PlayerController* p = player();
    return p && p->isSlotAbilityRunning(PlayerController::kTimeFasterSlot);
}

void Game::setAudio(AudioSource* source, const std::string& clip, float volume, bool loop) {
    if (GameManager* gm = manager()) gm->SetAudio(source, clip, volume, loop);
}

void Game::setAudioImmediate(AudioSource* source, const std::string& clip, float volume) {
    if (GameManager* gm = manager()) gm->SetAudioImmediate(source, clip, volume, false);
}

void Game::playSound(const std::string& clip, float volume) { ObjectManager::PlaySound(clip, volume, true); }

const SoundDatas& Game::sounds() {
    // The function returns a reference, so the fallback table has to outlive the call; a static
    // one does.
    static const SoundDatas empty;
    ObjectManager* om = ObjectManager::Instance;
    return om ? om->soundData : empty;
}

GameObject* Game::blockDebris(BlockParticleType type, Vec2 position, float destroyTime) {
    // The ParticleManager picks the debris for the type; its result is handed on as it is and may
    // need a null test.
    return ParticleManager::CreateBlockParticle(type, position, destroyTime);
}

void Game::shakeCamera(float attack, float sustain, float decay, float force) {
    if (GameManager* gm = manager()) gm->CameraImpulse(attack, sustain, decay, force);
}

GameObject* Game::spawnContainer() {
    GameManager* gm = manager();
    return gm ? gm->spawnContainer.get() : nullptr;
}

void Game::noteCreatedWhileFuture(GameObject* object) {
    ObjectManager* om = ObjectManager::Instance;
    // A null object is not recorded, so callers may pass on the result of a failed creation.
    if (om && object) om->createdObjectWhileFutureList.emplace_back(object);
}

}  // namespace hl
