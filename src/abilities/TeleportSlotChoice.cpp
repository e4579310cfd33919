#include "abilities/TeleportSlotChoice.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerController.h"

namespace hl {

void TeleportSlotChoice::describe(TypeBuilder<TeleportSlotChoice>& t) {
    t.field("joystickSlot", &TeleportSlotChoice::joystickSlot)
        .field("pointerSlot", &TeleportSlotChoice::pointerSlot)
        .field("usePointerAim", &TeleportSlotChoice::usePointerAim);
}

bool TeleportSlotChoice::pointerChosen() const {
    if (!Preferences::available()) return usePointerAim;
    return Preferences::plain().getInt(kPrefKey, usePointerAim ? 1 : 0) != 0;
}

void TeleportSlotChoice::awake() {
    // Every object of the scene wakes before the first start, so the chicken
    // sees the chosen slot when it picks its live one.
    PlayerController* p = gameObject().getComponentInParent<PlayerController>();
    if (!p || static_cast<int>(p->abilitys.size()) <= kTeleportSlot) return;
    GameObject* chosen = pointerChosen() ? pointerSlot.get() : joystickSlot.get();
    if (!chosen) return;
    GameObject* other = chosen == pointerSlot.get() ? joystickSlot.get() : pointerSlot.get();
    if (other) other->setActive(false);
    p->abilitys[kTeleportSlot] = chosen;
}

}  // namespace hl
