#pragma once
// Which of the two teleports the sky-blue chicken carries on slot 4: the
// joystick one (Ability_Teleport, the default) or the pointer one
// (Ability_TeleportRemaked). It sits on the slots' parent and, when the
// pointer one is chosen, points the chicken's slot 4 at it before the chicken
// picks its live slot.
//
// The choice: the field usePointerAim (set in the prefab or the scene), or
// the plain setting "teleportPointerAim" in prefs.json (1 the pointer, 0 the
// joystick), which wins when it is there.
#include "platform/core/ComponentDecl.h"

namespace hl {

class TeleportSlotChoice : public Component {
public:
    static constexpr const char* kPrefKey = "teleportPointerAim";
    static constexpr int kTeleportSlot = 4;

    Ref<GameObject> joystickSlot;
    Ref<GameObject> pointerSlot;
    bool usePointerAim = false;

    static void describe(TypeBuilder<TeleportSlotChoice>& t);

    void awake() override;

    // The choice as it stands now (the setting over the field).
    bool pointerChosen() const;
};

}  // namespace hl
