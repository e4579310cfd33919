// The per-frame merge of keyboard and on-screen buttons.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace hl::test {
namespace {

// A copy of the four results after one frame, since the next frame writes new values into the same
// PlayerInput fields.
struct Frame {
    bool jump, ability, abilityHold, interaction;
};

TEST(PlayerInput, KeysGiveOneFramePressesAndHolds) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;

    f.input->setKey(Key::K, true);
    f.input->setKey(Key::Jump, true);
    f.input->setKey(Key::L, true);
    std::vector<Frame> seen;
    // All three keys stay down through these frames, so a press flag that is true again in the
    // second or third would mean a held key counts as a new press.
    for (int i = 0; i < 3; ++i) {
        f.frame();
        seen.push_back({in.KeyJump, in.KeyAbility, in.KeyAbilityHold, in.KeyInteraction});
    }
    // Just K is released: the hold must end with it, while Jump and L, still down, must not press
    // again.
    f.input->setKey(Key::K, false);
    f.frame();
    seen.push_back({in.KeyJump, in.KeyAbility, in.KeyAbilityHold, in.KeyInteraction});

    const Frame expected[] = {{true, true, true, true}, {false, false, true, false}, {false, false, true, false},
                              {false, false, false, false}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(seen[i].jump, expected[i].jump);
        EXPECT_EQ(seen[i].ability, expected[i].ability);
        EXPECT_EQ(seen[i].abilityHold, expected[i].abilityHold);
        EXPECT_EQ(seen[i].interaction, expected[i].interaction);
    }
}

TEST(PlayerInput, HeldOnScreenDirectionWinsOverTheKeyboard) {
    ControlsFixture f;
    PlayerInput& in = *f.playerInput;
    f.input->setKey(Key::Left, true);
    f.frame();
    EXPECT_EQ(in.KeyHorizontalRaw, -1.0f);

    f.finger(1, "RightBtn", true);
    f.frame(10);
    EXPECT_EQ(in.KeyHorizontalRaw, 1.0f);
    EXPECT_GT(in.KeyHorizontal, 0.0f);

    // Letting go hands the direction back to the keys.
    f.finger(1, "RightBtn", false);
    // Left has been down since the start, so the raw value returns to -1 without a new key event.
    f.frame(2);
    EXPECT_EQ(in.KeyHorizontalRaw, -1.0f);
    EXPECT_EQ(in.joystickKeyHorizontal, 0.0f);
}

TEST(PlayerInput, ReversedKeysMirrorBothHorizontalValues) {
    PlayerInput in;
    PlayerInput::Keyboard keys;
    keys.horizontalRaw = -1.0f;
    keys.horizontal = -0.4f;
    in.merge(keys, true);
    EXPECT_EQ(in.KeyHorizontalRaw, 1.0f);
    EXPECT_FLOAT_EQ(in.KeyHorizontal, 0.4f);

    // The on-screen value is swapped too: right moves the chicken left.
    in.joystickKeyHorizontalRaw = 1.0f;
    in.joystickKeyHorizontal = 0.5f;
    // An empty keyboard leaves the on-screen fields as the sole source: 1 becomes -1 and 0.5
    // becomes -0.5.
    in.merge({}, true);
    EXPECT_EQ(in.KeyHorizontalRaw, -1.0f);
    EXPECT_FLOAT_EQ(in.KeyHorizontal, -0.5f);
}

TEST(PlayerInput, OnScreenPressAndReleaseInOneFrameStillPresses) {
    PlayerInput in;
    // Press and release both arrive before the first merge, which must still report the press but
    // no hold; the second merge finds it used up.
    in.JoyStickAbility(0);
    in.JoyStickAbilityOn();
    in.merge({}, false);
    EXPECT_TRUE(in.KeyAbility);
    EXPECT_FALSE(in.KeyAbilityHold);
    EXPECT_FALSE(in.joystickKeyAbilityHold);
    in.merge({}, false);
    EXPECT_FALSE(in.KeyAbility);
}

TEST(PlayerInput, InstanceFollowsTheLiveComponent) {
    ControlsFixture f;
    EXPECT_EQ(PlayerInput::Instance, f.playerInput);
    f.engine->destroy(&f.playerInput->gameObject());
    // A frame passes after the destroy; by then Instance must be null rather than still point at
    // the removed component.
    f.frame();
    EXPECT_EQ(PlayerInput::Instance, nullptr);
}

}  // namespace
}  // namespace hl::test
