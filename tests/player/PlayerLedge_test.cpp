// A chicken that stands on ground can always jump, even with only the edge of
// its feet on the lip of a ledge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Rigidbody2D.h"

namespace hl::test {
namespace {

// The floor ends at x = 0 (its top at y = -0.5) with nothing beyond it; the
// chicken starts well back from the edge.
std::string ledgeStage() {
    std::string s = kStageScene;
    s.replace(s.find("\"position\": [0, -1]"), 19, "\"position\": [-200, -1]");
    s.replace(s.find("\"position\": [0, 0.02]"), 21, "\"position\": [-3, 0.02]");
    return s;
}

TEST(PlayerLedge, StandingOnTheLipStillJumps) {
    PlayerFixture f;
    f.write("scenes/InGame.json", ledgeStage());
    f.loadStage();
    PlayerController& p = f.player();
    const float standingY = p.gameObject().position().y;
    ASSERT_TRUE(p.isGround);
    auto* box = p.gameObject().getComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    const float halfWidth = box->size.x * 0.5f;

    // From well on the floor out past the point where the feet leave it.
    int onTheLip = 0;
    for (float overhang = -0.15f; overhang <= 0.05f; overhang += 0.005f) {
        const float x = halfWidth + overhang;  // the feet's back edge sits at -overhang from the lip
        p.gameObject().setPosition({x, standingY + 0.02f});
        p.rb->setVelocity({0.0f, 0.0f});
        f.steps(15);
        const bool standing = std::fabs(p.rb->velocity().y) < 0.05f &&
                              std::fabs(p.gameObject().position().y - standingY) < 0.02f;
        if (!standing) continue;  // fell off: not on the ledge at all
        if (overhang > -0.07f) ++onTheLip;
        EXPECT_TRUE(p.isGround) << "standing " << -overhang << " onto the ledge";
        f.input().JoyStickJump();
        f.steps(2);
        EXPECT_GT(p.rb->velocity().y, 1.0f) << "jumping from " << -overhang << " onto the ledge";
        // Back down on the floor before the next place.
        p.gameObject().setPosition({-3.0f, standingY + 0.02f});
        p.rb->setVelocity({0.0f, 0.0f});
        f.steps(15);
    }
    EXPECT_GT(onTheLip, 3) << "the chicken stands on a narrow lip";
}

}  // namespace
}  // namespace hl::test
