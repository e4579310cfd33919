// The repeating piece: it drops whenever the chicken is near, lies harmless
// for a moment where it landed, then goes back up deadly to drop again; also
// when it fell into a pit and never landed.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "flow/GameTags.h"
#include "stage/traps/MoveRepeatTrap.h"
#include "stage/traps/TrapObj.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

constexpr Vec2 kTop{30.0f, 4.0f};
constexpr float kNear = 27.0f;  // 3 units to the left of it, clear of where it lands

const char* kRock = R"({"prefab": "MoveRepeatTrap", "name": "Rock", "position": [30, 4]})";

struct RockStage : TrapFixture {
    explicit RockStage(const std::string& objects = kRock, int chicken = 0) : TrapFixture(chicken) { load(objects); }
    GameObject& rock() { return piece("Rock"); }
    Rigidbody2D& body() { return *rock().getComponent<Rigidbody2D>(); }
    MoveRepeatTrap& trap() { return TrapFixture::trap<MoveRepeatTrap>("Rock"); }
    bool atTop() { return rock().position().x == kTop.x && rock().position().y == kTop.y; }
    double now() { return engine->clock().time(); }
};

TEST(MoveRepeatTrap, KeepsDroppingWhileTheChickenStaysNear) {
    RockStage f;
    f.steps(20);
    EXPECT_FALSE(f.body().simulated) << "the chicken is far: it waits";
    f.placePlayer(kNear);
    f.steps(1);
    EXPECT_TRUE(f.body().simulated);
    EXPECT_FLOAT_EQ(f.body().gravityScale, 2.0f);

    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        EXPECT_TRUE(f.rock().compareTag(tag::Deadable));
        ASSERT_TRUE(f.until([&] { return f.rock().compareTag(tag::Object); }, 2.0)) << "lands harmless";
        const double landed = f.now();
        EXPECT_EQ(f.trap().state, "landed");
        ASSERT_TRUE(f.until([&] { return f.rock().compareTag(tag::Deadable); }, 2.0)) << "goes back up deadly";
        EXPECT_NEAR(f.now() - landed, TrapObj::kReturnSeconds, 0.021);
        EXPECT_NEAR(f.rock().position().x, kTop.x, 1e-4f);
        f.steps(1);
        EXPECT_TRUE(f.body().simulated) << "and drops again at once";
        EXPECT_EQ(f.heard(f.sounds().Audio_Falling), drop + 1);
    }
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
}

TEST(MoveRepeatTrap, FallenIntoAPitItComesBackWithoutEverLandingHarmless) {
    // A pit zone over the floor under it: the rock is in the pit before it reaches ground.
    RockStage f(std::string(kRock) + R"(, {"name": "Pit", "tag": "FALLINGABLE", "layer": "Trigger", "position": [30, 1],
                                          "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 1]}]})");
    f.placePlayer(kNear);
    ASSERT_TRUE(f.until([&] { return f.rock().position().y < 1.5f; }, 2.0));
    const double inThePit = f.now();
    f.stand();
    f.placePlayer(-10.0f);  // gone, so it stays up once it is back
    ASSERT_TRUE(f.until([&] { return f.atTop(); }, 3.0));
    EXPECT_NEAR(f.now() - inThePit, TrapObj::kReturnSeconds, 0.05);
    EXPECT_TRUE(f.rock().compareTag(tag::Deadable));
    EXPECT_FALSE(f.rock().getComponent<TrapObj>()->isLanded) << "it reached the floor after the pit: still not harmless";
}

// A piece moved by script instead of falling: along `dir` at `speed` units per
// second, in the world's axes or in its own (turned with it).
struct MoveCase {
    const char* name;
    const char* space;
    float turned;  // the piece's rotation, degrees
    Vec2 moved;    // after one second
};

const MoveCase kMoves[] = {
    {"WorldAxes", "World", 90.0f, {2.0f, 0.0f}},
    {"OwnAxesTurnedAQuarter", "Self", 90.0f, {0.0f, 2.0f}},
};

class ScriptedMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScriptedMove, SlidesAlongItsDirectionUntilReset) {
    const MoveCase& c = GetParam();
    RockStage f(std::string(R"({"prefab": "MoveRepeatTrap", "name": "Rock", "position": [30, 4], "components": [
                  {"type": "MoveRepeatTrap", "isRigidBody": false, "dir": [1, 0], "speed": 2, "space": ")") +
                c.space + R"("}]})");
    f.rock().setRotation(c.turned);
    f.placePlayer(kNear);
    f.steps(1);
    ASSERT_TRUE(f.trap().isTrigger);
    const Vec2 from = f.rock().position();
    f.seconds(1.0);
    EXPECT_NEAR(f.rock().position().x - from.x, c.moved.x, 0.02f);
    EXPECT_NEAR(f.rock().position().y - from.y, c.moved.y, 0.02f);
    EXPECT_EQ(f.heard(f.sounds().Audio_Falling), 1);

    f.placePlayer(-10.0f);
    f.trap().Reset();
    f.steps(1);
    EXPECT_FALSE(f.trap().isTrigger);
    EXPECT_TRUE(f.atTop());
}

INSTANTIATE_TEST_SUITE_P(Spaces, ScriptedMove, ::testing::ValuesIn(kMoves), NameOf{});

TEST(MoveRepeatTrap, ItNeverCountsARealTriggerSoResetAlwaysTakesItBack) {
    RockStage f(kRock, 1);
    f.foresightReady();
    f.placePlayer(kNear);
    ASSERT_TRUE(f.until([&] { return f.rock().position().y < 2.0f; }, 2.0));
    EXPECT_FALSE(f.trap().isRealTrigger);
    f.placePlayer(-10.0f);
    f.trap().Reset();
    f.steps(1);
    EXPECT_TRUE(f.atTop());
    EXPECT_FALSE(f.body().simulated);
    EXPECT_EQ(f.body().velocity().y, 0.0f);
}

}  // namespace
}  // namespace hl::test
