/*
 * Turns a time into a level without keeping state, so times may be asked for in any order.
 */
#include "synth/Envelope.h"

#include <algorithm>

namespace hl::synth {

Envelope::Envelope(double attack, double decay, double sustain, double gate, double release)
    : attack_(attack), decay_(decay), sustain_(sustain), gate_(gate), release_(release) {
    releaseFrom_ = held(gate_);
}

double Envelope::held(double t) const {
    // A zero attack skips this branch, so nothing divides by zero.
    if (t < attack_) return t / attack_;
    t -= attack_;
    if (t < decay_) return 1.0 + (sustain_ - 1.0) * (t / decay_);
    return sustain_;
}

double Envelope::at(double t) const {
    if (t < 0.0) return 0.0;
    if (t < gate_) return held(t);
    // Likewise, a zero release cuts to silence at once.
    if (release_ <= 0.0) return 0.0;
    double r = (t - gate_) / release_;
    return r >= 1.0 ? 0.0 : releaseFrom_ * (1.0 - r);
}

}  // namespace hl::synth
