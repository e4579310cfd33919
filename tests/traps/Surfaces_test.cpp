// What the ground does to the chicken: sticky sap slows it, ice keeps it
// gliding, a spring throws it up.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "platform/anim/Animator.h"
#include "stage/traps/SlowTrap.h"
#include "stage/traps/Spring.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

// A surface from x = 3 to 7, its top flush with the floor's.
std::string surface(const char* prefab, const char* name) {
    return std::string(R"({"prefab": ")") + prefab + R"(", "name": ")" + name + R"(", "position": [5, -1],
             "components": [{"type": "BoxCollider2D", "size": [4, 1]}, {"type": "SpriteRenderer", "size": [4, 1]}]})";
}

struct OnSap : TrapFixture {
    explicit OnSap(int chicken = 0) : TrapFixture(chicken) { load(surface("SlowTrap", "Sap")); }
    float x() { return player().gameObject().position().x; }
    SlowTrap& sap() { return trap<SlowTrap>("Sap"); }
    void walkOn() {
        walkRight();
        ASSERT_TRUE(until([&] { return player().speed == sap().playerSlow; }, 2.0));
        EXPECT_LT(x(), 3.0f);
    }
    void walkOff() {
        walkRight();
        ASSERT_TRUE(until([&] { return x() > 7.6f; }, 5.0));
    }
};

TEST(SlowTrap, SlowsTheChickenOnItAndGivesItsSpeedBackAfter) {
    OnSap f;
    f.player().speed = 0.9f;  // whatever it walked at
    f.walkOn();
    EXPECT_FLOAT_EQ(f.sap().playerDefaultSpeed, 0.9f);
    // Slowed, a step is the slow speed squared of the walk.
    const float before = f.x();
    f.steps(10);
    EXPECT_NEAR(f.x() - before, 10 * 0.1f * 0.75f * 0.75f, 0.01f);
    f.walkOff();
    EXPECT_FLOAT_EQ(f.player().speed, 0.9f);
}

TEST(SlowTrap, ASpeedChangedByAnythingElseWhileOnItBecomesOneWhenLeaving) {
    OnSap f;
    f.player().speed = 0.9f;
    f.walkOn();
    f.player().speed = 0.5f;  // not the blue chicken: the sap leaves it be
    f.steps(5);
    EXPECT_FLOAT_EQ(f.player().speed, 0.5f);
    f.walkOff();
    EXPECT_FLOAT_EQ(f.player().speed, 1.0f);
}

TEST(SlowTrap, KeepsTheBlueChickenSlowedWhileItsAccelerationChangesItsSpeed) {
    OnSap f(/*chicken=*/2);
    f.walkOn();
    f.player().speed = 1.3f;  // what the acceleration does
    f.steps(2);
    EXPECT_FLOAT_EQ(f.player().speed, 0.75f);
    EXPECT_FLOAT_EQ(f.sap().playerDefaultSpeed, 1.3f);
    f.walkOff();
    EXPECT_FLOAT_EQ(f.player().speed, 1.3f);
}

TEST(SlideTrap, TheChickenGlidesOnTheIceWithoutInputAndStopsPastIt) {
    TrapFixture f;
    f.load(surface("SlideTrap", "Ice"));
    PlayerController& p = f.player();
    f.walkRight();
    ASSERT_TRUE(f.until([&] { return p.isSlide; }, 2.0));
    f.stand();
    f.steps(2);
    float x = p.gameObject().position().x;
    f.steps(5);
    EXPECT_NEAR(p.gameObject().position().x - x, 5 * 0.1f, 0.01f) << "gliding on";
    ASSERT_TRUE(f.until([&] { return !p.isSlide; }, 2.0)) << "glides off the far end";
    EXPECT_GT(p.gameObject().position().x, 7.0f);
    f.steps(2);
    x = p.gameObject().position().x;
    f.steps(10);
    EXPECT_FLOAT_EQ(p.gameObject().position().x, x) << "and stops on plain ground";
}

struct SpringCase {
    const char* name;
    Vec2 from;
    bool walk;
};

const SpringCase kSprings[] = {
    {"WalkedOnto", {0.0f, 0.02f}, true},
    {"DroppedOntoFromHigh", {3.0f, 8.0f}, false},
};

class SpringThrow : public ::testing::TestWithParam<SpringCase> {};

// However it arrives, the chicken leaves at the spring's speed.
TEST_P(SpringThrow, ThrowsTheChickenUpAtItsJumpSpeed) {
    const SpringCase& c = GetParam();
    TrapFixture f;
    f.load(R"({"prefab": "Spring", "name": "Spring", "position": [3, -0.5]})");
    auto& spring = f.trap<Spring>("Spring");
    f.placePlayer(c.from.x, c.from.y);
    if (c.walk) f.walkRight();
    ASSERT_TRUE(f.until([&] { return spring.bounces == 1; }, 3.0));
    EXPECT_NEAR(f.playerBody().velocity().y, spring.jumpSpeed, 0.6f);
    EXPECT_TRUE(spring.animator->isInState(Spring::kTriggerState));
    f.stand();
    f.seconds(0.4);
    EXPECT_GT(f.player().gameObject().position().y, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SpringThrow, ::testing::ValuesIn(kSprings), NameOf{});

}  // namespace
}  // namespace hl::test
