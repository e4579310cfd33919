/*
 * Aims a teleport by dragging on the stage or with the arrows, and jumps in the step after the aim
 * is let go. isAbilityEnable covers the whole use, isSkillActive the aiming part of it, and
 * isTeleporting the time a pointer drags. Release clears the last two but leaves isAbilityEnable
 * on, which is what makes the next Using reset and jump.
 */
#include "abilities/Ability_TeleportRemaked.h"

#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace hl {

void Ability_TeleportRemaked::describe(TypeBuilder<Ability_TeleportRemaked>& t) {
    t.field("teleportDist", &Ability_TeleportRemaked::teleportDist)
        .runtimeField("isSkillActive", &Ability_TeleportRemaked::isSkillActive)
        .runtimeField("isTeleporting", &Ability_TeleportRemaked::isTeleporting);
}

// Its cooldown stays 30 s even before the first chicken choice.
void Ability_TeleportRemaked::start() {}

// Mouse activity wins over touches. With neither, both flags stay false and the position is zero,
// so callers should look at the flags before trusting the position.
Ability_TeleportRemaked::Pointer Ability_TeleportRemaked::primaryPointer() {
    Pointer p;
    const Input* in = Input::instance();
    if (!in) return p;
    if (in->pointerPressed() || in->pointerHeld() || in->pointerReleased()) {
        p.pressed = in->pointerPressed();
        p.released = in->pointerReleased();
        p.position = in->pointerPosition();
        return p;
    }
    // Touch screens feed fingers, not the mouse: the newest finger points.
    if (in->touches().empty()) return p;
    const Touch& t = in->touches().back();
    p.pressed = t.phase == Touch::Phase::Began;
    p.released = t.phase == Touch::Phase::Ended;
    p.position = t.position;
    return p;
}

void Ability_TeleportRemaked::OnAbility() {
    if (isAbilityEnable) {
        // A second press lets go of the aim.
        if (isSkillActive) Release();
        return;
    }
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    findPieces();
    teleportPos = chickenPosition();
    ShowTeleport();
    isAbilityEnable = true;
    isSkillActive = true;
    isTeleporting = false;
    keyAim_ = {};
    ShowMarkers(true);
    SlowTime();
    // Holds the chicken still during the aim; ResetPlayer gives the speed back as 1.
    if (PlayerController* p = chicken()) p->speed = 0.0f;
    FadeArea(1.0f);
    if (GameManager* gm = GameManager::Instance) gm->Timer();
    StartClockOverlay();
}

void Ability_TeleportRemaked::Release() {
    isSkillActive = false;
    isTeleporting = false;
    FadeArea(0.0f);
}

void Ability_TeleportRemaked::Using() {
    if (!isAbilityEnable) return;
    // Tested before the pointer is read, so a Release further down takes effect on the next call
    // and not in this one.
    if (!isSkillActive) {
        ResetPlayer();
        Jump();
        return;
    }
    // A drag takes precedence over the arrows, which are read only while no pointer is down.
    if (isTeleporting) {
        SetTeleportPos();
    } else if (keyDirection() != Vec2{}) {
        keyAim_ = steerWithKeys(keyAim_, teleportDist);
        TryDestination(chickenPosition() + keyAim_);
    }
    // Read after the aim has moved, so a lift still uses its final position. A release counts only
    // once a press has been seen during this aim; the finger leaving the ability button does not
    // trigger the jump by itself.
    const Pointer ptr = primaryPointer();
    if (ptr.pressed) isTeleporting = true;
    if (isTeleporting && ptr.released) Release();
}

void Ability_TeleportRemaked::SetTeleportPos() {
    const Vec2 from = chickenPosition();
    const Vec2 v = canvasToWorld(primaryPointer().position) - from;
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // The length test guards against a pointer exactly on the chicken. With teleportDist 5, a
    // pointer 8 units away aims 5 units out, and one 3 units away aims at the pointer itself.
    const Vec2 d = len > 0.0f ? v * (1.0f / len) : Vec2{};
    keyAim_ = d * std::min(len, teleportDist);  // the arrows go on from where the pointer left it
    TryDestination(from + keyAim_);
}

void Ability_TeleportRemaked::ResetPlayer() {
    TeleportAbility::ResetPlayer();
    if (PlayerController* p = chicken()) p->speed = 1.0f;
    isSkillActive = false;
    isTeleporting = false;
}

}  // namespace hl
