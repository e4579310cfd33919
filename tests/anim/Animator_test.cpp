/*
 * Plays small JSON controllers and checks which events fire, which sprites show and what the log
 * says after a known number of frames. Most tests share one controller: a looping 0.5 s walk, and
 * a 0.25 s hop entered by a trigger and left at its end. With ticks of 1/16 s an animation frame
 * at 8 per second lasts two ticks, so the expected counts can be worked out by hand. State changes
 * asked for between ticks are taken up by the next tick, so tests run a frame before checking
 * them.
 */
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

namespace hl::test {
namespace {

// Four frames at 8 per second: a 0.5 s walk with a step event on frame 2.
constexpr const char* kWalker = R"({
    "sheet": "chicken",
    "parameters": [{"name": "hop", "type": "trigger"}],
    "clips": [
        {"name": "walk", "frameRate": 8,
         "frames": ["chicken/walk_0", "{sheet}/walk_1", "chicken/walk_2", "farm/hay_0"],
         "events": [{"frame": 2, "operation": "Ping"}, {"frame": 0, "operation": "Count", "int": 7}]},
        {"name": "hop", "frameRate": 8, "frames": ["chicken/jump_0", "chicken/rise_0"],
         "curves": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.25, "value": [0, 1]}]},
         "events": [{"frame": 1, "operation": "Amount", "float": 0.5}, {"time": 0.25, "operation": "Say", "string": "up"}]}],
    "states": [{"name": "Walk", "clip": "walk"}, {"name": "Hop", "clip": "hop", "loop": false}],
    "transitions": [
        {"from": "Walk", "to": "Hop", "conditions": [{"parameter": "hop", "mode": "If"}]},
        {"from": "Hop", "to": "Walk", "hasExitTime": true, "exitTime": 1}]})";

// The base constructor has already made the folder, so the controller is on disk before a test
// spawns anything.
class AnimatorTest : public AnimTest {
protected:
    AnimatorTest() { write("anim/walker.json", kWalker); }
};

// Lands on event times exactly and stops between them. An event counts on the tick that reaches
// its time, and the next tick must not count it again.
TEST_F(AnimatorTest, AnEventFiresOncePerPassAtItsFrame) {
    auto hen = spawn("anim/walker.json");
    frames(1);  // 1/16 s: the entry event at frame 0 only
    EXPECT_EQ(hen.probe->calls, (std::vector<std::string>{"Count:7"}));
    frames(3);  // 0.25 s: frame 2 starts now
    EXPECT_EQ(hen.probe->count("Ping"), 1);
    frames(6);  // to 0.625 s: the loop seam passes (frame 0 again), frame 2 not yet
    EXPECT_EQ(hen.probe->count("Ping"), 1);
    EXPECT_EQ(hen.probe->count("Count:7"), 2);
    frames(10);  // to 1.25 s: frame 2 at 0.75 and 1.25, frame 0 at 1.0
    EXPECT_EQ(hen.probe->count("Ping"), 3);
    EXPECT_EQ(hen.probe->count("Count:7"), 3);
}

// Events are found by the span of time an update covers, not by the frame it ends on, so a skipped
// frame keeps its event.
TEST_F(AnimatorTest, ALongFrameStillFiresEveryEventItSkippedOver) {
    auto hen = spawn("anim/walker.json");
    frames(1);
    engine->tick(0.25);  // 0.0625 → 0.3125: frames 1 and 2 pass inside one update
    EXPECT_EQ(hen.probe->count("Ping"), 1);
    EXPECT_EQ(hen.sprite->shown(), "chicken/walk_2");
    // A real-time animator under a very long real frame: capped at 1/3 s, still one ping per pass.
    auto fast = spawn("anim/walker.json", "Fast", true);
    frames(1);
    int before = fast.probe->count("Ping");
    engine->tick(10.0);
    // The capped step goes from 0.0625 s to about 0.396 s. It crosses the ping at 0.25 s and stops
    // short of the next at 0.75 s.
    EXPECT_EQ(fast.probe->count("Ping") - before, 1);
}

// "Say" sits at 0.25 s, the very end of the hop, and the exit transition falls due at that same
// moment. Leaving the state must not swallow the event.
TEST_F(AnimatorTest, EventsCarryTheirArgumentsAndAOneShotFiresItsEndOnce) {
    auto hen = spawn("anim/walker.json");
    frames(1);
    hen.animator->setTrigger("hop");
    frames(1);
    EXPECT_TRUE(hen.animator->isInState("Hop"));
    frames(4);  // 0.25 s into the hop: its end, and the exit transition back to Walk
    EXPECT_EQ(hen.probe->count("Amount:0.5"), 1);
    EXPECT_EQ(hen.probe->count("Say:up"), 1);
    EXPECT_TRUE(hen.animator->isInState("Walk"));
    // A further second is two passes of the walk, enough for an end event wrongly kept alive to
    // fire again.
    frames(16);
    EXPECT_EQ(hen.probe->count("Say:up"), 1);
}

