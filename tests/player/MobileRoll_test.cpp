// Rolling the thumb from one arrow onto the other: the second arrow is
// pressed before the first is lifted, and the chicken keeps walking.
#include <gtest/gtest.h>

#include "playerinput/ControlsFixture.h"

namespace hl::test {
namespace {

TEST(MobileRoll, LiftingTheFirstArrowKeepsTheOneStillHeld) {
    struct Roll {
        const char* from;
        const char* to;
        float toward;
    };
    for (const Roll& roll : {Roll{"RightBtn", "LeftBtn", -1.0f}, Roll{"LeftBtn", "RightBtn", 1.0f}}) {
        ControlsFixture f;
        PlayerInput& in = *f.playerInput;
        f.finger(1, roll.from, true);
        f.frame(5);
        f.finger(2, roll.to, true);
        f.frame(2);
        EXPECT_EQ(in.KeyHorizontalRaw, roll.toward) << roll.to << " pressed last";
        f.finger(1, roll.from, false);
        f.frame(5);
        EXPECT_EQ(in.KeyHorizontalRaw, roll.toward) << roll.from << " lifted, " << roll.to << " held";
        EXPECT_EQ(in.joystickKeyHorizontalRaw, roll.toward);
        EXPECT_GT(in.joystickKeyHorizontal * roll.toward, 0.0f) << "the smoothed value follows the held arrow";
        f.finger(2, roll.to, false);
        f.frame();
        EXPECT_EQ(in.KeyHorizontalRaw, 0.0f) << "both lifted";
        EXPECT_EQ(in.joystickKeyHorizontal, 0.0f);
    }
}

}  // namespace
}  // namespace hl::test
