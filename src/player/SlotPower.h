#pragma once
// What the chicken asks of the power on an ability slot. Every power derives
// from it (through abilities/Ability), and the chicken reaches it with a typed
// lookup on the slot object (PlayerController::slotPower), so that a call the
// power does not have fails to build instead of failing quietly at run time.
#include "player/IAbility.h"

namespace hl {

class SlotPower : public IAbility {
public:
    // The power's altered time is running (its isAbilityEnable).
    virtual bool isRunning() const = 0;

    // A deadly touch reached the chicken. True when the power takes it instead
    // of the chicken (the barrier's shield, then its invincibility); the
    // chicken then lives on.
    virtual bool absorbDeadlyHit() { return false; }

    // The chicken's death animation ended while this power ran: the power
    // ends and puts the chicken back (the foresight returns to the present).
    virtual void ResetPlayer() {}
};

}  // namespace hl
