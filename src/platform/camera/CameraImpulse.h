#pragma once
// One camera shake: an envelope (rise over `attack`, hold over `sustain`,
// fall over `decay` seconds) times smooth noise in x and y. Pure values, so
// the same impulse gives the same offsets at the same times.
#include <cstdint>

#include "platform/core/Math.h"

namespace hl {

struct CameraImpulse {
    double startTime = 0.0;  // game time it was fired at
    float attack = 0.0f;
    float sustain = 0.0f;
    float decay = 0.0f;
    float amplitude = 0.0f;   // world units at full envelope
    float frequency = 15.0f;  // noise changes per second
    std::uint32_t seed = 0;

    float duration() const;
    // 0 before the start and after the end, 1 while sustained.
    float envelope(double now) const;
    // Camera displacement at `now`; each axis stays within ±amplitude.
    Vec2 offset(double now) const;
    bool finished(double now) const;
};

}  // namespace hl
