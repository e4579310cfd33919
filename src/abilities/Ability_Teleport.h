#pragma once
// The sky-blue chicken's teleport, aimed like a joystick: the finger that
// pressed the ability button drags a knob around the button, and the marker
// goes that way, up to radius x teleportPower (10 units) from the chicken.
// With K (or the pad's button) held, the arrows (or the stick) move the knob
// instead. Letting go of the ability control teleports.
#include "abilities/TeleportAbility.h"

namespace hl {

class RectTransform;

class Ability_Teleport : public TeleportAbility {
public:
    Ref<GameObject> defaultParent;
    Ref<GameObject> joystick;
    Ref<GameObject> joystickBack;
    Ref<RectTransform> joystickRect;
    float fSqr = 0.0f;
    float radius = 1.0f;
    float teleportPower = 10.0f;
    int touchFingerId = 0;

    static void describe(TypeBuilder<Ability_Teleport>& t);

    void start() override;
    void OnAbility() override;
    void ResetPlayer() override;
    void Using() override;
    void SetTeleportPos();

    // The knob's offset from the base, in world units (at most radius).
    Vec2 knobOffset() const { return knob_; }

private:
    // The finger that aims, while it is down.
    const Touch* aimingTouch() const;
    // Puts the base over the on-screen ability button (where the finger went down).
    void placeBase();
    Vec2 baseCanvasCentre() const;

    Vec2 knob_{};
};

}  // namespace hl
