#include "platform/camera/CameraDamping.h"

#include <cmath>

namespace hl {

namespace {
// ln(100): the gap shrinks to 1% over one damping time.
constexpr float kSettleRate = 4.605170186f;
}  // namespace

float dampingRemainder(float damping, float dt) {
    if (!(damping > 0.0f)) return 0.0f;  // also catches NaN from bad data
    if (!(dt > 0.0f)) return 1.0f;
    return std::exp(-kSettleRate * dt / damping);
}

float dampTowards(float current, float target, float damping, float dt) {
    const float left = dampingRemainder(damping, dt);
    if (left == 0.0f) return target;
    return target + (current - target) * left;
}

}  // namespace hl
