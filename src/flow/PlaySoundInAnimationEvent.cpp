/*
 * Plays a sound from a list by index, through an operation registered under the name PlaySound.
 * The saved sound-effects setting is applied once, in awake, so a later change to it does not
 * reach this source from here.
 */
#include "flow/PlaySoundInAnimationEvent.h"

#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"

namespace hl {

void PlaySoundInAnimationEvent::describe(TypeBuilder<PlaySoundInAnimationEvent>& t) {
    t.field("sfxSource", &PlaySoundInAnimationEvent::sfxSource)
        .field("isCutScene", &PlaySoundInAnimationEvent::isCutScene)
        .field("sounds", &PlaySoundInAnimationEvent::sounds)
        .operation("PlaySound", &PlaySoundInAnimationEvent::PlaySound);
}

void PlaySoundInAnimationEvent::awake() {
    AudioSource* source = sfxSource.get();
    if (!source) return;
    // Without a preferences store, sound effects count as on.
    const bool sfxOn = Preferences::available() ? Preferences::secure().getBool(SaveKeys::sfx, true) : true;
    if (!sfxOn) source->setMute(true);
}

void PlaySoundInAnimationEvent::PlaySound(int index) {
    // Tested before the index, so a cutscene copy with an empty list logs no error.
    if (isCutScene) return;
    if (index < 0 || index >= static_cast<int>(sounds.size())) {
        Log::error("Index out of range");
        return;
    }
    if (AudioSource* source = sfxSource.get()) source->playOneShot(sounds[static_cast<std::size_t>(index)].clip, 1.0f);
}

}  // namespace hl
