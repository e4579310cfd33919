#pragma once
// The buttons of one screen or dialog as the keyboard and a gamepad reach
// them. The UI service picks the live group in front each frame (active,
// enabled and interactable; highest priority, then the topmost
// canvas, then the latest in the hierarchy) and gives it the menu keys:
//   arrows, d-pad, stick   move the focus to the nearest button that way
//   Enter, Space, south    press the focused button, as a tap would
//   Escape, east           press `back`, when the screen has one
// The focused button wears a frame once a menu key has been used, and loses
// it at the next touch or click, so touch and mouse play look as before.
//
// A group takes the keys it answers, so what is behind it never sees them;
// a `modal` group (a dialog, an advert) takes every key of the game while it
// is live, answered or not.
//
//   "components": [{"type": "FocusGroup", "first": {"ref": "yes"}, "back": {"ref": "no"}}]
//
// With `buttons` empty, every button under the group's object is reachable.
// A screen that wants a given button focused calls focus(); a button that
// goes away (hidden, locked) hands the focus to `first` or the first one left.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class Button;

class FocusGroup : public Component {
public:
    std::vector<Ref<Button>> buttons;  // reachable buttons; empty: every button below
    // Where the frame of buttons[i] is drawn and aimed from, when not on the
    // button itself (a full-screen tap area framed at its caption).
    std::vector<Ref<GameObject>> frameOn;
    Ref<Button> first;                 // focused when the group comes up (else the first reachable)
    Ref<Button> back;                  // what Escape and the east button press; none: no back here
    bool modal = false;
    int priority = 0;
    // Up and Down belong to the screen (the overlay's panels toggle on them):
    // Left and Right then step through the buttons in order.
    bool leaveUpDown = false;
    bool rememberFocus = false;  // come back to the button focused last, not `first`
    // Over play, not in front of it (a tip the run goes on under): no focus to move, the arrows and the
    // jump stay the game's; only Enter, Escape and the east button are taken, on the frame they press.
    bool leavePlayKeys = false;
    std::string frameSprite = "ui/focus_frame";
    Color frameColor = Color::white();
    float framePadding = 14.0f;  // canvas units the frame reaches past the button

    static void describe(TypeBuilder<FocusGroup>& t);

    // Active, enabled and interactable (every group above lets it): it may take the keys.
    bool isLive() const;
    // The buttons the focus may rest on now (active, interactable, with a size).
    std::vector<Button*> reachable() const;
    Button* focused() const;
    // The object that wears the frame of this button (the button's own, unless frameOn says).
    const GameObject& frameTargetOf(const Button& button) const;
    // Focus this button (it must be one of the group's); null clears.
    void focus(Button* button);
    // The group came up: the focus goes to `first` (or stays, with rememberFocus).
    void cameUp();
    // Keeps the focus on a reachable button: a button that went away hands it on.
    void keepValid();

    // Runtime, for the driver and tests.
    std::string focusedName;
    bool frameShown = false;

private:
    Ref<Button> focused_;
};

}  // namespace hl
