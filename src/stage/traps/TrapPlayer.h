#pragma once
// How the traps reach the stage chicken: its body, the catch of the bear trap
// and the red scarecrow (the deadly hit first, which the shield may take, then
// the chicken held where the trap is, at a standstill), and whether a touch
// came from the chicken while it is alive.
#include "platform/core/Math.h"

namespace hl {

class PlayerController;
class Rigidbody2D;
struct ContactReport;

namespace trapPlayer {

// The stage chicken's body, or null outside a stage.
Rigidbody2D* body();
// GameOver of the stage chicken, then `chickenBody` moved to `at` and stopped.
void catchAt(Vec2 at, Rigidbody2D* chickenBody);
// The stage chicken when the touch is its own and it is not dead, else null.
PlayerController* livingToucher(const ContactReport& report);

}  // namespace trapPlayer
}  // namespace hl
