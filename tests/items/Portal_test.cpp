// A pair of portals through the real prefab: two seconds standing in one
// carry the chicken to the other; leaving cancels; arriving does not send it back.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "platform/core/Scene.h"
#include "stage/items/PortalObj.h"

namespace hl::test {
namespace {

struct Portals : ItemsStage {
    // The chicken's centre height as it stands, where a portal's origin goes.
    static constexpr float kStandY = ItemsStage::kGround + 0.5f;
    Portals() {
        a = &place("PortalObj", {2.0f, kStandY});
        b = &place("PortalObj", {12.0f, kStandY});
        a->getComponent<PortalObj>()->targetPotal = b->getComponent<PortalObj>();
        b->getComponent<PortalObj>()->targetPotal = a->getComponent<PortalObj>();
    }
    PortalObj& portalA() { return *a->getComponent<PortalObj>(); }
    PortalObj& portalB() { return *b->getComponent<PortalObj>(); }
    bool dialShown() { return player().CircleCoolTime->activeSelf(); }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

template <class T>
std::size_t shownEffects() {
    return Engine::current().scene().findObjectsOfType<T>().size();
}

TEST(Portal, TwoSecondsInOneCarryTheChickenToItsPartner) {
    Portals f;
    f.walkTo(2.0f);
    ASSERT_TRUE(f.portalA().isCounting);
    EXPECT_TRUE(f.dialShown());
    f.seconds(1.8);
    EXPECT_NEAR(f.where().x, 2.0f, 0.11f);  // still here, the dial emptying
    EXPECT_TRUE(f.dialShown());
    f.seconds(0.4);
    EXPECT_NEAR(f.where().x, 12.0f, 1e-3f);
    EXPECT_FALSE(f.player().isTeleportAble);
    EXPECT_FALSE(f.dialShown());
    EXPECT_EQ(shownEffects<Effect_PortalDirt>(), 2u);   // at both ends
    EXPECT_EQ(shownEffects<Effect_PortalMoving>(), 1u);  // where it comes out
    f.steps(2);
    EXPECT_TRUE(f.player().isGround);  // on its feet at the partner

    // Standing in the partner does not send it back.
    f.seconds(4.0);
    EXPECT_NEAR(f.where().x, 12.0f, 1e-3f);
    EXPECT_FALSE(f.portalB().isCounting);

    // Out and in again: the partner counts and carries it back.
    f.walkTo(14.0f);
    EXPECT_TRUE(f.player().isTeleportAble);
    f.walkTo(12.0f);
    EXPECT_TRUE(f.portalB().isCounting);
    f.seconds(2.2);
    EXPECT_NEAR(f.where().x, 2.0f, 1e-3f);
}

TEST(Portal, LeavingBeforeTwoSecondsCancelsTheJourneyAndHidesTheDial) {
    Portals f;
    f.walkTo(2.0f);
    f.seconds(1.0);
    f.walkTo(4.0f);
    const float left = f.where().x;
    EXPECT_FALSE(f.portalA().isCounting);
    EXPECT_FALSE(f.dialShown());
    EXPECT_TRUE(f.player().isTeleportAble);
    f.seconds(3.0);
    EXPECT_FLOAT_EQ(f.where().x, left);
    // Coming back starts a whole new countdown.
    f.walkTo(2.0f);
    f.seconds(1.5);
    EXPECT_LT(f.where().x, 3.0f);
    f.seconds(0.7);
    EXPECT_NEAR(f.where().x, 12.0f, 1e-3f);
}

}  // namespace
}  // namespace hl::test
