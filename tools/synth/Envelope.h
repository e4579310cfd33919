#pragma once
// Linear attack-decay-sustain-release. The key is down for `gate` seconds;
// a gate shorter than attack + decay releases from wherever the level got to.
namespace hl::synth {

class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double gate, double release);

    double at(double t) const;  // level 0..1, t in seconds from the key press
    double length() const { return gate_ + release_; }

private:
    double held(double t) const;  // level while the key is down

    double attack_, decay_, sustain_, gate_, release_;
    double releaseFrom_;
};

}  // namespace hl::synth
