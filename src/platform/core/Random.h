#pragma once
// Seeded random numbers. Every random choice the game makes goes through one
// engine-owned generator, so a run with the same seed and input repeats exactly.
#include <cstdint>

namespace hl {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint32_t next();                 // 32 uniform bits
    int range(int minInclusive, int maxExclusive);  // [min, max); min when the range is empty
    float range(float minInclusive, float maxInclusive);
    float value();                        // [0, 1)

private:
    // PCG32 (O'Neill): tiny state, good statistics, identical on every platform.
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
    std::uint64_t seed_ = 1;
};

}  // namespace hl
