#pragma once
// The full-screen glitch shown while time is bent (and while the bat boss
// reverses the controls). Three strengths 0..1: displaced bands, upside-down
// jitter and a colour-channel split. A seeded generator stepped once per frame
// makes the same seed give the same glitches, frame for frame.
#include <cstdint>

#include "platform/render/GlitchFrame.h"

namespace hl {

class GlitchEffect {
public:
    explicit GlitchEffect(std::uint64_t seed = 0x5eed);

    void setIntensity(float v);
    void setFlipIntensity(float v);
    void setColorIntensity(float v);
    float intensity() const { return intensity_; }
    float flipIntensity() const { return flipIntensity_; }
    float colorIntensity() const { return colorIntensity_; }

    void reseed(std::uint64_t seed);
    // Advance one frame and return its glitch (empty when all strengths are 0).
    const GlitchFrame& step();
    const GlitchFrame& current() const { return frame_; }

private:
    float next01();

    std::uint64_t state_;
    float intensity_ = 0.0f, flipIntensity_ = 0.0f, colorIntensity_ = 0.0f;
    GlitchFrame frame_;
};

}  // namespace hl
