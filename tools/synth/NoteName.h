#pragma once
// Note names as authors write them: a letter, an optional sharp (#) or
// flat (b), and an octave 0..9, with c4 as middle C and a4 at 440 Hz.
#include <optional>
#include <string_view>

namespace hl::synth {

class NoteName {
public:
    // MIDI note number, or nothing when the text is not a note name.
    static std::optional<int> parse(std::string_view text);
    static double frequency(int midiNote);
};

}  // namespace hl::synth
