#pragma once
// The stage as the stage objects, enemies, bosses and powers see it: the
// chicken, its live power, the shared sounds and effects, the camera shake.
// One narrow door over the per-scene managers (GameManager, ObjectManager,
// ParticleManager, PlayerInput), whose Instance members stay underneath. Every
// call is safe outside a stage: it answers null, false or does nothing.
//
//   if (Game::isFutureVision()) return;          // a rehearsal: the goal ignores it
//   Game::playSound(Game::sounds().Audio_bearTrap, 1.0f);
//   Game::shakeCamera(0.1f, 0.2f, 0.3f, 1.0f);
#include <string>

#include "flow/BlockParticleType.h"
#include "flow/ParticleManager.h"
#include "platform/core/Math.h"

namespace hl {

class AudioSource;
class GameManager;
class GameObject;
class PlayerController;
class PlayerInput;
class SlotPower;
class SoundDatas;

class Game {
public:
    // --- the stage and its chicken
    static GameManager* manager();
    static PlayerController* player();
    static GameObject* playerObject();
    static PlayerInput* input();
    // Play runs: the start screen has gone and the stage is not over.
    static bool isPlaying();
    static bool isBossStage();

    // --- the powers, as the rest of the game tests them
    static SlotPower* livePower();
    // The brown chicken's future vision runs (slot 1 live and running).
    static bool isFutureVision();
    // The brown chicken's slot is live but its power is not running: what is
    // set off now is set off for real.
    static bool isForesightReady();
    // The blue chicken's acceleration runs (slot 2 live and running).
    static bool isTimeFaster();

    // --- sounds
    // On a given source; dropped when the source's volume is 0 (paused effects).
    static void setAudio(AudioSource* source, const std::string& clip, float volume, bool loop);
    // Once, over whatever the source plays.
    static void setAudioImmediate(AudioSource* source, const std::string& clip, float volume);
    // On the stage's shared source, once over what plays.
    static void playSound(const std::string& clip, float volume);
    // The stage's sound table (empty outside a stage).
    static const SoundDatas& sounds();

    // --- effects
    // The next pooled effect of kind T at a place, or null when T has no pool.
    template <class T>
    static T* effect(Vec2 position) {
        return ParticleManager::CreateParticle<T>(position);
    }
    static GameObject* blockDebris(BlockParticleType type, Vec2 position, float destroyTime);
    static void shakeCamera(float attack, float sustain, float decay, float force);

    // --- objects made during play
    // Where objects created during play go (the stage's spawn container, or the scene root).
    static GameObject* spawnContainer();
    // Records an object released while the future runs; the item blocks'
    // Reset destroys these when the future ends.
    static void noteCreatedWhileFuture(GameObject* object);
};

}  // namespace hl
