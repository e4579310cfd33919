// The resettable base of the stage objects: what the foresight gathers, the
// order it resets them in, and the rule that tells a real trigger from a
// rehearsed one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Game.h"
#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "player/PlayerFixture.h"
#include "stage/ResetAbleTrap.h"
#include "stage/StageInstall.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

std::vector<std::string> resetOrder;

// A trap that records each Reset and what the rule said when it was set off.
class LoggingTrap : public ResetAbleTrap {
public:
    bool isRealTrigger = false;
    bool setOffInFuture = false;
    static void describe(TypeBuilder<LoggingTrap>&) {}
    void SetOff() {
        isRealTrigger = isRealTriggerNow();
        setOffInFuture = isInFuture();
    }
    void Reset() override { resetOrder.push_back(gameObject().name()); }
};

const char* kTrapScene = R"({"objects": [
  {"name": "A", "components": [{"type": "LoggingTrap"}]},
  {"name": "Hidden", "active": false, "components": [{"type": "LoggingTrap"}]},
  {"name": "Group", "children": [
    {"name": "B", "components": [{"type": "LoggingTrap"}]},
    {"name": "C", "components": [{"type": "LoggingTrap"}]}]}
]})";

class TrapSandbox : public StageSandbox {
public:
    TrapSandbox() : StageSandbox("stagebase") {
        registerStageComponents(engine->registry());
        engine->registry().add<LoggingTrap, ResetAbleTrap>("LoggingTrap");
        write("scenes/Traps.json", kTrapScene);
        engine->scenes().loadNow("Traps");
        steps(1);
        resetOrder.clear();
    }
};

TEST(ResetAbleTrapGather, TakesActiveOnesInSceneOrderAndResetsTheLiveOnesInThatOrder) {
    TrapSandbox s;
    auto traps = ResetAbleTrap::GatherActive(s.engine->scene());
    ASSERT_EQ(traps.size(), 3u);  // "Hidden" is on an inactive object
    EXPECT_EQ(traps[0]->gameObject().name(), "A");
    EXPECT_EQ(traps[2]->gameObject().name(), "C");

    s.engine->scene().destroy(s.engine->scene().find("B"));
    s.steps(1);
    ResetAbleTrap::ResetAll(traps);
    EXPECT_EQ(resetOrder, (std::vector<std::string>{"A", "C"}));
}

// The rule as every trap reads it, through the stage facade, for each chicken
// and state of the brown chicken's power.
struct RuleCase {
    std::string name;
    int chicken;
    bool powerRunning;
    bool real;
    bool inFuture;
};

class RealTriggerRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RealTriggerRule, FollowsTheBrownChickensSlot) {
    const RuleCase& c = GetParam();
    PlayerFixture f;
    f.secure->setInt(SaveKeys::saveMapid, 1);
    f.secure->setInt(SaveKeys::saveCurrentChickenIndex, c.chicken);
    registerStageComponents(f.engine->registry());
    f.engine->registry().add<LoggingTrap, ResetAbleTrap>("LoggingTrap");
    f.loadStage();
    PlayerController& p = f.player();
    ASSERT_EQ(p.abilityNumber, c.chicken);
    auto* power = p.abilitys[static_cast<std::size_t>(c.chicken)]->addComponent<FakeAbility>();
    power->isAbilityEnable = c.powerRunning;

    auto* trap = f.engine->scene().find("Floor")->addComponent<LoggingTrap>();
    trap->SetOff();
    EXPECT_EQ(trap->isRealTrigger, c.real);
    EXPECT_EQ(trap->setOffInFuture, c.inFuture);
    EXPECT_EQ(Game::isFutureVision(), c.inFuture);
}

INSTANTIATE_TEST_SUITE_P(
    Chickens, RealTriggerRule,
    ::testing::Values(RuleCase{"BrownReadyIsReal", 1, false, true, false},
                      RuleCase{"BrownInTheFutureIsARehearsal", 1, true, false, true},
                      RuleCase{"WhiteIsNeither", 0, false, false, false},
                      RuleCase{"BlueRunningIsNeither", 2, true, false, false}),
    NameOf{});

}  // namespace
}  // namespace hl::test
