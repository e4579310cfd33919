/*
 * Drives tween sequences through the fixture's manager by hand-fed time steps and checks both the
 * values written to x and y and the order of names pushed into events. Most tests build the same
 * two-second timeline with twoSteps(), then step, complete, kill, loop or restart it. Steps are
 * binary fractions such as 0.25, so summed times land exactly on item boundaries. Since step() is
 * the only source of time here, an expected value can be worked out from the total time stepped so
 * far.
 */
#include "TweenFixture.h"

namespace hl {
namespace {

class TweenSequenceTest : public TweenTest {
protected:
    // x: 0 -> 5 -> 10 over two seconds, y joined to the first step, a
    // callback between them and one at the end.
    TweenSequenceHandle twoSteps() {
        // Timeline: x and y both start at 0, y ends at 0.5, "first" and "middle" fall at 1,
        // "second" and "end" at 2. The onComplete calls inside append() belong to the child
        // tweens; the last one is chained on the sequence, so "done" comes after everything else.
        return tweens.sequence()
            .append(floatTo(x, 5.0f, 1.0f).onComplete([&] { events.push_back("first"); }))
            .join(floatTo(y, 1.0f, 0.5f))
            .appendCallback([&] { events.push_back("middle"); })
            .append(floatTo(x, 10.0f, 1.0f).onComplete([&] { events.push_back("second"); }))
            .appendCallback([&] { events.push_back("end"); })
            .onComplete([&] { events.push_back("done"); });
    }
};

TEST_F(TweenSequenceTest, PlaysItemsInOrderEachFromWhereThePreviousLeft) {
    twoSteps();
    EXPECT_EQ(tweens.count(), 1);  // the children live inside the sequence
    tweens.step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 1.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Total time is now 1.5: the step crosses the boundary at 1, fires both events there and
    // spends the remaining half second on the second step, 5 + 5 * 0.5 = 7.5.
    tweens.step(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);  // second step started from 5, not from 0
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle"}));
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "second", "end", "done"}));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenSequenceTest, OneBigStepStillRunsEverythingInOrder) {
    twoSteps();
    tweens.step(10.0f, 10.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "second", "end", "done"}));
}

TEST_F(TweenSequenceTest, CompleteRunsTheRestAndKillRunsNothing) {
    TweenSequenceHandle s = twoSteps();
    tweens.step(0.5f, 0.5f);
    s.complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "second", "end", "done"}));

    events.clear();
    // A new sequence reads its start from x, so x must go back to 0 for the 2.5 below to hold.
    x = 0.0f;
    TweenSequenceHandle k = twoSteps();
    tweens.step(0.5f, 0.5f);
    k.kill();
    tweens.step(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, InsertAndIntervalPlaceItemsInTime) {
    tweens.sequence()
        .appendInterval(1.0f)
        .appendCallback([&] { events.push_back("after interval"); })
        .insert(0.5f, floatTo(x, 1.0f, 0.25f))
        .insertCallback(0.25f, [&] { events.push_back("early"); });
    // The inserted tween spans 0.5 to 0.75 and the early callback sits at 0.25, although both were
    // added after the item at 1. Time decides the order, not the order of the calls.
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"early"}));
    EXPECT_EQ(x, 0.0f);  // reached its start, not yet moved
    tweens.step(0.25f, 0.25f);
    EXPECT_EQ(x, 1.0f);
    tweens.step(0.25f, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "after interval"}));
}

TEST_F(TweenSequenceTest, DelayOfTheSequenceAndOfAChild) {
    tweens.sequence().setDelay(1.0f).append(floatTo(x, 4.0f, 1.0f).setDelay(0.5f));
    // The two delays add up: 1 for the sequence and 0.5 for the child, so x first moves at 1.5. At
    // 2.0 it is half way, 4 * 0.5 = 2.
    tweens.step(1.25f, 1.25f);
    EXPECT_EQ(x, 0.0f);
    tweens.step(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

TEST_F(TweenSequenceTest, YoyoLoopsRunBackThroughTheSteps) {
    TweenSequenceHandle s = twoSteps();
    s.setLoops(2, LoopType::Yoyo);
    tweens.step(2.5f, 2.5f);  // half a second into the way back
    EXPECT_FLOAT_EQ(x, 7.5f);
    // Total 3.5 mirrors to position 0.5 of the timeline: x is half way through its first step,
    // while y, which needs only half a second, is still at its end.
    tweens.step(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(events.back(), "done");
}

TEST_F(TweenSequenceTest, RestartLoopsRunCallbacksEveryLoop) {
    int starts = 0;
    int ends = 0;
    tweens.sequence()
        .appendCallback([&] { ++starts; })
        .append(floatTo(x, 1.0f, 1.0f))
        .appendCallback([&] { ++ends; })
        .setLoops(3, LoopType::Restart);
    // Twelve quarter seconds make exactly three loops. The end of one loop and the start of the
    // next share a moment, so each callback must run once per loop and no fourth start may slip in
    // at the very end.
    for (int i = 0; i < 12; ++i) tweens.step(0.25f, 0.25f);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenSequenceTest, ReusableSequenceReplaysOnRestart) {
    TweenSequenceHandle s = twoSteps().setAutoKill(false);
    tweens.step(3.0f, 3.0f);
    EXPECT_TRUE(s.isActive());
    events.clear();
    // Restart writes the start values back at once, without waiting for a step, and keeps the
    // callbacks for the second run.
    s.restart();
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    tweens.step(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "second", "end", "done"}));
}

TEST_F(TweenSequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
    TweenSequenceHandle s = tweens.sequence();
    // The handle is declared before the callback is added because the lambda captures it by
    // reference and must find the finished sequence in it. All the items from here on lie at time
    // 0 or later, within reach of one step, so only the kill can hold them back.
    s.appendCallback([&] {
         events.push_back("stop");
         s.kill();
     })
        .appendCallback([&] { events.push_back("never"); })
        .append(floatTo(x, 1.0f, 1.0f));
    tweens.step(2.0f, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenSequenceTest, CallbackMayFinishItsOwnSequenceButNotEditIt) {
    TweenSequenceHandle s = tweens.sequence();
    float z = 0.0f;
    s.append(floatTo(x, 5.0f, 1.0f))
        .appendCallback([&] {
            events.push_back("skip ahead");
            s.append(floatTo(z, 1.0f, 1.0f));  // refused mid-pass: z plays on its own
            s.complete();
        })
        .append(floatTo(x, 10.0f, 1.0f))
        .appendCallback([&] { events.push_back("end"); })
        .onComplete([&] { events.push_back("done"); });
    // The callback at 1 completes the sequence from inside the step. The rest must run once, and
    // the half second left over must not run it again.
    tweens.step(1.5f, 1.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"skip ahead", "end", "done"}));
    EXPECT_FALSE(s.isActive());  // not stretched to hold z
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenSequenceTest, RefusesTweensThatCannotJoin) {
    TweenHandle t = floatTo(x, 1.0f, 1.0f);
    TweenSequenceHandle a = tweens.sequence().append(t);
    TweenSequenceHandle b = tweens.sequence().append(t).append(a);
    a.append(b);  // b already holds a: refused, no cycle
    a.append(a);
    // A refused append must not lengthen its sequence either: had b grown to two seconds by taking
    // t before a, one step of a second would leave it alive and the count at 1.
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(tweens.count(), 0);
}

}  // namespace
}  // namespace hl
