#pragma once
// When the chicken counts as near a trap that acts on its own (the lightning
// strike, the repeating piece): within kTrapNearDistance on either side,
// measured as the distance between the two x coordinates. Subtracting the
// absolute values instead would call a chicken anywhere to the left of a trap
// near (both at positive x), and one across the origin from it far.
#include <cmath>

namespace hl {

inline constexpr float kTrapNearDistance = 8.0f;

inline bool isPlayerNear(float playerX, float trapX, float distance = kTrapNearDistance) {
    return std::fabs(playerX - trapX) < distance;
}

}  // namespace hl
