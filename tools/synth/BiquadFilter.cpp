/*
 * Computes normalized filter coefficients from a cutoff, then runs samples through them one at a
 * time, so each sound needs its own filter object.
 */
#include "synth/BiquadFilter.h"

#include <cmath>
#include <numbers>

namespace hl::synth {
namespace {

constexpr double kQ = 0.70710678118654752;

}  // namespace

BiquadFilter BiquadFilter::passThrough() { return BiquadFilter{}; }

BiquadFilter BiquadFilter::lowpass(double cutoff, double sampleRate) {
    BiquadFilter f;
    // Zero means off. A cutoff near half the sample rate also passes sound unchanged: at 44100 Hz
    // the limit is 19845.
    if (cutoff <= 0.0 || cutoff >= 0.45 * sampleRate) return f;
    double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    double alpha = std::sin(w) / (2.0 * kQ);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    // The b terms add up to 1 + a1 + a2, so a constant input keeps its level.
    f.b0_ = (1.0 - c) / 2.0 / a0;
    f.b1_ = (1.0 - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

BiquadFilter BiquadFilter::highpass(double cutoff, double sampleRate) {
    BiquadFilter f;
    if (cutoff <= 0.0 || cutoff >= 0.45 * sampleRate) return f;
    double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    double alpha = std::sin(w) / (2.0 * kQ);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    f.b0_ = (1.0 + c) / 2.0 / a0;
    f.b1_ = -(1.0 + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

double BiquadFilter::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or both slots would hold the same sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace hl::synth
