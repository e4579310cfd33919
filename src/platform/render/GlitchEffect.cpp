/*
 * Rolls new bands and a new channel shift per step from a seeded generator and three strengths.
 * All steps write the same frame, so a reference returned earlier shows the newest glitch. A
 * strength of zero draws no random numbers, so repeating a run takes the same strengths at the
 * same steps as well as the same seed.
 */
#include "platform/render/GlitchEffect.h"

#include "platform/core/Math.h"

namespace hl {

GlitchEffect::GlitchEffect(std::uint64_t seed) : state_(seed) {}

void GlitchEffect::setIntensity(float v) { intensity_ = clamp01(v); }
void GlitchEffect::setFlipIntensity(float v) { flipIntensity_ = clamp01(v); }
void GlitchEffect::setColorIntensity(float v) { colorIntensity_ = clamp01(v); }

// Restarts the sequence and empties the current frame but leaves the strengths as they are.
void GlitchEffect::reseed(std::uint64_t seed) {
    state_ = seed;
    frame_ = {};
}

// splitmix64: tiny, and the same on every platform, unlike std distributions.
float GlitchEffect::next01() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can reach 0 but never 1.
    return float(z >> 40) / float(1u << 24);
}

const GlitchFrame& GlitchEffect::step() {
    frame_.bands.clear();
    frame_.channelShift = 0.0f;
    if (intensity_ > 0.0f) {
        // A handful of thin slices torn sideways; stronger glitches tear more and further.
        const int candidates = 1 + static_cast<int>(next01() * 6.0f);
        for (int i = 0; i < candidates; ++i) {
            // All four numbers are drawn before the test, so a dropped candidate uses up as many
            // as a kept one.
            const float keep = next01(), top = next01(), height = next01(), shift = next01();
            if (keep > 0.25f + 0.75f * intensity_) continue;
            GlitchBand b;
            b.top = top * 0.95f;
            b.height = 0.01f + height * (0.02f + 0.12f * intensity_);
            // Maps 0..1 to both directions: a roll of 0.75 at intensity 0.5 gives 0.5 * 0.06, or
            // 0.03 of the width.
            b.shift = (shift * 2.0f - 1.0f) * 0.12f * intensity_;
            frame_.bands.push_back(b);
        }
    }
    if (flipIntensity_ > 0.0f) {
        const float chance = next01(), top = next01(), height = next01();
        if (chance < flipIntensity_) {
            GlitchBand b;
            b.top = top * 0.9f;
            b.height = 0.04f + height * 0.25f * flipIntensity_;
            b.flip = true;
            frame_.bands.push_back(b);
        }
    }
    if (colorIntensity_ > 0.0f) {
        const float amount = next01(), sign = next01();
        frame_.channelShift = colorIntensity_ * 0.02f * (0.5f + 0.5f * amount) * (sign < 0.5f ? -1.0f : 1.0f);
    }
    return frame_;
}

}  // namespace hl
