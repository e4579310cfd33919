#pragma once
// Second-order low- or high-pass (Butterworth, Q = 1/sqrt 2), used to round
// off bright chip waves and to thin out noise.
namespace hl::synth {

class BiquadFilter {
public:
    static BiquadFilter lowpass(double cutoff, double sampleRate);
    static BiquadFilter highpass(double cutoff, double sampleRate);
    static BiquadFilter passThrough();

    double process(double x);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace hl::synth
