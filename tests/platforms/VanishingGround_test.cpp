// Ground that crumbles under the chicken: when it goes, that it stays gone,
// and when the foresight's return brings it back.
#include <gtest/gtest.h>

#include <string>

#include "PlatformFixture.h"
#include "platform/body/Collider2D.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/platforms/DisappearGround.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// One cell of crumbling ground under the chicken, a floor far below.
const std::string kGround = R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -10],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"prefab": "DisappearGround", "name": "Crumbly", "position": [0, 0]})";
constexpr Vec2 kOnIt{0.0f, 1.02f};  // the feet are half a unit under the centre

class Crumbling : public PlatformFixture {
public:
    explicit Crumbling(int chicken = 0) : PlatformFixture(chicken) {}

    DisappearGround& ground() { return on<DisappearGround>("Crumbly"); }
    bool solid() { return ground().collider2D->isActiveAndEnabled(); }
    float alpha() { return ground().spriteRenderer->color.a; }
    // Puts the chicken back on the ground, standing, and runs until it is touched.
    double standOnIt() {
        chicken().setPosition(kOnIt);
        body().setVelocity({0.0f, 0.0f});
        for (int i = 0; i < 50 && !ground().isFading; ++i) steps(1);
        return engine->clock().time();
    }
};

TEST(DisappearGround, CrumblesAfterItsTimeAndStaysGone) {
    Crumbling f;
    f.stage(kOnIt, kGround, 0);
    const double touched = f.standOnIt();
    ASSERT_TRUE(f.ground().isFading);
    EXPECT_FLOAT_EQ(f.ground().disappearTime, 1.0f);

    while (f.engine->clock().time() < touched + 0.9) f.steps(1);
    EXPECT_TRUE(f.solid());
    EXPECT_GT(f.alpha(), 0.0f);
    EXPECT_LT(f.alpha(), 0.5f);
    EXPECT_NEAR(f.where().y, kOnIt.y, 0.02f) << "still standing on it";

    f.seconds(0.2);
    EXPECT_TRUE(f.ground().isGone);
    EXPECT_FALSE(f.solid());
    EXPECT_FLOAT_EQ(f.alpha(), 0.0f);
    f.seconds(0.5);
    EXPECT_LT(f.where().y, 0.0f) << "the chicken fell through";

    f.seconds(3.0);
    EXPECT_FALSE(f.solid()) << "it does not come back by itself";
}

TEST(DisappearGround, ASecondTouchWhileItFadesLetsTheFirstFadeFinish) {
    Crumbling f;
    f.stage(kOnIt, kGround, 0);
    const double touched = f.standOnIt();
    f.jump();  // a hop that lands again before the fade is over
    while (!f.player().isGround || f.engine->clock().time() < touched + 0.3) f.steps(1);
    ASSERT_LT(f.engine->clock().time(), touched + 1.0);
    while (f.engine->clock().time() < touched + 1.0 + 0.01) f.steps(1);
    EXPECT_TRUE(f.ground().isGone) << "gone at the end of the first fade";
    EXPECT_FLOAT_EQ(f.alpha(), 0.0f) << "and not left half drawn";
}

struct ReturnCase {
    const char* name;
    bool earlierCrumbleInTheFuture;  // a first crumble in the future, brought back by its return
    bool futureRunning;              // the future runs when the crumble that counts begins
    bool comesBack;
};

class GroundReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(GroundReturn, BringsBackGroundThatEverCrumbledInTheFuture) {
    const ReturnCase& c = GetParam();
    Crumbling f(1);
    f.stage(kOnIt, kGround, 0);
    FakeAbility& foresight = f.power(1, c.earlierCrumbleInTheFuture || c.futureRunning);
    f.steps(1);
    if (c.earlierCrumbleInTheFuture) {
        f.standOnIt();
        f.seconds(1.8);  // gone, and the chicken has fallen clear of it
        ASSERT_FALSE(f.solid());
        f.futureEnds();
        ASSERT_TRUE(f.solid());
        foresight.isAbilityEnable = c.futureRunning;
    }
    f.standOnIt();
    f.seconds(1.8);  // gone, and the chicken has fallen clear of it
    ASSERT_FALSE(f.solid());

    f.futureEnds();
    f.steps(1);
    EXPECT_EQ(f.solid(), c.comesBack);
    EXPECT_EQ(f.ground().spriteRenderer->color, c.comesBack ? Color::white() : Color::clear());
    EXPECT_EQ(f.ground().isFutureDead, c.comesBack);
    if (!c.comesBack) return;
    f.chicken().setPosition(kOnIt);
    f.seconds(0.3);
    EXPECT_NEAR(f.where().y, kOnIt.y, 0.02f) << "solid again";
}

INSTANTIATE_TEST_SUITE_P(Foresight, GroundReturn,
                         ::testing::Values(ReturnCase{"CrumbledInTheFuture", false, true, true},
                                           ReturnCase{"CrumbledForReal", false, false, false},
                                           ReturnCase{"CrumbledForRealAfterOnceInTheFuture", true, false, true}),
                         NameOf{});

TEST(DisappearGround, TheReturnDuringAFadeKeepsTheGround) {
    Crumbling f(1);
    f.stage(kOnIt, kGround, 0);
    f.power(1, true);
    f.standOnIt();
    f.seconds(0.5);
    f.futureEnds();
    EXPECT_FLOAT_EQ(f.alpha(), 1.0f);
    f.seconds(1.5);
    EXPECT_TRUE(f.solid()) << "the fade that was under way does not take it away after all";
    EXPECT_FALSE(f.ground().isFading);
    EXPECT_NEAR(f.where().y, kOnIt.y, 0.02f);
}

}  // namespace
}  // namespace hl::test
