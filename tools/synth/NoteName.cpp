/*
 * Maps a note name to a MIDI number and that number to a pitch in equal temperament.
 */
#include "synth/NoteName.h"

#include <cmath>

namespace hl::synth {

std::optional<int> NoteName::parse(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = text[0];
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int semitone = kLetter[letter - 'a'];
    std::size_t i = 1;
    if (text.size() == 3) {
        if (text[1] == '#') semitone += 1;
        else if (text[1] == 'b') semitone -= 1;
        else return std::nullopt;
        i = 2;
    }
    char octave = text[i];
    if (octave < '0' || octave > '9') return std::nullopt;
    // c4 gives (4 + 1) * 12 + 0 = 60. Flats may cross the octave: cb4 is 59, the same as b3.
    return (octave - '0' + 1) * 12 + semitone;
}

double NoteName::frequency(int midiNote) {
    // Twelve semitones double the pitch: 69 gives 440 Hz, 81 gives 880.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace hl::synth
