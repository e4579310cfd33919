#pragma once
// One waveform generator. Square and saw edges are smoothed (polyBLEP) so
// high notes keep their pitch instead of turning into aliasing hash.
#include <cstdint>

#include "synth/NoiseSource.h"
#include "synth/SoundRecipe.h"

namespace hl::synth {

class Oscillator {
public:
    Oscillator(Waveform wave, double duty, std::uint32_t seed, double sampleRate);

    // Next sample in [-1, 1] at the given frequency (Hz).
    double next(double frequency);

private:
    Waveform wave_;
    double duty_;
    double sampleRate_;
    double phase_ = 0.0;
    double held_ = 0.0;  // noise: value held until the phase wraps
    NoiseSource noise_;
};

}  // namespace hl::synth
