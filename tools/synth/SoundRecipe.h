#pragma once
// One synthesized voice: what an effect recipe describes, and what a score
// instrument describes for each of its notes.
#include <cstdint>
#include <vector>

namespace hl::synth {

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

struct SoundRecipe {
    Waveform wave = Waveform::Square;
    double duty = 0.5;            // square only: share of the period spent high
    double frequency = 440.0;     // Hz; score notes replace it, drum hits keep it
    double slide = 0.0;           // semitones per second
    double slideAccel = 0.0;      // semitones per second, per second

    double attack = 0.005;        // seconds
    double decay = 0.05;          // seconds, from peak down to sustain
    double sustain = 0.7;         // level 0..1
    double hold = 0.1;            // effects: seconds spent at sustain before release
    double release = 0.08;        // seconds
    double gate = 0.9;            // scores: share of the written note length the key is down

    double vibratoDepth = 0.0;    // semitones
    double vibratoSpeed = 0.0;    // Hz
    double vibratoDelay = 0.0;    // seconds before the vibrato sets in

    double arpStep = 0.0;         // seconds per step; 0 = no arpeggio
    std::vector<int> arpSteps;    // semitone offsets, played in order
    bool arpLoop = false;         // false: stay on the last step

    double tremoloDepth = 0.0;    // 0..1
    double tremoloSpeed = 0.0;    // Hz

    double lowpass = 0.0;         // cutoff Hz, 0 = off
    double highpass = 0.0;        // cutoff Hz, 0 = off
    double volume = 0.8;          // 0..1
    std::uint32_t seed = 1;       // noise generator start

    // How long the key is down in an effect.
    double effectGate() const { return attack + decay + hold; }
    double effectDuration() const { return effectGate() + release; }
};

}  // namespace hl::synth
