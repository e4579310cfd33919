// The on-screen buttons, pressed by fingers on the canvas.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/ui/Image.h"

namespace hl::test {
namespace {

TEST(MobileControls, SlidingFromRightToLeftTurnsTheChickenAround) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;
    f.finger(1, "RightBtn", true);
    f.frame(5);
    EXPECT_EQ(in.KeyHorizontalRaw, 1.0f);
    float towardRight = in.joystickKeyHorizontal;
    EXPECT_GT(towardRight, 0.0f);

    // Halfway between the buttons: the right button's exit zeroes the direction.
    Vec2 r = f.centre("RightBtn"), l = f.centre("LeftBtn");
    f.input->setTouch(1, {(r.x + l.x) * 0.5f, r.y}, true);
    f.frame();
    EXPECT_EQ(in.KeyHorizontalRaw, 0.0f);
    EXPECT_EQ(in.joystickKeyHorizontal, 0.0f);
    EXPECT_FALSE(f.button("RightBtn")->getComponent<MobileController>()->isPressed);

    // Onto the left button: its enter sets -1 while the finger is still down.
    f.finger(1, "LeftBtn", true);
    f.frame(5);
    EXPECT_EQ(in.KeyHorizontalRaw, -1.0f);
    EXPECT_LT(in.joystickKeyHorizontal, 0.0f);
    EXPECT_TRUE(f.button("LeftBtn")->getComponent<MobileController>()->isPressed);

    f.finger(1, "LeftBtn", false);
    f.frame();
    EXPECT_EQ(in.KeyHorizontalRaw, 0.0f);
    EXPECT_EQ(in.joystickKeyHorizontal, 0.0f);
}

TEST(MobileControls, SeveralFingersAtOnce) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;
    f.finger(1, "RightBtn", true);
    f.frame(3);

    // A second finger jumps while the first keeps walking: one jump, the walk goes on.
    f.finger(2, "JumpBtn", true);
    f.frame();
    EXPECT_TRUE(in.KeyJump);
    EXPECT_EQ(in.KeyHorizontalRaw, 1.0f);
    f.frame();
    EXPECT_FALSE(in.KeyJump);
    f.finger(2, "JumpBtn", false);
    f.frame();

    // A third finger on the ability while two are down: the touch index is the count minus one.
    f.finger(2, "JumpBtn", true);
    f.finger(3, "AbilityBtn", true);
    f.frame();
    EXPECT_TRUE(in.KeyAbility);
    EXPECT_TRUE(in.KeyAbilityHold);
    EXPECT_EQ(in.AbilityTouchIdx, 2);
    f.frame(3);
    EXPECT_FALSE(in.KeyAbility);
    EXPECT_TRUE(in.KeyAbilityHold);
    EXPECT_EQ(in.KeyHorizontalRaw, 1.0f);

    // Lifting the walking finger leaves the ability held.
    f.finger(1, "RightBtn", false);
    f.frame();
    EXPECT_EQ(in.KeyHorizontalRaw, 0.0f);
    EXPECT_TRUE(in.KeyAbilityHold);
    f.finger(3, "AbilityBtn", false);
    f.frame();
    EXPECT_FALSE(in.KeyAbilityHold);
}

TEST(MobileControls, TheMouseWorksTheButtonsToo) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;
    f.input->setPointer(f.centre("JumpBtn"), true);
    f.frame();
    EXPECT_TRUE(in.KeyJump);
    f.frame();
    EXPECT_FALSE(in.KeyJump);
    f.input->setPointer(f.centre("JumpBtn"), false);
    f.frame();

    f.button("InteractionBtn")->setActive(true);
    f.button("AbilityBtn")->setActive(false);
    f.input->setPointer(f.centre("InteractionBtn"), true);
    f.frame();
    EXPECT_TRUE(in.KeyInteraction);
    f.frame();
    EXPECT_FALSE(in.KeyInteraction);
}

TEST(MobileControls, ButtonsRestDimAndLightUpWhileHeld) {
    ControlsFixture f;
    auto* jump = f.button("JumpBtn")->getComponent<Image>();
    EXPECT_FLOAT_EQ(jump->alpha(), MobileController::kRestingAlpha);
    EXPECT_FLOAT_EQ(f.button("JumpBtn")->getComponent<MobileController>()->defaultAhlpa, 0.7f);

    f.finger(1, "JumpBtn", true);
    f.frame(2);
    EXPECT_FLOAT_EQ(jump->alpha(), 1.0f);
    EXPECT_EQ(jump->sprite, "controls/btn_jump_pressed");

    f.finger(1, "JumpBtn", false);
    f.frame();
    EXPECT_EQ(jump->sprite, "ui/btn_jump");
    EXPECT_GT(jump->alpha(), 0.7f);  // fading back, not snapped
    f.frame(40);
    EXPECT_FLOAT_EQ(jump->alpha(), 0.7f);
}

TEST(MobileControls, AbilityIconSinksWhilePressedAndTakesTheButtonColour) {
    ControlsFixture f;
    GameObject* icon = f.button("AbilityIcon");
    ASSERT_NE(icon, nullptr);
    auto* iconRect = icon->getComponent<RectTransform>();
    auto* iconImage = icon->getComponent<Image>();
    Vec2 rest = iconRect->anchoredPosition;
    EXPECT_FLOAT_EQ(iconImage->alpha(), 0.7f);

    f.finger(1, "AbilityBtn", true);
    f.frame(2);
    EXPECT_FLOAT_EQ(iconRect->anchoredPosition.y, rest.y - MobileController::kIconPressDepth);
    EXPECT_FLOAT_EQ(iconImage->alpha(), 1.0f);

    f.finger(1, "AbilityBtn", false);
    f.frame(40);
    EXPECT_EQ(iconRect->anchoredPosition, rest);
    EXPECT_FLOAT_EQ(iconImage->alpha(), 0.7f);
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// A finger that went down elsewhere and slid onto the ability button holds it;
// its lift is told to the place it went down, so the button must let go itself.
TEST(MobileControls, AFingerSlidOntoTheAbilityLetsGoWhenLifted) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;
    const Vec2 empty{960, 540};
    for (bool liftOnButton : {true, false}) {
        SCOPED_TRACE(liftOnButton ? "lifted on the button" : "slid off again");
        f.input->setTouch(1, empty, true);
        f.frame();
        f.finger(1, "AbilityBtn", true);
        f.frame(2);
        EXPECT_FALSE(in.KeyAbility);  // sliding on is a hold, not a press
        EXPECT_TRUE(in.KeyAbilityHold);
        if (liftOnButton) {
            f.finger(1, "AbilityBtn", false);
        } else {
            f.input->setTouch(1, empty, true);
            f.frame();
            f.input->setTouch(1, empty, false);
        }
        f.frame(2);
        EXPECT_FALSE(in.KeyAbilityHold);
    }
}

}  // namespace
}  // namespace hl::test
