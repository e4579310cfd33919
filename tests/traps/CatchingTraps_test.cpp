// The bear trap and the red scarecrow: the chicken that walks in is caught
// where the trap is and dies (or, shielded, lives held there); the trap stays
// sprung until the foresight's Reset arms it again.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "platform/anim/Animator.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/traps/BearTrap.h"
#include "stage/traps/RedHeosuTrap.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

constexpr float kTrapX = 2.0f;

struct CatchCase {
    const char* name;
    const char* prefab;
    std::string SoundDatas::*clip;
    bool (*sprung)(TrapFixture&);  // the trap's own state after the catch
    bool (*armed)(TrapFixture&);   // and when armed
    // Its look: the shut jaws over the chicken, or the scarecrow toppled.
    void (*looksSprung)(TrapFixture&);
    void (*looksArmed)(TrapFixture&);
};

SpriteRenderer& jaws(TrapFixture& f) { return *f.find("Trap").getComponentInChildren<SpriteRenderer>(true); }
Animator& scarecrow(TrapFixture& f) { return *f.find("Trap").getComponentInChildren<Animator>(true); }

const CatchCase kCatchers[] = {
    {"BearTrap", "BearTrap", &SoundDatas::Audio_bearTrap,
     [](TrapFixture& f) { return f.trap<BearTrap>("Trap").isTrigger; },
     [](TrapFixture& f) { return !f.trap<BearTrap>("Trap").isTrigger; },
     [](TrapFixture& f) {
         EXPECT_EQ(jaws(f).spriteName(), "farm/bear_trap_shut");
         EXPECT_EQ(jaws(f).sortingOrder, BearTrap::kShutSortingOrder);
     },
     [](TrapFixture& f) {
         EXPECT_EQ(jaws(f).spriteName(), "farm/bear_trap_open");
         EXPECT_EQ(jaws(f).sortingOrder, BearTrap::kOpenSortingOrder);
     }},
    {"RedScarecrow", "RedHeosuTrap", &SoundDatas::Audio_HeosuFall,
     [](TrapFixture& f) { return f.trap<RedHeosuTrap>("Trap").isTrigger; },
     [](TrapFixture& f) { return !f.trap<RedHeosuTrap>("Trap").isTrigger; },
     [](TrapFixture& f) { EXPECT_TRUE(scarecrow(f).isInState(RedHeosuTrap::kTriggerState)); },
     [](TrapFixture& f) { EXPECT_TRUE(scarecrow(f).isInState(RedHeosuTrap::kIdleState)); }},
};

class Catching : public ::testing::TestWithParam<CatchCase> {
protected:
    void SetUp() override {
        f.load(std::string(R"({"prefab": ")") + GetParam().prefab + R"(", "name": "Trap", "position": [2, 0]})");
    }
    void walkIn() {
        f.walkRight();
        ASSERT_TRUE(f.until([&] { return GetParam().sprung(f); }, 2.0));
        f.stand();
    }
    const std::string& clip() { return f.sounds().*(GetParam().clip); }
    TrapFixture f;
};

TEST_P(Catching, TheChickenThatWalksInDiesHeldAtTheTrap) {
    walkIn();
    PlayerController& p = f.player();
    EXPECT_EQ(p.playerState, PlayerState::DEAD);
    EXPECT_FLOAT_EQ(p.gameObject().position().x, kTrapX);
    EXPECT_FLOAT_EQ(p.gameObject().position().y, 0.0f);
    EXPECT_EQ(f.playerBody().velocity().x, 0.0f);
    EXPECT_EQ(f.playerBody().velocity().y, 0.0f);
    EXPECT_EQ(f.heard(clip()), 1);
    GetParam().looksSprung(f);
}

TEST_P(Catching, ShieldedTheChickenLivesHeldAndASecondVisitDoesNothing) {
    f.shield();
    walkIn();
    PlayerController& p = f.player();
    EXPECT_EQ(p.playerState, PlayerState::NORMAL);
    EXPECT_FLOAT_EQ(p.gameObject().position().x, kTrapX);
    EXPECT_EQ(f.playerBody().velocity().y, 0.0f);
    GetParam().looksSprung(f);

    // Out the far side and back in: no sound, no hit, no snap.
    f.walkRight();
    ASSERT_TRUE(f.until([&] { return p.gameObject().position().x > kTrapX + 1.5f; }, 2.0));
    f.walkLeft();
    ASSERT_TRUE(f.until([&] { return p.gameObject().position().x < kTrapX - 0.2f; }, 2.0));
    f.stand();
    f.steps(2);
    EXPECT_LT(p.gameObject().position().x, kTrapX - 0.2f);
    EXPECT_EQ(f.heard(clip()), 1);
    EXPECT_TRUE(GetParam().sprung(f));
}

// Sprung in the future or for real, the foresight's return arms it again (a
// caught chicken's attempt is over anyway; only a rehearsal ever sees this).
TEST_P(Catching, ResetArmsTheTrapAgain) {
    f.foresight();
    f.futureRunning();
    walkIn();
    f.trap<ResetAbleTrap>("Trap").Reset();
    f.steps(1);
    EXPECT_TRUE(GetParam().armed(f));
    GetParam().looksArmed(f);
}

INSTANTIATE_TEST_SUITE_P(Traps, Catching, ::testing::ValuesIn(kCatchers), NameOf{});

}  // namespace
}  // namespace hl::test
