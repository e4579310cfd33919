#pragma once
// The only randomness in the synthesizer: a small xorshift generator whose
// start comes from the recipe, so noise sounds the same on every render.
#include <cstdint>

namespace hl::synth {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // Uniform in [-1, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

}  // namespace hl::synth
