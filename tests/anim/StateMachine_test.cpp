/*
 * Drives an AnimatorStateMachine by hand, with no engine clock: a test loads a controller from
 * JSON, sets parameters, advances by a chosen time and looks at the current state. Parameters are
 * written straight into the machine, so what a step consumed can be read back from the same place.
 * The tests pin down which transition wins, when a trigger is spent and when an exit time counts,
 * and they depend on the exact sequence of steps.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "platform/anim/AnimatorControllerReader.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

using json = nlohmann::json;

class StateMachineTest : public AnimTest {
protected:
    // Returns void because ASSERT_TRUE needs that; on failure it leaves only this function, before
    // the machine is given the controller. A test may call it again to go on with another
    // controller.
    void load(const std::string& text) {
        controller = AnimatorControllerReader::read(json::parse(text), "test.json");
        ASSERT_TRUE(controller);
        machine.setController(controller);
    }
    // The default is one frame at 8 frames per second. 0.125 is exact in binary, so repeated steps
    // land precisely on marks such as 0.5 s. Events are cleared first and so belong to the latest
    // step.
    void step(double dt = 0.125) {
        events.clear();
        machine.advance(dt, events);
    }
    std::string state() const {
        const AnimatorState* s = machine.currentStateInfo();
        return s ? s->name : "";
    }
    // Gives a reference into the machine, so assigning to it sets the parameter and reading it
    // shows whether a trigger was consumed.
    AnimatorStateMachine::Value& param(const std::string& name) { return machine.value(controller->findParameter(name)); }

    std::shared_ptr<const AnimatorController> controller;
    AnimatorStateMachine machine;
    std::vector<const AnimationEvent*> events;
};

// All three of flag, integer and real are written to the parameter, and its type decides which one
// counts. The threshold is left out of the document for If and IfNot, which look at the flag.
struct ConditionCase {
    const char* name;
    const char* type;
    const char* mode;
    double threshold;
    bool flag;
    int integer;
    float real;
    bool fires;
};

class ConditionTest : public StateMachineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TransitionFiresExactlyWhenTheConditionHolds) {
    const auto& c = GetParam();
    std::string mode = c.mode;
    json cond = {{"parameter", "p"}, {"mode", mode}};
    if (mode != "If" && mode != "IfNot") cond["value"] = c.threshold;
    // json::array spells out the lists, because nlohmann turns a brace list of pairs that begin
    // with strings into an object. With no defaultState, the first state, A, is where the machine
    // starts.
    json doc = {{"parameters", json::array({{{"name", "p"}, {"type", c.type}}})},
                {"states", json::array({{{"name", "A"}}, {{"name", "B"}}})},
                {"transitions", json::array({{{"from", "A"}, {"to", "B"}, {"conditions", json::array({cond})}}})}};
    load(doc.dump());
    param("p") = {c.flag, c.integer, c.real};
    // A single step is enough: it enters A and can take the transition in the same call.
    step();
    EXPECT_EQ(state(), c.fires ? "B" : "A") << c.type << " " << c.mode << " " << c.threshold;
}

// Greater and Less are strict, so 3 against 3 does not fire. In FloatLessEqual, 0.1f is not below
// 0.1 in either precision: as a double it is slightly larger.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(ConditionCase{"BoolIfSet", "bool", "If", 0, true, 0, 0, true},
                      ConditionCase{"BoolIfClear", "bool", "If", 0, false, 0, 0, false},
                      ConditionCase{"BoolIfNotClear", "bool", "IfNot", 0, false, 0, 0, true},
                      ConditionCase{"TriggerIfSet", "trigger", "If", 0, true, 0, 0, true},
                      ConditionCase{"TriggerIfNotSet", "trigger", "IfNot", 0, true, 0, 0, false},
                      ConditionCase{"IntGreaterAbove", "int", "Greater", 2, false, 3, 0, true},
                      ConditionCase{"IntGreaterEqual", "int", "Greater", 3, false, 3, 0, false},
                      ConditionCase{"IntLessBelow", "int", "Less", 3, false, 2, 0, true},
                      ConditionCase{"IntEqualsNegative", "int", "Equals", -1, false, -1, 0, true},
                      ConditionCase{"IntEqualsOther", "int", "Equals", 1, false, 2, 0, false},
                      ConditionCase{"IntNotEqualSame", "int", "NotEqual", 1, false, 1, 0, false},
                      ConditionCase{"FloatGreaterAbove", "float", "Greater", 0.1, false, 0, 0.2f, true},
                      ConditionCase{"FloatLessEqual", "float", "Less", 0.1, false, 0, 0.1f, false},
                      ConditionCase{"FloatLessNegative", "float", "Less", -0.1, false, 0, -0.5f, true}),
    NameOf{});

// Both clips have four frames at 8 per second and last 0.5 s. Exit times are fractions of the
// clip, so 1 means 0.5 s and Land's 0.5 means 0.25 s. The Any State transition must stay first,
// since a test below edits transitions[0].
constexpr const char* kHen = R"({
    "parameters": [{"name": "jump", "type": "trigger"}, {"name": "dead", "type": "trigger"},
                   {"name": "land", "type": "bool"}],
    "clips": [{"name": "idle", "frameRate": 8, "frames": ["i0", "i1", "i2", "i3"]},
              {"name": "jump", "frameRate": 8, "frames": ["j0", "j1", "j2", "j3"]}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Jump", "clip": "jump", "loop": false},
               {"name": "Land", "clip": "idle"}, {"name": "Dead", "clip": "jump", "loop": false}],
    "transitions": [
        {"from": "Any State", "to": "Dead", "conditions": [{"parameter": "dead", "mode": "If"}]},
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]},
        {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "jump", "mode": "If"}]},
        {"from": "Jump", "to": "Land", "hasExitTime": true, "exitTime": 1},
        {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
         "conditions": [{"parameter": "land", "mode": "If"}]}]})";

TEST_F(StateMachineTest, ATriggerIsConsumedByTheTransitionItFires) {
    load(kHen);
    step();
    EXPECT_EQ(state(), "Idle");
    param("jump").flag = true;
    step();
    EXPECT_EQ(state(), "Jump");
    EXPECT_FALSE(param("jump").flag);
    step();  // Jump → Idle wants the same trigger, which is spent
    EXPECT_EQ(state(), "Jump");
}

TEST_F(StateMachineTest, ATriggerWaitsUntilATransitionCanUseIt) {
    load(kHen);
    step();
    param("dead").flag = true;
    machine.play(controller->findState("Dead"), 0.0);
    step();  // in Dead, the Any State transition would restart Dead itself, which it may not
    EXPECT_EQ(state(), "Dead");
    EXPECT_TRUE(param("dead").flag);
    // play() changes the state without touching the trigger, so it is still set when Idle lets the
    // Any State transition use it.
    machine.play(controller->findState("Idle"), 0.0);
    step();
    EXPECT_EQ(state(), "Dead");
    EXPECT_FALSE(param("dead").flag);
}

TEST_F(StateMachineTest, ExitTimeOfAOneShotStateFiresAsTheClipEnds) {
    load(kHen);
    step();
    param("jump").flag = true;
    step();  // enters Jump at 0 (a 0.5 s clip)
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(state(), "Jump") << i;
    }
    step();  // reaches 0.5 s
    EXPECT_EQ(state(), "Land");
    EXPECT_DOUBLE_EQ(machine.stateTime(), 0.0);
}

// An exit time counts only in the step that reaches or crosses its mark, here 0.5, 1.5 and so on.
// The first step passes 0.5 while "land" is false, so that chance is gone and the state stays
// until 1.5.
TEST_F(StateMachineTest, ALoopingStateOffersItsExitTimeOncePerLoop) {
    load(kHen);
    machine.play(controller->findState("Land"), 0.0);
    step(0.375);  // normalized 0.75: past this loop's 0.5 mark
    param("land").flag = true;
    step();  // 1.0
    EXPECT_EQ(state(), "Land");
    step();  // 1.25
    EXPECT_EQ(state(), "Land");
    step();  // 1.5: the next loop's mark
    EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, AnyStateComesFirstAndMayRestartItsStateOnlyWhenAllowed) {
    load(kHen);
    step();
    param("jump").flag = true;
    param("dead").flag = true;
    step();
    EXPECT_EQ(state(), "Dead");
    EXPECT_TRUE(param("jump").flag);  // not read by the transition that fired

    json doc = json::parse(kHen);
    doc["transitions"][0]["canTransitionToSelf"] = true;
    load(doc.dump());
    machine.play(controller->findState("Dead"), 0.0);
    step();
    step();
    // Time has to be above zero before the restart, because the state's name stays the same and
    // only the fall back to 0 shows that it happened.
    EXPECT_DOUBLE_EQ(machine.stateTime(), 0.25);
    param("dead").flag = true;
    step();
    EXPECT_EQ(state(), "Dead");
    EXPECT_DOUBLE_EQ(machine.stateTime(), 0.0);
}

// A step of zero length enters the default state but takes no transition, and the trigger keeps
// its value for the next step that has time in it.
TEST_F(StateMachineTest, WithoutTimePassingNothingMoves) {
    load(kHen);
    step(0.0);
    EXPECT_EQ(state(), "Idle");  // the default state is entered and shown
    param("jump").flag = true;
    step(0.0);
    EXPECT_EQ(state(), "Idle");
    EXPECT_TRUE(param("jump").flag);
    step();
    EXPECT_EQ(state(), "Jump");
}

TEST_F(StateMachineTest, NormalizedTimeCountsLoops) {
    load(kHen);
    step(0.125);
    step(1.0);
    // The first step's time counts too: 0.125 + 1.0 = 1.125 s over a 0.5 s clip is 2.25 loops,
    // which leaves 0.125 s into the current one.
    EXPECT_DOUBLE_EQ(machine.normalizedTime(), 2.25);
    EXPECT_DOUBLE_EQ(machine.clipTime(), 0.125);
    // The second argument is a fraction of the clip, not seconds: 0.5 of 0.5 s is 0.25 s.
    machine.play(controller->findState("Jump"), 0.5);
    EXPECT_DOUBLE_EQ(machine.stateTime(), 0.25);
}

}  // namespace
}  // namespace hl::test
