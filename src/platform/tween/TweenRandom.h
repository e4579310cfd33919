#pragma once
// A tiny seeded generator (xorshift64*) for shakes, so a run with the same
// seed shakes the same way bit for bit on every machine.
#include <cstdint>

namespace hl {

class TweenRandom {
public:
    explicit TweenRandom(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        // splitmix64 spreads nearby seeds apart and never leaves the state 0.
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = (z ^ (z >> 31)) | 1ull;
    }

    std::uint64_t nextU64() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

    // Uniform in [0, 1), from the top 24 bits so every value is exact in a float.
    float nextFloat() { return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * nextFloat(); }

private:
    std::uint64_t state_ = 1;
};

}  // namespace hl
