#pragma once

namespace hl {

// DEAD lasts from the first death until the stage reloads.
enum class PlayerState { NORMAL = 0, DEAD = 1 };

}  // namespace hl
