#pragma once

namespace hl {

// What an enemy is doing: standing, walking to a chosen place (the bat: flying
// home), following the chicken, or lying dead.
enum class EnemyState { Idle = 0, Walk = 1, Chase = 2, Die = 3 };

const char* toString(EnemyState state);

}  // namespace hl
