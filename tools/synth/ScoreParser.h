#pragma once
// Reads a score: header settings, instrument / pattern / channel blocks.
// The notation is described at the top of main.cpp and in
// assets/audio/README.md.
#include <string_view>

#include "synth/Score.h"

namespace hl::synth {

class ScoreParser {
public:
    // Throws SynthError naming the first bad line.
    static Score parse(std::string_view text);

    static constexpr double kMaxSeconds = 600.0;
    static constexpr std::size_t kMaxTokens = 200000;  // after patterns and repeats are expanded
    static constexpr int kMaxRepeatNesting = 8;        // [ [ ... ]x2 ]x4 : groups inside groups
    static constexpr std::size_t kMaxChannels = 16;
    // The whole piece once shorter channels repeat to its length: its notes,
    // and how long they sound in all, summed over every note.
    static constexpr std::size_t kMaxNotes = 200000;
    static constexpr double kMaxVoiceSeconds = 1800.0;  // the shipped scores: 241 s at most
};

}  // namespace hl::synth
