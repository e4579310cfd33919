#pragma once
// Turns one recipe file into a clip: *.sfx is an effect, *.score a piece.
#include <string>
#include <string_view>

#include "synth/AudioClip.h"

namespace hl::synth {

class Synthesizer {
public:
    // Throws SynthError (line 0 for faults of the whole file).
    static AudioClip renderFile(const std::string& path);
    static AudioClip renderEffect(std::string_view text);
    static AudioClip renderScore(std::string_view text);

    static constexpr std::size_t kMaxFileBytes = 1 << 20;
};

}  // namespace hl::synth
