#pragma once
// The sky-blue chicken's teleport aimed with the pointer: after the press,
// touching (or clicking) the stage and dragging moves the marker, up to
// teleportDist (5 units) from the chicken; lifting teleports, one frame later.
// The chicken can neither walk nor jump meanwhile. The arrows (or the stick)
// move the marker too, and a second press of the ability control teleports,
// so a keyboard or a pad alone is never stuck aiming.
#include "abilities/TeleportAbility.h"

namespace hl {

class Ability_TeleportRemaked : public TeleportAbility {
public:
    float teleportDist = 5.0f;
    bool isSkillActive = false;
    bool isTeleporting = false;

    static void describe(TypeBuilder<Ability_TeleportRemaked>& t);

    void start() override;
    void OnAbility() override;
    void ResetPlayer() override;
    void Using() override;
    void SetTeleportPos();

    // The primary pointer as this power reads it: the mouse, or else the newest finger.
    struct Pointer {
        bool pressed = false;
        bool released = false;
        Vec2 position{};
    };
    static Pointer primaryPointer();

private:
    // The aim is let go: the jump comes in the next frame.
    void Release();

    Vec2 keyAim_{};  // the arrows' destination, relative to the chicken
};

}  // namespace hl
