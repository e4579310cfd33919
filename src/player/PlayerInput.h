#pragma once
// The controls of one "InGame" scene as the chicken, the powers, the
// interaction prompt and the scrolling backgrounds read them: keyboard (and
// gamepad, which the platform maps onto the same keys) merged with the
// on-screen buttons, worked out once per frame before anything reads them.
//
// The on-screen buttons only leave pending flags (joystick*); the next input
// frame turns a pending press into a one-frame press and keeps a hold until
// the frame after its release.
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class PlayerInput : public Component {
public:
    static PlayerInput* Instance;

    bool KeyJump = false;
    bool KeyAbility = false;
    bool KeyAbilityHold = false;
    bool KeyInteraction = false;
    float KeyHorizontalRaw = 0.0f;
    float KeyHorizontal = 0.0f;
    int AbilityTouchIdx = 0;
    // The arrows (or the stick) as a direction: x from the "Horizontal" axis,
    // y from up and down. The teleport aims with it while K is held.
    Vec2 KeyAim{};
    // Set by a power that steers with the arrows (the teleport aiming): the
    // keyboard's and stick's walking rests meanwhile; the on-screen direction
    // buttons still walk.
    bool keysSteerPower = false;

    bool joystickKeyJump = false;
    bool joystickKeyAbility = false;
    bool joystickKeyInteraction = false;
    bool joystickKeyAbilityHold = false;
    bool joystickKeyAbilityOn = false;
    float joystickKeyHorizontal = 0.0f;
    float joystickKeyHorizontalRaw = 0.0f;

    static void describe(TypeBuilder<PlayerInput>& t);

    // Entry points for on-screen controls made elsewhere (each only leaves pending state).
    void JoyStickJump();
    void JoyStickAbility(int touchIdx);
    void JoyStickInteration();
    void JoyStickAbilityHold();
    void JoyStickAbilityOn();
    void JoyStickHorizontalRaw(float horizontalRaw);

    void awake() override;
    void update() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~PlayerInput() override { if (Instance == this) Instance = nullptr; }

    // The merge of one input frame; update() calls it with the live keyboard state.
    struct Keyboard {
        bool jumpDown = false;
        bool abilityDown = false;
        bool abilityHeld = false;
        bool interactionDown = false;
        float horizontal = 0.0f;
        float horizontalRaw = 0.0f;
        float vertical = 0.0f;  // up 1, down -1
    };
    void merge(const Keyboard& keys, bool reverseKey);

private:
    static bool playerReversesKeys();
};

}  // namespace hl
