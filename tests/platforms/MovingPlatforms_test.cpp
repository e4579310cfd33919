// The pieces that set off once when the chicken comes by: the balloon raft
// that carries the chicken standing on it, the bridge that drops under it, a
// falling farm tool; and what the foresight's return does to each.
#include <gtest/gtest.h>

#include <string>

#include "PlatformFixture.h"
#include "flow/GameTags.h"
#include "stage/platforms/MoveTrap.h"
#include "stage/traps/TrapObj.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

const std::string kFloor = R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -30],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]})";

// The raft; the chicken stands on its deck, inside the area that sets it off.
std::string raft(Vec2 dir, float speed) {
    return R"({"prefab": "MoveTrap", "name": "Raft", "position": [0, 0],
   "components": [{"type": "MoveTrap", "dir": [)" +
           std::to_string(dir.x) + ", " + std::to_string(dir.y) + "], \"speed\": " + std::to_string(speed) + "}]}";
}
constexpr Vec2 kOnTheDeck{0.0f, 0.765f};  // at rest on it (the feet half a unit under the centre)

struct RideCase {
    const char* name;
    Vec2 dir;
    float speed;
};

class Ride : public ::testing::TestWithParam<RideCase> {};

// Standing still on the raft, the chicken goes wherever the raft goes, at any
// speed and in any direction, and can jump from it all the way.
TEST_P(Ride, TheChickenStandingOnTheRaftGoesWithIt) {
    const RideCase& c = GetParam();
    PlatformFixture f;
    f.stage(kOnTheDeck, kFloor + ", " + raft(c.dir, c.speed));
    MoveTrap& trap = f.on<MoveTrap>("Raft");
    ASSERT_TRUE(trap.isTrigger) << "stepping on sets the raft off";
    GameObject& deck = *trap.child;
    const Vec2 startDeck = deck.position();
    const Vec2 offset = f.where() - startDeck;
    for (int i = 0; i < 4; ++i) {
        f.seconds(0.5);
        EXPECT_NEAR(f.where().x - deck.position().x, offset.x, 0.02f) << "after " << (i + 1) * 0.5 << " s";
        EXPECT_NEAR(f.where().y - deck.position().y, offset.y, 0.03f) << "after " << (i + 1) * 0.5 << " s";
        EXPECT_TRUE(f.player().isGround);
    }
    const Vec2 travelled = deck.position() - startDeck;
    EXPECT_NEAR(travelled.x, c.dir.x * c.speed * 2.0f, 0.01f);
    EXPECT_NEAR(travelled.y, c.dir.y * c.speed * 2.0f, 0.01f);
    EXPECT_EQ(trap.state, "moving");
}

INSTANTIATE_TEST_SUITE_P(Directions, Ride,
                         ::testing::Values(RideCase{"AlongTheGround", {1, 0}, 2}, RideCase{"UpAndOver", {1, 0.4f}, 2},
                                           RideCase{"LiftUp", {0, 1}, 1.5f}, RideCase{"LiftDown", {0, -1}, 1},
                                           RideCase{"FastDrop", {0, -1}, 6}, RideCase{"Backwards", {-1, 0}, 3}),
                         NameOf{});

TEST(Riding, AJumpLeavesTheRaftBehindAndTheLandingRidesOn) {
    PlatformFixture f;
    f.stage(kOnTheDeck, kFloor + ", " + raft({1, 0}, 1));
    GameObject& deck = *f.on<MoveTrap>("Raft").child;
    f.jump();
    f.steps(1);  // the take-off: the deck still hands over this step
    const float x = f.where().x;
    f.seconds(0.3);
    EXPECT_FALSE(f.player().isGround);
    EXPECT_NEAR(f.where().x, x, 1e-4f) << "in the air the chicken keeps its own place";
    f.seconds(1.2);
    ASSERT_TRUE(f.player().isGround) << "back on the deck, which moved on under it";
    const float behind = f.where().x - deck.position().x;
    f.seconds(1.0);
    EXPECT_NEAR(f.where().x - deck.position().x, behind, 0.02f);
}

TEST(Riding, WalkingOnTheRaftAddsTheRaftsSpeed) {
    PlatformFixture f;
    f.stage({-1.0f, 0.8f}, kFloor + ", " + raft({1, 0}, 2));
    f.walk(1.0f);
    f.steps(1);  // the input frame picks the held button up
    const float x = f.where().x;
    f.seconds(0.2);
    EXPECT_NEAR(f.where().x - x, (5.0f + 2.0f) * 0.2f, 1e-3f);
}

// Set off in the future, set off for real (the brown chicken's foresight ready
// but not running), or by a chicken without the foresight: what the
// foresight's return does to the raft and to the drop bridge.
struct ReturnCase {
    const char* name;
    const char* prefab;
    int chicken;
    bool futureRunning;
    bool real;
};

class PieceReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(PieceReturn, PutsBackWhatTheFutureSetOffAndLeavesWhatWasReal) {
    const ReturnCase& c = GetParam();
    PlatformFixture f(c.chicken);
    f.stage(kOnTheDeck,
            kFloor + R"(, {"prefab": ")" + c.prefab + R"(", "name": "Piece", "position": [0, 0]})", 0);
    if (c.chicken != 0) f.power(c.chicken, c.futureRunning);
    f.seconds(0.6);
    MoveTrap& trap = f.on<MoveTrap>("Piece");
    GameObject& piece = *trap.child;
    ASSERT_NE(trap.state, "waiting") << "the chicken set it off";
    EXPECT_EQ(trap.isRealTrigger, c.real);
    const Vec2 away = piece.position();
    ASSERT_GT((away - trap.originPos).length(), 0.2f);

    f.futureEnds();
    f.seconds(0.5);
    if (c.real) {
        EXPECT_GT((piece.position() - trap.originPos).length(), (away - trap.originPos).length())
            << "a real trigger goes on";
        return;
    }
    EXPECT_EQ(trap.state, "waiting");
    EXPECT_NEAR(piece.position().x, trap.originPos.x, 1e-4f);
    EXPECT_NEAR(piece.position().y, trap.originPos.y, 1e-4f);
    EXPECT_TRUE(piece.compareTag(tag::Ground)) << "a ride again";
    const Rigidbody2D& rb = *trap.childRb;
    EXPECT_EQ(rb.bodyType, Rigidbody2D::kKinematic) << "held solid again";
    EXPECT_TRUE(rb.simulated);
}

INSTANTIATE_TEST_SUITE_P(
    Chickens, PieceReturn,
    ::testing::Values(ReturnCase{"RaftInTheFuture", "MoveTrap", 1, true, false},
                      ReturnCase{"RaftForReal", "MoveTrap", 1, false, true},
                      ReturnCase{"RaftByTheWhiteChicken", "MoveTrap", 0, false, false},
                      ReturnCase{"BridgeInTheFuture", "MoveTrap_Bridge", 1, true, false},
                      ReturnCase{"BridgeForReal", "MoveTrap_Bridge", 1, false, true},
                      ReturnCase{"BridgeByTheBlueChicken", "MoveTrap_Bridge", 2, true, false}),
    NameOf{});

TEST(DropBridge, FallsUnderTheChickenAndAfterTheReturnHoldsUntilEnteredAgain) {
    PlatformFixture f;
    f.stage(kOnTheDeck, kFloor + R"(, {"prefab": "MoveTrap_Bridge", "name": "Bridge", "position": [0, 0]})");
    MoveTrap& trap = f.on<MoveTrap>("Bridge");
    EXPECT_EQ(trap.state, "falling");
    f.seconds(0.5);
    EXPECT_LT(trap.child->position().y, -0.5f);
    EXPECT_LT(f.where().y, 0.0f) << "the chicken goes down with it";

    f.futureEnds();
    f.seconds(1.0);
    EXPECT_EQ(trap.state, "waiting");
    EXPECT_NEAR(trap.child->position().y, 0.0f, 1e-4f) << "held in place";

    f.chicken().setPosition(kOnTheDeck);
    f.body().setVelocity({0.0f, 0.0f});
    f.steps(3);
    EXPECT_EQ(trap.state, "falling") << "and it gives way again";
}

TEST(FallingTool, LiesHarmlessWhereItFellAndHangsDeadlyAgainAfterTheReturn) {
    PlatformFixture f;
    f.stage({0.0f, 0.02f}, R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]},
  {"name": "ToolTrap", "tag": "TrapTrigger", "layer": "Trigger", "position": [0, 3],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 6], "offset": [0, -3]},
                  {"type": "MoveTrap", "speed": 2, "isRigidBody": true}],
   "children": [{"name": "Tool", "tag": "DEADABLE", "layer": "DEADABLE", "position": [3, 0],
                 "components": [{"type": "Rigidbody2D", "simulated": false, "freezeRotation": true},
                                {"type": "BoxCollider2D", "size": [0.4, 1.4]},
                                {"type": "TrapObj", "trapType": "NongGiGu"}]}]})");
    MoveTrap& trap = f.on<MoveTrap>("ToolTrap");
    GameObject& tool = f.find("Tool");
    f.seconds(1.5);
    EXPECT_NEAR(tool.position().y, 0.2f, 0.05f) << "lying on the floor";
    EXPECT_FALSE(TrapObj::IsDeadly(tool));

    f.futureEnds();
    f.seconds(0.5);
    EXPECT_NEAR(tool.position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(TrapObj::IsDeadly(tool));
    EXPECT_EQ(tool.layer(), f.engine->layers().index(layer::Deadable));
    EXPECT_FALSE(trap.childRb->simulated) << "hanging, untouchable, until the chicken comes by again";
}

}  // namespace
}  // namespace hl::test
