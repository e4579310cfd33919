/*
 * Turns the UI's pointer events on one button into PlayerInput flags and keeps the button's look
 * in step with them. The event handlers record isPressed and write the flags at once, while update
 * runs each frame to light a held button and ease the smoothed steering value towards its arrow.
 * start has to run first, because the release fade and the sinking icon work from the rest values
 * it captures. Both arrows write the same steering fields of PlayerInput::Instance, so letting go
 * of one has to look at the other first.
 */
#include "player/MobileController.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerInput.h"

namespace hl {

void MobileController::describe(TypeBuilder<MobileController>& t) {
    t.field("controllerType", &MobileController::controllerType)
        .field("controllerBtn", &MobileController::controllerBtn)
        .runtimeField("isPressed", &MobileController::isPressed)
        .field("defaultAhlpa", &MobileController::defaultAhlpa)
        .field("defaultSpr", &MobileController::defaultSpr)
        .field("pressedSpr", &MobileController::pressedSpr)
        .field("abilityImgRectTrm", &MobileController::abilityImgRectTrm)
        .field("abilityImgDefault", &MobileController::abilityImgDefault);
}

// Without an Input instance nothing counts as held. A touch in its Ended phase may still be in the
// list but is skipped, so a lone finger already reads as released at that point.
bool MobileController::primaryPointerHeld() {
    const Input* in = Input::instance();
    if (!in) return false;
    if (in->pointerHeld()) return true;
    return std::any_of(in->touches().begin(), in->touches().end(),
                       [](const Touch& t) { return t.phase != Touch::Phase::Ended; });
}

Image* MobileController::iconImage() const {
    RectTransform* icon = abilityImgRectTrm.get();
    return icon ? icon->gameObject().getComponent<Image>() : nullptr;
}

void MobileController::start() {
    controllerBtn.reset(gameObject().getComponent<Image>());
    Image* button = controllerBtn.get();
    if (!button) {
        Log::warning("MobileController on '{}': no Image on the button object", gameObject().name());
        return;
    }
    button->setAlpha(kRestingAlpha);
    if (controllerType == ControllerType::ABILITY) {
        if (Image* icon = iconImage()) icon->setColor({button->color.r, button->color.g, button->color.b, kRestingAlpha});
    }
    // Both rest values are read back from the live objects and replace whatever the scene stored
    // in these fields. A button without an Image has returned above and keeps the stored values.
    defaultAhlpa = button->alpha();
    if (RectTransform* icon = abilityImgRectTrm.get()) abilityImgDefault = icon->anchoredPosition;
}

// The offset starts from the captured rest position, not the current one, so repeated calls never
// sink the icon further: a rest y of 40 gives 25 while pressed, however often this runs.
void MobileController::setIconPressed(bool pressed) {
    RectTransform* icon = abilityImgRectTrm.get();
    if (!icon) return;
    Vec2 p = abilityImgDefault;
    if (pressed) p.y -= kIconPressDepth;  // the canvas has y up, so down is minus
    icon->setAnchoredPosition(p);
}

// The target copies the present red, green and blue, so the tween changes alpha alone, from
// wherever it stands.
void MobileController::fadeToRest(Image* image) {
    if (!image) return;
    Color target = image->color;
    target.a = defaultAhlpa;
    tweens::propertyTo(image, &Image::color, &Image::setColor, target, kReleaseFadeSeconds);
}

// update calls this on each frame with no pointer held, so steering stops even if an arrow got no
// pointer up.
void MobileController::clearDirection() {
    if (!isDirection() || !PlayerInput::Instance) return;
    PlayerInput::Instance->joystickKeyHorizontalRaw = 0.0f;
    PlayerInput::Instance->joystickKeyHorizontal = 0.0f;
}

namespace {

// The arrow other than `self` still held down, as a direction; 0 when none is.
float otherArrowHeld(const MobileController& self) {
    Scene* scene = self.gameObject().scene();
    if (!scene) return 0.0f;
    for (MobileController* other : scene->findObjectsOfType<MobileController>()) {
        if (other == &self || !other->isPressed) continue;
        if (other->controllerType == ControllerType::LEFT) return -1.0f;
        if (other->controllerType == ControllerType::RIGHT) return 1.0f;
    }
    return 0.0f;
}

// An arrow let go of (lifted or slid off): a thumb rolled onto the other
// arrow before lifting off this one keeps steering with that arrow, its
// smoothed value starting afresh; otherwise the chicken stops.
void letGoOfArrow(const MobileController& self) {
    PlayerInput* input = PlayerInput::Instance;
    if (!input) return;
    if (self.controllerType != ControllerType::LEFT && self.controllerType != ControllerType::RIGHT) return;
    // With left still held and right let go, the raw value goes from 1 back to -1, and the left
    // button's update eases the smoothed value on from 0.
    input->joystickKeyHorizontalRaw = otherArrowHeld(self);
    input->joystickKeyHorizontal = 0.0f;
}

}  // namespace

void MobileController::onPointerDown(const PointerEvent&) {
    // Set before the input check, so update still lights the button in a scene without
    // PlayerInput.
    isPressed = true;
    PlayerInput* input = PlayerInput::Instance;
    if (!input) return;
    switch (controllerType) {
        case ControllerType::LEFT: input->joystickKeyHorizontalRaw = -1.0f; break;
        case ControllerType::RIGHT: input->joystickKeyHorizontalRaw = 1.0f; break;
        case ControllerType::JUMP: input->joystickKeyJump = true; break;
        case ControllerType::ABILITY: {
            // If a pointer enter for this press came first, it stored the finger as slid in.
            // Clearing that here keeps onPointerExit from ending a hold that this button's own
            // pointer up will end.
            slidInFinger_ = kNoFinger;
            heldByDown_ = true;
            setIconPressed(true);
            input->joystickKeyAbility = true;
            const Input* in = Input::instance();
            // Takes the last touch in the list as the one that pressed: two touches give index 1,
            // and a mouse press with no touches gives -1, the same as having no Input.
            input->AbilityTouchIdx = in ? static_cast<int>(in->touches().size()) - 1 : -1;
            input->joystickKeyAbilityHold = true;
            break;
        }
        case ControllerType::INTERACTION:
            input->joystickKeyInteraction = true;
            setIconPressed(true);
            break;
    }
}

void MobileController::onPointerUp(const PointerEvent&) {
    // While isPressed is set, update kills the button's tweens and forces full alpha each frame,
    // so it has to drop for the fade below to survive.
    isPressed = false;
    Image* button = controllerBtn.get();
    if (button) {
        button->setSprite(defaultSpr);
        fadeToRest(button);
    }
    letGoOfArrow(*this);
    if (controllerType == ControllerType::ABILITY) {
        heldByDown_ = false;
        setIconPressed(false);
        if (Image* icon = iconImage(); icon && button) {
            Color target = button->color;
            target.a = defaultAhlpa;
            tweens::propertyTo(icon, &Image::color, &Image::setColor, target, kReleaseFadeSeconds);
        }
        if (PlayerInput::Instance) PlayerInput::Instance->joystickKeyAbilityOn = true;
    } else if (controllerType == ControllerType::INTERACTION) {
        setIconPressed(false);
    }
}

void MobileController::onPointerEnter(const PointerEvent& e) {
    // Guards against a pointer that merely hovers over the button with nothing held down.
    if (!primaryPointerHeld()) return;
    isPressed = true;
    PlayerInput* input = PlayerInput::Instance;
    if (!input) return;
    if (controllerType == ControllerType::ABILITY) {
        input->joystickKeyAbilityHold = true;
        // A finger that went down on this button gets its own pointer up; any other is remembered.
        if (!heldByDown_ && slidInFinger_ == kNoFinger) slidInFinger_ = e.fingerId;
    }
    if (isDirection()) input->joystickKeyHorizontalRaw = direction();
}

void MobileController::onPointerExit(const PointerEvent& e) {
    isPressed = false;
    // A finger that went down on this button does not match here, so sliding off leaves its
    // ability hold running until onPointerUp.
    if (controllerType == ControllerType::ABILITY && e.fingerId == slidInFinger_) {
        slidInFinger_ = kNoFinger;
        if (PlayerInput::Instance) PlayerInput::Instance->joystickKeyAbilityOn = true;
    }
    if (Image* button = controllerBtn.get()) {
        button->setSprite(defaultSpr);
        fadeToRest(button);
    }
    letGoOfArrow(*this);
}

void MobileController::update() {
    if (!primaryPointerHeld()) {
        isPressed = false;
        clearDirection();
        return;
    }
    if (!isPressed) return;
    Image* button = controllerBtn.get();
    if (button) {
        button->setSprite(pressedSpr);
        // A release fade may still be running when the button is pressed again; left alive it
        // would keep pulling the alpha back down.
        tweens::killAll(&button->gameObject());
        button->setAlpha(1.0f);
    }
    if (isDirection()) {
        if (PlayerInput* input = PlayerInput::Instance) {
            // Closes a share of the remaining gap each frame: a 0.02 s frame gives 0.1, so from 0
            // towards 1 the value goes to 0.1, then 0.19. The clamp keeps a frame longer than 0.2
            // s from overshooting the target.
            float t = clamp01(static_cast<float>(engine().clock().delta()) * 5.0f);
            float& h = input->joystickKeyHorizontal;
            h = h + (direction() - h) * t;
        }
    }
    if (controllerType == ControllerType::ABILITY) {
        if (Image* icon = iconImage(); icon && button) {
            tweens::killAll(&icon->gameObject());
            icon->setColor({button->color.r, button->color.g, button->color.b, 1.0f});
        }
    }
}

}  // namespace hl
