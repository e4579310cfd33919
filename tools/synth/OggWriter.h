#pragma once
// Ogg Vorbis for the music: a few megabytes instead of tens, and the game
// streams it as it plays. The encode takes no clock and no random input (a
// fixed stream serial number, fixed settings), so the same clip gives the
// same bytes on every run and machine with the same libvorbis.
#include <cstdint>
#include <vector>

#include "synth/AudioClip.h"

namespace hl::synth {

class OggWriter {
public:
    // Variable bit rate at this quality (-0.1..1); 0.4 is nominally 128 kbit/s
    // for 44.1 kHz stereo (the synthesized pieces come out near 100), where
    // they lose nothing audible.
    static constexpr float kQuality = 0.4f;
    // Any constant: the serial only tells the streams of one file apart.
    static constexpr int kStreamSerial = 0x68656e6c;

    // The whole file in memory; empty if libvorbis refuses the clip's shape.
    // `clipped` receives the number of samples limited to full scale.
    static std::vector<std::uint8_t> encode(const AudioClip& clip, std::int64_t* clipped = nullptr);
};

}  // namespace hl::synth
