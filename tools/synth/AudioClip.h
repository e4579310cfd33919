#pragma once
// Rendered sound before it becomes a file: interleaved float samples.
#include <cstdint>
#include <vector>

namespace hl::synth {

struct AudioClip {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;  // interleaved, nominally -1..1

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

}  // namespace hl::synth
