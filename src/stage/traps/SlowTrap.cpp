/*
 * Replaces the player's speed on entry and gives the stored one back on exit. In between, the stay
 * handler takes over a speed changed by acceleration as the new one to give back.
 */
#include "stage/traps/SlowTrap.h"

#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "player/PlayerController.h"
#include "stage/traps/TrapPlayer.h"

namespace hl {

void SlowTrap::describe(TypeBuilder<SlowTrap>& t) {
    t.field("playerSlow", &SlowTrap::playerSlow).runtimeField("playerDefaultSpeed", &SlowTrap::playerDefaultSpeed);
}

void SlowTrap::onContactEnter(const ContactReport& report) {
    PlayerController* p = trapPlayer::livingToucher(report);
    if (!p) return;
    playerDefaultSpeed = p->speed;
    // Assigned outright, not multiplied: with 0.75, players arriving at 1 and at 2 both move at
    // 0.75.
    p->speed = playerSlow;
}

void SlowTrap::onContactStay(const ContactReport& report) {
    PlayerController* p = trapPlayer::livingToucher(report);
    // Only acceleration changes the speed of a chicken standing here.
    if (!p || !p->isSlotActive(PlayerController::kTimeFasterSlot)) return;
    // Exact comparison works because the speed was copied from playerSlow itself.
    if (p->speed != playerSlow) {
        playerDefaultSpeed = p->speed;
        p->speed = playerSlow;
    }
}

void SlowTrap::onContactExit(const ContactReport& report) {
    PlayerController* p = trapPlayer::livingToucher(report);
    if (!p) return;
    // Changed meanwhile by something else: back to the plain speed.
    p->speed = p->speed == playerSlow ? playerDefaultSpeed : 1.0f;
}

}  // namespace hl
