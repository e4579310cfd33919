/*
 * Computes a voice one sample at a time: the pitch at time t drives the oscillator, whose output
 * runs through the low-pass and then the high-pass before envelope, volume and tremolo scale it.
 * The oscillator and filters are built anew for each call and advance with each sample, so samples
 * must be produced in order.
 */
#include "synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/BiquadFilter.h"
#include "synth/Envelope.h"
#include "synth/Oscillator.h"

namespace hl::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kVibratoFadeIn = 0.08;  // seconds; a vibrato that starts at full depth warbles

double pitchOffset(const SoundRecipe& r, double t) {
    // Slide is a speed, so the offset is its integral: slide 12 with acceleration -8 gives 6 - 1 =
    // 5 semitones at half a second.
    double semis = r.slide * t + 0.5 * r.slideAccel * t * t;
    if (r.vibratoDepth > 0.0 && r.vibratoSpeed > 0.0 && t > r.vibratoDelay) {
        double since = t - r.vibratoDelay;
        double fade = std::min(1.0, since / kVibratoFadeIn);
        semis += r.vibratoDepth * fade * std::sin(kTwoPi * r.vibratoSpeed * since);
    }
    if (r.arpStep > 0.0 && !r.arpSteps.empty()) {
        auto n = static_cast<std::int64_t>(r.arpSteps.size());
        auto step = static_cast<std::int64_t>(t / r.arpStep);
        // With three steps of 0.1 s, t = 0.45 gives step 4: looping wraps it to index 1, otherwise
        // it stays on index 2.
        step = r.arpLoop ? step % n : std::min(step, n - 1);
        semis += r.arpSteps[static_cast<std::size_t>(step)];
    }
    return semis;
}

}  // namespace

std::int64_t VoiceRenderer::lengthInSamples(const SoundRecipe& recipe, double gate) {
    return static_cast<std::int64_t>(std::ceil((gate + recipe.release) * kSampleRate));
}

std::vector<float> VoiceRenderer::render(const SoundRecipe& r, double frequency, double gate, std::uint32_t seed) {
    const std::int64_t length = lengthInSamples(r, gate);
    std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
    Oscillator osc(r.wave, r.duty, seed, kSampleRate);
    Envelope env(r.attack, r.decay, r.sustain, gate, r.release);
    BiquadFilter low = r.lowpass > 0.0 ? BiquadFilter::lowpass(r.lowpass, kSampleRate) : BiquadFilter::passThrough();
    BiquadFilter high = r.highpass > 0.0 ? BiquadFilter::highpass(r.highpass, kSampleRate) : BiquadFilter::passThrough();

    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Twelve semitones double the frequency. The upper limit stays just under half the sample
        // rate, 22050 Hz.
        double f = std::clamp(frequency * std::exp2(pitchOffset(r, t) / 12.0), 10.0, 22000.0);
        double s = high.process(low.process(osc.next(f)));
        double amp = env.at(t) * r.volume;
        // The factor swings between 1 and 1 - depth, starting at 1, so tremolo only ever lowers
        // the level.
        if (r.tremoloDepth > 0.0 && r.tremoloSpeed > 0.0)
            amp *= 1.0 - r.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * r.tremoloSpeed * t));
        out[i] = static_cast<float>(s * amp);
    }
    return out;
}

}  // namespace hl::synth
