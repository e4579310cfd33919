#pragma once
// Sounds fired from animation clips: an event calls PlaySound with the index
// of the clip in `sounds`. Cutscene copies stay silent (their timelines bring
// their own sound).
#include <vector>

#include "flow/SoundInfo.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class AudioSource;

class PlaySoundInAnimationEvent : public Component {
public:
    Ref<AudioSource> sfxSource;
    bool isCutScene = false;
    std::vector<SoundInfo> sounds;

    static void describe(TypeBuilder<PlaySoundInAnimationEvent>& t);

    void awake() override;
    void PlaySound(int index);
};

}  // namespace hl
