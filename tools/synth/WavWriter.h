#pragma once
// 16-bit PCM WAV, written byte by byte so the file is the same on any host.
#include <cstdint>
#include <string>
#include <vector>

#include "synth/AudioClip.h"

namespace hl::synth {

class WavWriter {
public:
    // The whole file in memory. `clipped` receives the number of samples
    // that had to be limited to full scale.
    static std::vector<std::uint8_t> encode(const AudioClip& clip, std::int64_t* clipped = nullptr);

    // Writes bytes (of any format) through a temporary file and a rename, so a failed or
    // interrupted render never leaves a half file that looks up to date.
    static bool save(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);
};

}  // namespace hl::synth
