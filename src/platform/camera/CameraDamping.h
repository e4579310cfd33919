#pragma once
// Frame-rate independent easing of the camera towards where it wants to be.
//
// A damping time d means: after d seconds of steady chase only 1% of the
// gap is left. The fraction left after t seconds is 0.01^(t / d), so two
// half steps give exactly the same fraction as one whole step. A damping of
// 0 (or less) jumps onto the target at once, even when no time passes.
#include "platform/core/Math.h"

namespace hl {

// Share of the gap still open after `dt` seconds with damping time `damping`.
float dampingRemainder(float damping, float dt);
// `current` moved towards `target` over `dt` seconds.
float dampTowards(float current, float target, float damping, float dt);

}  // namespace hl
