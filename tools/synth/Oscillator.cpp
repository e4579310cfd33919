#include "synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl::synth {
namespace {

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, double duty, std::uint32_t seed, double sampleRate)
    : wave_(wave), duty_(duty), sampleRate_(sampleRate), noise_(seed) {
    if (wave_ == Waveform::Noise) held_ = noise_.next();
}

double Oscillator::next(double frequency) {
    const double dt = std::clamp(frequency / sampleRate_, 0.0, 0.5);
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
        case Waveform::Square: {
            out = t < duty_ ? 1.0 : -1.0;
            out += polyBlep(t, dt);
            double fall = t + 1.0 - duty_;
            out -= polyBlep(fall - std::floor(fall), dt);
            // A narrow pulse is not centred: take its DC off like a real output
            // stage, then scale so its peak is 1 again and `volume` means the same
            // for every duty.
            out = (out - (2.0 * duty_ - 1.0)) / (2.0 * std::max(duty_, 1.0 - duty_));
            break;
        }
        case Waveform::Saw:
            out = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Waveform::Triangle:
            // Starts at zero like the sine, so a fast attack does not click.
            out = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
            break;
        case Waveform::Sine:
            out = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Noise:
            out = held_;
            break;
    }
    // Noise may step every sample at most, whatever the pitch asks for.
    double step = wave_ == Waveform::Noise ? std::min(frequency / sampleRate_, 1.0) : dt;
    phase_ += step;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Waveform::Noise) held_ = noise_.next();
    }
    return out;
}

}  // namespace hl::synth
