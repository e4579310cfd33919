// Pieces that hang over the way and drop when the chicken walks under them:
// a stalactite that shatters where it lands, a pitchfork that lies where it
// lands, harmless; and what the foresight's Reset makes of a dropped one.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/GameTags.h"
#include "stage/traps/StalactiteTrap.h"
#include "stage/traps/TrapObj.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

// Hung 4.5 units over the floor at x = 3; its area reaches from x = 1 to 5.
const char* kStalactite = R"({"prefab": "StalactiteTrap", "name": "Stalactite", "position": [3, 4]})";
const char* kPitchfork = R"({"prefab": "NongGiGuTrap", "name": "Pitchfork", "position": [3, 4]})";
constexpr Vec2 kHung{3.0f, 4.0f};
constexpr float kInTheArea = 1.5f;  // under the area, clear of the piece's path
constexpr float kOutside = -3.0f;

struct Dropped : TrapFixture {
    explicit Dropped(const char* trap, int chicken = 0) : TrapFixture(chicken) { load(trap); }
    Rigidbody2D& body(const char* name) { return *piece(name).getComponent<Rigidbody2D>(); }
    // Steps in under it and back out, so the piece falls clear of the chicken.
    void setOff(const char* name) {
        placePlayer(kInTheArea);
        ASSERT_TRUE(until([&] { return body(name).simulated; }, 0.5));
        placePlayer(kOutside);
    }
    int layer(std::string_view name) { return engine->layers().index(name); }
};

TEST(StalactiteTrap, WalkedUnderItDropsAndShattersOnTheGround) {
    Dropped f(kStalactite);
    f.setOff("Stalactite");
    EXPECT_FLOAT_EQ(f.body("Stalactite").gravityScale, 3.0f);
    EXPECT_EQ(f.heard(f.sounds().Audio_Falling), 1);
    EXPECT_EQ(f.trap<StalactiteTrap>("Stalactite").pieceState(), "falling");

    ASSERT_TRUE(f.until([&] { return !f.piece("Stalactite").activeSelf(); }, 2.0));
    // The chips fly where it broke, on the floor under where it hung.
    bool chips = false;
    for (Effect_StoneFrag* e : f.engine->scene().findObjectsOfType<Effect_StoneFrag>())
        chips |= std::fabs(e->gameObject().position().x - kHung.x) < 0.01f && e->gameObject().position().y < 0.5f;
    EXPECT_TRUE(chips);
    f.steps(2);
    EXPECT_EQ(f.heard(f.sounds().Audio_Rock_Breaking), 1);
    EXPECT_EQ(f.trap<StalactiteTrap>("Stalactite").pieceState(), "broken");
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
}

TEST(StalactiteTrap, RunningOnUnderItIsDeadly) {
    Dropped f(kStalactite);
    f.walkRight();
    EXPECT_TRUE(f.until([&] { return f.player().playerState == PlayerState::DEAD; }, 2.0));
    EXPECT_LT(f.player().gameObject().position().x, 4.0f);  // caught under it, not past it
}

TEST(StalactiteTrap, ComingBackWhileItFallsOrAfterItBrokeDropsNothingMore) {
    Dropped f(kStalactite);
    f.setOff("Stalactite");
    f.placePlayer(kInTheArea);
    f.steps(2);
    f.placePlayer(kOutside);
    ASSERT_TRUE(f.until([&] { return !f.piece("Stalactite").activeSelf(); }, 2.0));
    f.placePlayer(kInTheArea);
    f.steps(5);
    EXPECT_EQ(f.heard(f.sounds().Audio_Falling), 1);
    EXPECT_FALSE(f.piece("Stalactite").activeSelf());
}

// What the foresight's Reset does to a stalactite that broke, by who set it off.
struct ResetCase {
    const char* name;
    int chicken;
    bool inTheFuture;   // set off while the brown chicken's future ran
    bool real;          // recorded as a real trigger
    bool hangsBack;     // whole and in place again after Reset
};

const ResetCase kResets[] = {
    {"DroppedInTheFutureHangsBackWhole", 1, true, false, true},
    {"DroppedWhileTheForesightWasReadyStaysBroken", 1, false, true, false},
    {"DroppedByTheWhiteChickenHangsBack", 0, false, false, true},
};

class StalactiteReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(StalactiteReset, KeepsOnlyARealDrop) {
    const ResetCase& c = GetParam();
    Dropped f(kStalactite, c.chicken);
    if (c.chicken == 1) c.inTheFuture ? f.futureRunning() : f.foresightReady();
    f.setOff("Stalactite");
    ASSERT_TRUE(f.until([&] { return !f.piece("Stalactite").activeSelf(); }, 2.0));
    auto& trap = f.trap<StalactiteTrap>("Stalactite");
    EXPECT_EQ(trap.isRealTrigger, c.real);

    if (c.chicken == 1) f.foresightReady();  // the future is over
    trap.Reset();
    f.steps(1);
    GameObject& piece = f.piece("Stalactite");
    EXPECT_EQ(piece.activeSelf(), c.hangsBack);
    if (!c.hangsBack) return;
    EXPECT_FLOAT_EQ(piece.position().x, kHung.x);
    EXPECT_FLOAT_EQ(piece.position().y, kHung.y);
    EXPECT_FALSE(f.body("Stalactite").simulated);
    EXPECT_EQ(f.body("Stalactite").velocity().y, 0.0f);
    EXPECT_EQ(trap.pieceState(), "hanging");

    // Whole again, it drops again.
    f.setOff("Stalactite");
    EXPECT_EQ(f.heard(f.sounds().Audio_Falling), 2);
}

INSTANTIATE_TEST_SUITE_P(SetOff, StalactiteReset, ::testing::ValuesIn(kResets), NameOf{});

TEST(StalactiteTrap, InitDropsItAtOnceAndTheTrapGoesAwayFiveSecondsLater) {
    Dropped f(R"({"prefab": "StalactiteTrap", "name": "Stalactite", "position": [-40, 4]})");
    auto& trap = f.trap<StalactiteTrap>("Stalactite");
    trap.Init(5.0f, true);
    EXPECT_TRUE(trap.isTrigger);
    EXPECT_TRUE(f.body("Stalactite").simulated);
    EXPECT_FLOAT_EQ(f.body("Stalactite").gravityScale, 5.0f);
    f.steps(1);
    EXPECT_EQ(f.heard(f.sounds().Audio_Falling), 1);
    f.seconds(4.9);
    EXPECT_NE(f.engine->scene().find("Stalactite", true), nullptr);
    f.seconds(0.2);
    EXPECT_EQ(f.engine->scene().find("Stalactite", true), nullptr);
}

TEST(FarmToolPiece, LandsHarmlessAndStaysWhereItLanded) {
    Dropped f(kPitchfork);
    f.setOff("Pitchfork");
    GameObject& fork = f.piece("Pitchfork");
    EXPECT_TRUE(fork.compareTag(tag::Deadable));
    ASSERT_TRUE(f.until([&] { return fork.compareTag(tag::Object); }, 2.0));
    EXPECT_EQ(fork.layer(), f.layer(tag::Object));
    f.seconds(1.0);
    EXPECT_TRUE(fork.activeSelf());
    EXPECT_NEAR(fork.position().x, kHung.x, 0.01f);
    EXPECT_NEAR(fork.position().y, TrapFixture::kFloorTop + 0.71f, 0.05f);  // resting on its prongs

    // The chicken walks up against it, and on into it, and lives.
    f.placePlayer(1.0f);
    f.walkRight();
    ASSERT_TRUE(f.until([&] { return f.player().gameObject().position().x > kHung.x - 0.6f; }, 2.0));
    f.seconds(0.5);
    EXPECT_EQ(f.player().playerState, PlayerState::NORMAL);
}

TEST(FarmToolPiece, AfterARehearsalItHangsBackDeadly) {
    Dropped f(kPitchfork, 1);
    f.futureRunning();
    f.setOff("Pitchfork");
    GameObject& fork = f.piece("Pitchfork");
    ASSERT_TRUE(f.until([&] { return fork.compareTag(tag::Object); }, 2.0));
    f.foresightReady();
    f.trap<StalactiteTrap>("Pitchfork").Reset();
    EXPECT_TRUE(fork.compareTag(tag::Deadable));
    EXPECT_EQ(fork.layer(), f.layer(layer::Deadable));
    EXPECT_FALSE(fork.getComponent<TrapObj>()->isLanded);
    EXPECT_FLOAT_EQ(fork.position().y, kHung.y);
}

}  // namespace
}  // namespace hl::test
