#pragma once
// Mixes every note of a score into one clip.
#include "synth/AudioClip.h"
#include "synth/Score.h"

namespace hl::synth {

class ScoreRenderer {
public:
    static AudioClip render(const Score& score);
};

}  // namespace hl::synth
