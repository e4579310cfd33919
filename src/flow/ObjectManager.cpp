/*
 * Publishes the scene's manager through a static pointer and plays sounds on the audio source
 * found on its own object. PlaySound is static, so callers need no reference; before awake or
 * after onDestroy it does nothing.
 */
#include "flow/ObjectManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"

namespace hl {

ObjectManager* ObjectManager::Instance = nullptr;

void ObjectManager::describe(TypeBuilder<ObjectManager>& t) {
    t.field("Spr_bearTrapDefault", &ObjectManager::Spr_bearTrapDefault)
        .field("Spr_bearTrapTriggered", &ObjectManager::Spr_bearTrapTriggered)
        .field("Spr_questionBlockDefault", &ObjectManager::Spr_questionBlockDefault)
        .field("Spr_questionBlockTriggered", &ObjectManager::Spr_questionBlockTriggered)
        .field("soundData", &ObjectManager::soundData);
}

void ObjectManager::awake() {
    Instance = this;
    audioSource = gameObject().getComponent<AudioSource>();
    createdObjectWhileFutureList.clear();
}

void ObjectManager::onDestroy() {
    // A newer manager may already have taken Instance in its awake, and that pointer must survive
    // the end of this one.
    if (Instance == this) Instance = nullptr;
}

void ObjectManager::PlaySound(const std::string& audio, float volume, bool immediate) {
    if (!Instance) return;
    AudioSource* source = Instance->audioSource.get();
    if (!source || audio.empty()) return;
    // The volume is set on the shared source itself, not on the one clip.
    source->setVolume(volume);
    if (immediate) {
        source->playOneShot(audio);
        return;
    }
    // Whether it plays is asked before the swap: a playing source takes the new
    // clip without being started again.
    const bool wasPlaying = source->isPlaying();
    source->setClip(audio);
    if (!wasPlaying) source->play();
}

}  // namespace hl
