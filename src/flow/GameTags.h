#pragma once
// The tags and physics layers the stage's data gives its objects, named once
// for the code that tests them. A typo in one of these fails to build; a typo
// in a string would only never match.
#include <string_view>

namespace hl {

namespace tag {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Deadable = "DEADABLE";        // touching it kills the chicken
inline constexpr std::string_view Fallingable = "FALLINGABLE";  // the pits: a fall death
inline constexpr std::string_view Boss = "Boss";
inline constexpr std::string_view Object = "Object";
inline constexpr std::string_view TrapTrigger = "TrapTrigger";  // the areas that set traps off
}  // namespace tag

namespace layer {
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Object = "Object";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Deadable = "DEADABLE";
}  // namespace layer

}  // namespace hl
