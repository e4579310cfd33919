#pragma once
// Which on-screen button a MobileController is. The values are stored in
// scene data, so they never change.
namespace hl {

enum class ControllerType { LEFT = 0, RIGHT = 1, JUMP = 2, ABILITY = 3, INTERACTION = 4 };

}  // namespace hl
