// The bat boss swaps left and right: the input merge turns every direction
// round before the chicken reads it.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

TEST(ReversedControls, TheRightButtonWalksTheChickenLeftFacingLeft) {
    StageFixture f;
    f.writeStage("stage", "", {20.0f, 0.6f});
    f.load("stage");
    f.frames(5);
    PlayerController* p = f.player();
    SpriteRenderer* sprite = f.find("PlayerAnim")->getComponent<SpriteRenderer>();
    PlayerInput* input = PlayerInput::Instance;
    ASSERT_TRUE(p && input);

    struct Case {
        bool reversed;
        float button;  // what the on-screen direction buttons hand over
        float movesBy;
        bool facesLeft;
    };
    for (const Case& c : {Case{false, 1.0f, 1.0f, false}, Case{true, 1.0f, -1.0f, true},
                          Case{true, -1.0f, 1.0f, false}}) {
        SCOPED_TRACE(std::string(c.reversed ? "reversed, " : "normal, ") + (c.button > 0 ? "right" : "left"));
        p->reverseKey = c.reversed;
        float x0 = p->gameObject().position().x;
        input->JoyStickHorizontalRaw(c.button);
        f.frames(30);
        input->JoyStickHorizontalRaw(0.0f);
        f.frames(1);
        float moved = p->gameObject().position().x - x0;
        EXPECT_GT(moved * c.movesBy, 1.0f);
        EXPECT_EQ(sprite->flipX, c.facesLeft);
    }
}

}  // namespace
}  // namespace hl::test
