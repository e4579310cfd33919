#pragma once
// A parsed score: instruments, and per channel the notes in ticks, already
// expanded from patterns and repeats and tiled to the length of the piece.
#include <cstdint>
#include <string>
#include <vector>

#include "synth/SoundRecipe.h"

namespace hl::synth {

struct ScoreInstrument {
    std::string name;
    SoundRecipe recipe;
};

struct ScoreNote {
    std::int64_t start = 0;   // ticks from the start of the piece
    std::int64_t length = 0;  // ticks, as written (the instrument's gate shortens it)
    double frequency = 0.0;   // Hz
    int instrument = 0;       // index into Score::instruments
};

struct ScoreChannel {
    std::string name;
    double volume = 0.5;
    double pan = 0.0;  // -1 left .. 1 right
    std::vector<ScoreNote> notes;
};

struct Score {
    static constexpr std::int64_t kTicksPerWhole = 192;  // a quarter note is 48; triplets stay whole
    static constexpr std::int64_t kSampleRate = 44100;

    int tempo = 120;                 // quarter notes per minute
    std::int64_t barTicks = 192;     // from the meter, 4/4 by default
    bool stereo = true;
    bool loop = true;                // release tails wrap to the start so the piece loops seamlessly
    double volume = 0.8;
    std::vector<ScoreInstrument> instruments;
    std::vector<ScoreChannel> channels;
    std::int64_t lengthTicks = 0;    // a whole number of bars

    std::int64_t tickToSample(std::int64_t tick) const {
        return tick * kSampleRate * 60 / (static_cast<std::int64_t>(tempo) * (kTicksPerWhole / 4));
    }
    std::int64_t lengthInSamples() const { return tickToSample(lengthTicks); }
    std::int64_t bars() const { return lengthTicks / barTicks; }
};

}  // namespace hl::synth
