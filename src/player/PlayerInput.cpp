/*
 * Combines one frame of keyboard and stick state with the flags left by the on-screen buttons into
 * the Key fields that gameplay reads. update() samples the devices into a Keyboard and passes it
 * to merge() together with the chicken's reverseKey. merge() overwrites the previous frame's
 * result, lays the pending touches over it and mirrors the directions last. A press flag is used
 * up by the merge that reads it, while the hold flag stays up until a release flag clears it.
 */
#include "player/PlayerInput.h"

#include "flow/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace hl {

PlayerInput* PlayerInput::Instance = nullptr;

void PlayerInput::describe(TypeBuilder<PlayerInput>& t) {
    t.runtimeField("KeyJump", &PlayerInput::KeyJump)
        .runtimeField("KeyAbility", &PlayerInput::KeyAbility)
        .runtimeField("KeyAbilityHold", &PlayerInput::KeyAbilityHold)
        .runtimeField("KeyInteraction", &PlayerInput::KeyInteraction)
        .runtimeField("KeyHorizontalRaw", &PlayerInput::KeyHorizontalRaw)
        .runtimeField("KeyHorizontal", &PlayerInput::KeyHorizontal)
        .runtimeField("AbilityTouchIdx", &PlayerInput::AbilityTouchIdx)
        .runtimeField("KeyAim", &PlayerInput::KeyAim)
        .runtimeField("keysSteerPower", &PlayerInput::keysSteerPower);
    t.operation("JoyStickJump", &PlayerInput::JoyStickJump)
        .operation("JoyStickAbility", &PlayerInput::JoyStickAbility)
        .operation("JoyStickInteration", &PlayerInput::JoyStickInteration)
        .operation("JoyStickAbilityHold", &PlayerInput::JoyStickAbilityHold)
        .operation("JoyStickAbilityOn", &PlayerInput::JoyStickAbilityOn)
        .operation("JoyStickHorizontalRaw", &PlayerInput::JoyStickHorizontalRaw);
}

void PlayerInput::JoyStickJump() { joystickKeyJump = true; }

// The press raises the hold flag too, so KeyAbilityHold stays true in the following frames until
// JoyStickAbilityOn() has been called and merged.
void PlayerInput::JoyStickAbility(int touchIdx) {
    joystickKeyAbility = true;
    AbilityTouchIdx = touchIdx;
    joystickKeyAbilityHold = true;
}

void PlayerInput::JoyStickInteration() { joystickKeyInteraction = true; }
void PlayerInput::JoyStickAbilityHold() { joystickKeyAbilityHold = true; }
void PlayerInput::JoyStickAbilityOn() { joystickKeyAbilityOn = true; }
void PlayerInput::JoyStickHorizontalRaw(float horizontalRaw) { joystickKeyHorizontalRaw = horizontalRaw; }

void PlayerInput::awake() { Instance = this; }

// A newer instance may have taken over Instance in its awake(), so only the current holder clears
// it.
void PlayerInput::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerInput::update() {
    // With no Input the zeroed Keyboard is still merged, which ends last frame's presses and keeps
    // the on-screen buttons working.
    Keyboard keys;
    if (const Input* in = Input::instance()) {
        keys.jumpDown = in->getButtonDown("Jump");
        keys.abilityDown = in->getKeyDown(Key::K);
        keys.abilityHeld = in->getKey(Key::K);
        keys.horizontal = in->getAxis("Horizontal");
        keys.horizontalRaw = in->getAxisRaw("Horizontal");
        keys.interactionDown = in->getKeyDown(Key::L);
        // Up and Down held together cancel out to 0.
        keys.vertical = (in->getKey(Key::Up) ? 1.0f : 0.0f) - (in->getKey(Key::Down) ? 1.0f : 0.0f);
    }
    merge(keys, playerReversesKeys());
}

void PlayerInput::merge(const Keyboard& keys, bool reverseKey) {
    KeyJump = keys.jumpDown;
    KeyAbility = keys.abilityDown;
    KeyAbilityHold = keys.abilityHeld;
    KeyHorizontal = keys.horizontal;
    KeyHorizontalRaw = keys.horizontalRaw;
    KeyInteraction = keys.interactionDown;
    KeyAim = {keys.horizontalRaw, keys.vertical};
    // KeyAim has already copied the raw axis, so aiming goes on while the walking values are
    // zeroed.
    if (keysSteerPower) {
        KeyHorizontal = 0.0f;
        KeyHorizontalRaw = 0.0f;
    }

    if (joystickKeyJump) {
        KeyJump = true;
        joystickKeyJump = false;
    }
    if (joystickKeyAbility) {
        joystickKeyAbility = false;
        KeyAbility = true;
        KeyAbilityHold = true;
    }
    if (joystickKeyInteraction) {
        KeyInteraction = true;
        joystickKeyInteraction = false;
    }
    if (joystickKeyAbilityHold) KeyAbilityHold = true;
    // The release is seen after the hold, so a press and release in one frame still counts as a press.
    if (joystickKeyAbilityOn) {
        // With press and release both pending, the frame ends with KeyAbility true and
        // KeyAbilityHold false.
        KeyAbilityHold = false;
        joystickKeyAbilityHold = false;
        joystickKeyAbilityOn = false;
    }
    // A held on-screen direction wins over the keyboard; an idle one leaves it alone.
    if (joystickKeyHorizontal != 0.0f) KeyHorizontal = joystickKeyHorizontal;
    if (joystickKeyHorizontalRaw != 0.0f) KeyHorizontalRaw = joystickKeyHorizontalRaw;

    // Mirroring comes last so that keyboard and on-screen directions both turn: a raw 1 becomes
    // -1. The aim's y is left as it is.
    if (reverseKey) {
        KeyHorizontalRaw = -KeyHorizontalRaw;
        KeyHorizontal = -KeyHorizontal;
        KeyAim.x = -KeyAim.x;
    }
}

// Without a manager or a chicken the keys count as not reversed.
bool PlayerInput::playerReversesKeys() {
    const GameManager* gm = GameManager::Instance;
    const PlayerController* player = gm ? gm->player.get() : nullptr;
    return player && player->reverseKey;
}

}  // namespace hl
