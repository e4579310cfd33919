#pragma once
// Renders one voice (an effect, or one note of a score) into mono samples.
#include <cstdint>
#include <vector>

#include "synth/SoundRecipe.h"

namespace hl::synth {

class VoiceRenderer {
public:
    static constexpr int kSampleRate = 44100;

    // `gate` seconds with the key down, then the recipe's release. The
    // result already carries the recipe's volume and ends at silence.
    static std::vector<float> render(const SoundRecipe& recipe, double frequency, double gate, std::uint32_t seed);

    static std::int64_t lengthInSamples(const SoundRecipe& recipe, double gate);
};

}  // namespace hl::synth
