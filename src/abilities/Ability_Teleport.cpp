/*
 * Aims a teleport with a joystick knob while the game runs slowed, and jumps when the ability
 * control is let go. OnAbility sets the aim up and raises isAbilityEnable; from then on Using
 * either moves the aim through SetTeleportPos or, once the hold ends, resets and jumps. Finger and
 * keys both end in knob_, an offset in world units no longer than radius, and the knob's drawing
 * and the tried destination are derived from it.
 */
#include "abilities/Ability_Teleport.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "player/ControllerType.h"
#include "player/MobileController.h"
#include "player/PlayerInput.h"

namespace hl {

void Ability_Teleport::describe(TypeBuilder<Ability_Teleport>& t) {
    t.field("defaultParent", &Ability_Teleport::defaultParent)
        .field("joystick", &Ability_Teleport::joystick)
        .field("joystickBack", &Ability_Teleport::joystickBack)
        .field("joystickRect", &Ability_Teleport::joystickRect)
        .runtimeField("fSqr", &Ability_Teleport::fSqr)
        .field("radius", &Ability_Teleport::radius)
        .field("teleportPower", &Ability_Teleport::teleportPower)
        .runtimeField("touchFingerId", &Ability_Teleport::touchFingerId);
}

void Ability_Teleport::start() {
    AbilityStart();
    if (!joystickRect && joystick) joystickRect = joystick->getComponent<RectTransform>();
    if (joystickBack) joystickBack->setActive(false);
}

// Gives the centre in canvas units, so callers must pass it through canvasToWorld before comparing
// it with stage positions. Without a base it gives the origin.
Vec2 Ability_Teleport::baseCanvasCentre() const {
    const RectTransform* base = joystickBack ? joystickBack->getComponent<RectTransform>() : nullptr;
    if (!base) return {};
    const Rect r = base->layoutRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

void Ability_Teleport::placeBase() {
    RectTransform* base = joystickBack ? joystickBack->getComponent<RectTransform>() : nullptr;
    if (!base) return;
    for (MobileController* button : engine().scene().findObjectsOfType<MobileController>()) {
        if (button->controllerType != ControllerType::ABILITY) continue;
        const RectTransform* rect = button->gameObject().getComponent<RectTransform>();
        if (!rect) continue;
        const Rect at = rect->worldRect();
        const Rect parent = base->parentRect();
        // An anchored position counts from the anchor point, not from the parent's corner. With a
        // parent from x 0, 800 wide, and anchorMin.x 0.5 the anchor is at 400, so a button centred
        // at 740 puts the base at x 340.
        const Vec2 anchor{parent.x + base->anchorMin.x * parent.w, parent.y + base->anchorMin.y * parent.h};
        base->setAnchoredPosition(Vec2{at.x + at.w * 0.5f, at.y + at.h * 0.5f} - anchor);
        return;
    }
}

const Touch* Ability_Teleport::aimingTouch() const {
    const Input* in = Input::instance();
    if (!in) return nullptr;
    for (const Touch& t : in->touches())
        if (t.fingerId == touchFingerId && t.phase != Touch::Phase::Ended) return &t;
    // A lifted finger counts as none, so SetTeleportPos then falls back to the keys and starts
    // from the last knob_.
    return nullptr;
}

void Ability_Teleport::OnAbility() {
    if (isAbilityEnable) return;  // already aiming: the release ends it
    if (abilityCurrentCoolDown > 0.0f) {
        DeniedAbility();
        return;
    }
    findPieces();
    teleportPos = chickenPosition();
    isAbilityEnable = true;
    knob_ = {};
    fSqr = 0.0f;
    placeBase();
    if (joystickBack) joystickBack->setActive(true);
    ShowMarkers(true);
    ShowTeleport();
    if (GameObject* knob = joystick.get()) {
        // The positions are zeroed after the change of parent because they are relative to it; the
        // knob then starts at the centre of the base.
        knob->setParent(joystickBack.get(), false);
        knob->setLocalPosition({0.0f, 0.0f});
        if (RectTransform* rect = joystickRect.get()) rect->setAnchoredPosition({0.0f, 0.0f});
    }
    SlowTime();
    if (GameManager* gm = GameManager::Instance) gm->Timer();  // one timer second at once
    FadeArea(0.6f);
    StartClockOverlay();
    // The newest touch is taken as the finger that pressed the button, and aimingTouch follows
    // that id alone, so other fingers don't disturb the aim.
    if (const Input* in = Input::instance(); in && !in->touches().empty()) touchFingerId = in->touches().back().fingerId;
}

void Ability_Teleport::Using() {
    if (!isAbilityEnable) return;
    // A missing PlayerInput counts as letting go, so the aim cannot hang with time slowed.
    if (PlayerInput* input = PlayerInput::Instance; input && input->KeyAbilityHold) {
        SetTeleportPos();
        return;
    }
    FadeArea(0.0f);
    ResetPlayer();
    Jump();
}

void Ability_Teleport::SetTeleportPos() {
    const Vec2 baseCanvas = baseCanvasCentre();
    if (const Touch* finger = aimingTouch()) {
        const Vec2 base = canvasToWorld(baseCanvas);
        const Vec2 v = canvasToWorld(finger->position) - base;
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        // The length test avoids dividing by zero when the finger rests exactly on the centre. A
        // pull of 2.5 units with radius 1 leaves the knob 1 unit out in the same direction.
        const Vec2 d = len > 0.0f ? v * (1.0f / len) : Vec2{};
        knob_ = d * std::min(len, radius);
    } else {
        // No finger on the knob: the arrows move it, and it stays where they leave it.
        knob_ = steerWithKeys(knob_, radius);
    }
    fSqr = std::sqrt(knob_.x * knob_.x + knob_.y * knob_.y);
    const Vec2 d = fSqr > 0.0f ? knob_ * (1.0f / fSqr) : Vec2{};
    if (RectTransform* rect = joystickRect.get()) {
        // knob_ is in world units but the rect is placed in canvas units: at 0.02 world units per
        // canvas unit, an offset of 0.5 is drawn 25 units out.
        const float perWorld = worldPerCanvasUnit();
        rect->setAnchoredPosition(perWorld > 0.0f ? knob_ * (1.0f / perWorld) : Vec2{});
    }
    // The knob's distance is scaled by teleportPower, so with a power of 10 a knob 0.5 out tries a
    // spot 5 units from the chicken.
    TryDestination(chickenPosition() + d * (fSqr * teleportPower));
}

void Ability_Teleport::ResetPlayer() {
    TeleportAbility::ResetPlayer();
    if (RectTransform* rect = joystickRect.get()) rect->setAnchoredPosition({0.0f, 0.0f});
    if (GameObject* knob = joystick.get()) {
        knob->setLocalPosition({0.0f, 0.0f});
        if (defaultParent) knob->setParent(defaultParent.get(), false);
    }
    if (joystickBack) joystickBack->setActive(false);
    knob_ = {};
}

}  // namespace hl
