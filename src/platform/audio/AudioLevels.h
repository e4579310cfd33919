#pragma once
// Shared guards for the numbers tweens and data feed into audio: a NaN from
// a broken tween must not poison a play position or a gain.
#include <algorithm>
#include <cmath>

namespace hl {

// Volume-like values live in 0..1; a non-finite value keeps the old one.
inline float sanitizeLevel(float value, float previous) {
    if (!std::isfinite(value)) return previous;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace hl
