#pragma once

namespace hl {

// MOVE is the walking step of a physics step, JUMP the jump attempt of a frame.
enum class Movetype { MOVE = 0, JUMP = 1 };

}  // namespace hl
