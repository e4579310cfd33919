#pragma once

namespace hl {

// What a GameUI element shows.
enum class UIType { TIMERTEXT = 0 };

}  // namespace hl
