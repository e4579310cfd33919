// Scenery that reacts to the chicken: the windmill's sails, which spin faster
// or backwards while a power over time runs, and the barn in front of the
// path, which turns see-through while the chicken walks behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlatformFixture.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/platforms/DisappearObjects.h"
#include "stage/platforms/RotateMe.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// The box is 1 high around y = -1, so its top is at -0.5. The chicken is placed at y 0.02 with its
// feet half a unit below its centre, so it starts 0.02 above the floor.
const std::string kFloor = R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]})";

// The chicken number is used twice: as the stored choice the fixture loads, and as the slot that
// takes the FakeAbility. With 0 no power is added, so powerRunning has no effect there.
struct SpinCase {
    const char* name;
    int chicken;
    bool powerRunning;
    float degreesPerSecond;
};

class Spin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spin, FollowsThePowerThatRuns) {
    const SpinCase& c = GetParam();
    PlatformFixture f(c.chicken);
    // No physics steps pass here, so the power is in its slot before the two steps in which the
    // sails take up their speed.
    f.stage({0.0f, 0.02f}, kFloor + R"(, {"prefab": "Windmill", "position": [3, -0.5]})", 0);
    if (c.chicken != 0) f.power(c.chicken, c.powerRunning);
    f.steps(2);
    RotateMe& sails = f.on<RotateMe>("Sails");
    EXPECT_FLOAT_EQ(sails.rotateCurrent.z, c.degreesPerSecond);
    const float before = sails.gameObject().rotation();
    f.seconds(0.1);
    // Both sides are reduced to half a turn either way, so wrapping at 360 does not matter: -4000
    // degrees a second gives -400 in 0.1 s, compared as -40. Lost whole turns would not show here,
    // but the rotateCurrent check above pins the speed itself.
    const float turned = std::remainder(sails.gameObject().rotation() - before, 360.0f);
    EXPECT_NEAR(turned, std::remainder(c.degreesPerSecond * 0.1f, 360.0f), 0.01f);
}

// The windmill's sails turn 40 degrees a second clockwise.
INSTANTIATE_TEST_SUITE_P(Powers, Spin,
                         ::testing::Values(SpinCase{"WhiteChicken", 0, false, -40},
                                           SpinCase{"BrownInTheFutureBackwards", 1, true, 1200},
                                           SpinCase{"BrownReady", 1, false, -40},
                                           SpinCase{"BlueAcceleratingFaster", 2, true, -4000},
                                           SpinCase{"BlueIdle", 2, false, -40}),
                         NameOf{});

TEST(Spinning, ATurnInDepthNarrowsThePictureAndShowsItMirrored) {
    PlatformFixture f;
    f.stage({0.0f, 0.02f}, kFloor + R"(, {"name": "Vane", "scale": [2, 1],
       "components": [{"type": "RotateMe", "rotate": [0, 90, 0]}]})", 0);
    GameObject& vane = f.find("Vane");
    const double start = f.engine->clock().time();
    // Runs on to t seconds after start. The clock only goes forward, so calls need rising times;
    // the 1e-9 keeps rounding from costing one more step.
    auto at = [&](double t) {
        while (f.engine->clock().time() < start + t - 1e-9) f.steps(1);
        return vane.localScale();
    };
    // The width follows the cosine of the turn: at 90 degrees a second, 1 s gives 2 * cos 90 = 0
    // and 2 s gives 2 * cos 180 = -2.
    EXPECT_NEAR(at(1.0).x, 0.0f, 0.01f) << "edge on";
    EXPECT_NEAR(at(2.0).x, -2.0f, 0.01f) << "the back, mirrored";
    EXPECT_NEAR(at(4.0).x, 2.0f, 0.01f) << "round again";
    EXPECT_FLOAT_EQ(vane.localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(vane.rotation(), 0.0f);
}

class BarnFront : public PlatformFixture {
public:
    BarnFront() { stage({0.0f, 0.02f}, kFloor + R"(, {"prefab": "BarnFront", "name": "Barn", "position": [6, -0.5]})"); }
    DisappearObjects& barn() { return on<DisappearObjects>("Barn"); }
    float fence() { return barn().Fence->color.a; }
    float wall() { return barn().Barn1->materialColor.a; }
    float roof() { return barn().Barn2->materialColor.a; }
    void standAt(float x) {
        chicken().setPosition({x, 0.02f});
        body().setVelocity({0.0f, 0.0f});
    }
};

TEST(SeeThrough, TheBarnFadesWhileTheChickenIsBehindItAndComesBackAfter) {
    BarnFront f;
    EXPECT_FALSE(f.barn().isTrigger);
    EXPECT_FLOAT_EQ(f.fence(), 1.0f);
    f.walk(1.0f);
    while (f.where().x < 5.0f) f.steps(1);
    f.walk(0.0f);
    EXPECT_TRUE(f.barn().isTrigger);
    f.seconds(0.8);
    EXPECT_FLOAT_EQ(f.fence(), DisappearObjects::kSeeThroughAlpha);
    EXPECT_FLOAT_EQ(f.wall(), DisappearObjects::kSeeThroughAlpha);
    EXPECT_FLOAT_EQ(f.roof(), DisappearObjects::kSeeThroughAlpha);
    EXPECT_EQ(f.barn().Fence->color.r, 1.0f) << "only the alpha changes";

    f.standAt(12.0f);
    f.seconds(0.8);
    EXPECT_FALSE(f.barn().isTrigger);
    EXPECT_FLOAT_EQ(f.fence(), 1.0f);
    EXPECT_FLOAT_EQ(f.wall(), 1.0f);
}

TEST(SeeThrough, LeavingDuringAFadeWaitsForItsEndThenFadesBack) {
    BarnFront f;
    f.standAt(6.0f);
    f.steps(2);
    // Read two steps after the chicken arrived, so the measured fade can come out slightly short;
    // the 0.03 s tolerance below allows for that.
    const double began = f.engine->clock().time();
    f.standAt(12.0f);  // gone again at once
    f.steps(2);
    EXPECT_LT(f.fence(), 1.0f);
    while (f.engine->clock().time() < began + 0.7) {
        const float a = f.fence();
        f.steps(1);
        EXPECT_LE(f.fence(), a) << "the fade to see-through is not turned round";
    }
    while (f.fence() != DisappearObjects::kSeeThroughAlpha && f.engine->clock().time() < began + 1.0) f.steps(1);
    EXPECT_FLOAT_EQ(f.fence(), DisappearObjects::kSeeThroughAlpha) << "it finished";
    // The loop above stops at the first step that shows the end alpha, so the clock now gives the
    // fade's length. Its 1.0 s limit turns a fade that never ends into a failure instead of a
    // hang.
    EXPECT_NEAR(f.engine->clock().time() - began, DisappearObjects::kFadeSeconds, 0.03);
    f.steps(5);
    EXPECT_GT(f.fence(), DisappearObjects::kSeeThroughAlpha) << "and then caught up";
}

}  // namespace
}  // namespace hl::test