// Runs two animators on one controller under a stopped game clock. Four ticks of real time are
// 0.25 s, half of the 0.5 s walk, so only the real-time one reaches frame 2.
TEST_F(AnimatorTest, ARealTimeAnimatorMovesAtTimeScaleZeroAndAGameTimeOneDoesNot) {
    auto game = spawn("anim/walker.json", "Game");
    auto real = spawn("anim/walker.json", "Real", true);
    engine->clock().setTimeScale(0.0f);
    frames(4);
    EXPECT_FLOAT_EQ(game.animator->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(real.animator->normalizedTime(), 0.5f);
    EXPECT_EQ(game.sprite->shown(), "chicken/walk_0");  // shown, but standing still
    EXPECT_EQ(real.sprite->shown(), "chicken/walk_2");
    EXPECT_EQ(game.probe->count("Ping"), 0);
    EXPECT_EQ(real.probe->count("Ping"), 1);
    // A trigger set while time stands still is neither acted on nor lost: it waits, and the first
    // tick with time moving takes the transition.
    game.animator->setTrigger("hop");
    frames(2);
    EXPECT_TRUE(game.animator->isInState("Walk"));
    engine->clock().setTimeScale(1.0f);
    frames(1);
    EXPECT_TRUE(game.animator->isInState("Hop"));
}

// One controller serves differently coloured birds. Names on the authored sheet and those written
// with "{sheet}" both move to the animator's own sheet, while "farm/hay_0" belongs to another
// sheet and stays. Each sprite is set once per animation frame, so 8 ticks give the four frames
// and the first again after the seam.
TEST_F(AnimatorTest, OneAnimationSetDressesEveryChicken) {
    auto brown = spawn("anim/walker.json", "Brown", false, "chicken_brown");
    auto plain = spawn("anim/walker.json", "Plain");
    frames(8);  // one full pass of the walk
    EXPECT_EQ(brown.sprite->sprites, (std::vector<std::string>{"chicken_brown/walk_0", "chicken_brown/walk_1",
                                                               "chicken_brown/walk_2", "farm/hay_0",
                                                               "chicken_brown/walk_0"}));
    EXPECT_EQ(plain.sprite->sprites[1], "chicken/walk_1");  // "{sheet}" falls back to the authored sheet
    // Changing the sheet mid-frame re-dresses the frame already showing.
    brown.animator->setSpriteSheet("chicken_pink");
    // This tick is still inside frame 0, which lasts two ticks, so the new sprite can only come
    // from the sheet change.
    frames(1);
    EXPECT_EQ(brown.sprite->shown(), "chicken_pink/walk_0");
}

// The hop's curve lifts the offset from 0 to 1 over 0.25 s, giving 0.5 halfway. The walk has no
// curve, so without a reset the bird would stay in the air.
TEST_F(AnimatorTest, CurvesDriveTheTargetAndLeavingAStatePutsThemBack) {
    auto hen = spawn("anim/walker.json");
    frames(1);
    hen.animator->setTrigger("hop");
    frames(1);  // enters Hop at 0
    EXPECT_FLOAT_EQ(hen.sprite->offset.y, 0.0f);
    frames(2);  // 0.125 s of 0.25
    EXPECT_FLOAT_EQ(hen.sprite->offset.y, 0.5f);
    frames(2);  // the hop ends; Walk does not animate the offset
    EXPECT_TRUE(hen.animator->isInState("Walk"));
    EXPECT_FLOAT_EQ(hen.sprite->offset.y, 0.0f);
    int writes = hen.sprite->offsetWrites;
    frames(4);
    EXPECT_EQ(hen.sprite->offsetWrites, writes);  // identity is written once, not every frame
}

// Two animators share the broken file and a third names a missing one, so lines are counted per
// file, not per animator.
TEST_F(AnimatorTest, ABrokenControllerWritesOneLineAndItsAnimatorsStayIdle) {
    write("anim/bad.json", R"({"states": [{"name": "Idle", "clip": "missing"}]})");
    auto a = spawn("anim/bad.json", "A");
    auto b = spawn("anim/bad.json", "B");
    auto c = spawn("anim/none.json", "C");
    frames(3);
    // Calls on an idle animator must do nothing and add no line of their own; the count below
    // covers them too.
    a.animator->setTrigger("hop");
    a.animator->play("Idle");
    EXPECT_FALSE(a.animator->getBool("x"));
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);  // one for the broken file, one for the missing one
    EXPECT_NE(lines[0].text.find("bad.json"), std::string::npos);
    EXPECT_NE(lines[0].text.find("states[0].clip"), std::string::npos);
    EXPECT_NE(lines[1].text.find("none.json"), std::string::npos);
    for (auto* x : {a.animator, b.animator, c.animator}) EXPECT_EQ(x->currentStateName(), "");
    EXPECT_TRUE(a.sprite->sprites.empty());
}

