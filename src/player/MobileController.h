#pragma once
// One on-screen button (left, right, jump, ability or interaction). It
// reacts to the UI's pointer events, one finger each, and hands its state to
// PlayerInput through the pending joystick* flags; it also dresses itself:
// resting at alpha 0.7, fully opaque while held, fading back on release, and
// the ability or interaction icon sinking while pressed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "player/ControllerType.h"

namespace hl {

class Image;
class RectTransform;

class MobileController : public Component, public PointerHandler {
public:
    ControllerType controllerType = ControllerType::LEFT;
    Ref<Image> controllerBtn;
    bool isPressed = false;
    float defaultAhlpa = 0.7f;
    std::string defaultSpr;
    std::string pressedSpr;
    Ref<RectTransform> abilityImgRectTrm;
    Vec2 abilityImgDefault{};

    // How far the icon sinks while its button is held (canvas pixels).
    static constexpr float kIconPressDepth = 15.0f;
    static constexpr float kRestingAlpha = 0.7f;
    static constexpr float kReleaseFadeSeconds = 0.5f;

    static void describe(TypeBuilder<MobileController>& t);

    void start() override;
    void update() override;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

    // Mouse button or any finger down: what "the primary pointer is held" means with several fingers.
    static bool primaryPointerHeld();

private:
    bool isDirection() const {
        return controllerType == ControllerType::LEFT || controllerType == ControllerType::RIGHT;
    }
    float direction() const { return controllerType == ControllerType::LEFT ? -1.0f : 1.0f; }
    Image* iconImage() const;
    void setIconPressed(bool pressed);
    void fadeToRest(Image* image);
    void clearDirection();

    // The finger that slid onto the ability button after going down elsewhere:
    // its lift is reported to the widget it went down on, so this button ends
    // the hold itself when that finger leaves (or lifts over it).
    static constexpr int kNoFinger = -1000;
    int slidInFinger_ = kNoFinger;
    bool heldByDown_ = false;  // a finger went down on this button and has not been lifted
};

}  // namespace hl