// Nine wrong calls give three warnings, one for each kind of mistake. Using a trigger's name as a
// bool must not set the trigger either.
TEST_F(AnimatorTest, UnknownNamesWarnOncePerAnimator) {
    auto hen = spawn("anim/walker.json");
    frames(1);
    for (int i = 0; i < 3; ++i) {
        hen.animator->setTrigger("hopp");
        hen.animator->setBool("hop", true);  // a trigger, not a bool
        hen.animator->play("Fly");
    }
    EXPECT_EQ(logLines().size(), 3u);
    EXPECT_TRUE(hen.animator->isInState("Walk"));
    EXPECT_FALSE(hen.animator->isTriggerSet("hop"));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverWarnsOnceAndPlayGoesOn) {
    write("anim/orphan.json", R"({"clips": [{"name": "c", "frameRate": 4, "frames": ["a", "b"],
                                   "events": [{"frame": 1, "operation": "Nobody"}]}],
                                   "states": [{"name": "S", "clip": "c"}]})");
    auto hen = spawn("anim/orphan.json");
    frames(32);  // four passes
    EXPECT_EQ(logLines().size(), 1u);
    // At 4 frames per second a pass lasts 0.5 s, so 2 s hold four passes of two sprites. The extra
    // one is the first frame again, reached exactly at 2 s. The event nobody receives came up four
    // times for the single warning.
    EXPECT_EQ(hen.sprite->sprites.size(), 8u + 1u);
}

TEST_F(AnimatorTest, PlayJumpsAndReEnablingStartsOver) {
    auto hen = spawn("anim/walker.json");
    frames(2);
    // The second argument is a share of the clip: 0.5 of 0.25 s is 0.125 s, where frame 1 begins.
    hen.animator->play("Hop", 0.5f);
    frames(1);
    EXPECT_TRUE(hen.animator->isInState("Hop"));
    EXPECT_EQ(hen.probe->count("Amount:0.5"), 1);  // frame 1 starts exactly at the jump point
    hen.animator->setTrigger("hop");
    hen.object->setActive(false);
    hen.object->setActive(true);
    // Cleared by the switch off and on itself, before another tick has run.
    EXPECT_FALSE(hen.animator->isTriggerSet("hop"));
    frames(1);
    EXPECT_TRUE(hen.animator->isInState("Walk"));
    // One tick of 0.0625 s into a 0.5 s walk is 0.125, so the walk began again from zero.
    EXPECT_FLOAT_EQ(hen.animator->normalizedTime(), 0.125f);
}

// The object goes away while the system is still updating its animator. The ping comes on tick 4,
// and four more ticks run without the object. Afterwards it is looked up by name, because the
// spawned pointers no longer hold.
TEST_F(AnimatorTest, AnEventMayDestroyItsObject) {
    auto hen = spawn("anim/walker.json");
    hen.probe->onPing = [&] { engine->destroy(hen.object); };
    frames(8);
    EXPECT_EQ(system->animatorCount(), 0u);
    EXPECT_EQ(engine->scene().find("Hen"), nullptr);
}

// Checks the fields by their effect where it can: at time scale zero only an unscaled animator
// reaches frame 2 in four ticks, and the sprite's name shows the sheet.
TEST_F(AnimatorTest, SceneDataSetsTheAnimatorsFields) {
    write("scenes/yard.json", R"({"objects": [{"name": "Hen", "components": [
        {"type": "FakeSprite"}, {"type": "Probe"},
        {"type": "Animator", "controller": "anim/walker.json", "spriteSheet": "chicken_blue", "updateUnscaled": true,
         "applyRootMotion": true}]}]})");
    engine->scenes().loadNow("yard");
    GameObject* hen = engine->scene().find("Hen");
    ASSERT_TRUE(hen);
    auto* animator = hen->getComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->applyRootMotion);
    engine->clock().setTimeScale(0.0f);
    frames(4);
    EXPECT_EQ(hen->getComponent<FakeSprite>()->shown(), "chicken_blue/walk_2");
    EXPECT_EQ(hen->getComponent<Probe>()->count("Ping"), 1);
}

}  // namespace
}  // namespace hl::test
