/*
 * Exercises the manager's bookkeeping: ending tweens by target, callbacks that change the tween
 * list while it is being stepped, targets and managers that go away early, and text tweens. The
 * tests use the fixture's manager, with x and y as targets identified by address, and most
 * callbacks log into events so that a missing or doubled call shows up. Time moves only through
 * explicit step calls.
 */
#include "TweenFixture.h"

namespace hl {
namespace {

using TweenManagerTest = TweenTest;

TEST_F(TweenManagerTest, KillAllByTargetStopsOnlyThatTargetWithoutCallbacks) {
    floatTo(x, 10.0f, 1.0f).onComplete([&] { events.push_back("x"); });
    tweens.to(&x, [&] { return x; }, [&](float v) { x = v; }, 3.0f, 1.0f);
    floatTo(y, 10.0f, 1.0f).onComplete([&] { events.push_back("y"); });
    tweens.step(0.5f, 0.5f);
    // Both tweens on x count, whether or not they have a callback.
    EXPECT_EQ(tweens.killAll(&x), 2);
    EXPECT_FALSE(tweens.isTweening(&x));
    EXPECT_TRUE(tweens.isTweening(&y));
    EXPECT_EQ(tweens.count(), 1);
    const float frozen = x;
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(x, frozen);
    EXPECT_EQ(events, (std::vector<std::string>{"y"}));
}

TEST_F(TweenManagerTest, CompleteAllByTargetJumpsToTheEndAndRunsCallbacks) {
    floatTo(x, 10.0f, 1.0f).setDelay(3.0f).onComplete([&] { events.push_back("x"); });
    floatTo(y, 10.0f, 1.0f).onComplete([&] { events.push_back("y"); });
    // Completing does not wait for the delay: x reaches 10 although its 3 seconds have not begun
    // to pass.
    EXPECT_EQ(tweens.completeAll(&x), 1);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"x"}));
    EXPECT_EQ(tweens.count(), 1);
}

TEST_F(TweenManagerTest, CompletionCallbackChainingANewTweenOnTheSameTarget) {
    // The common "finish what's running, then colour it" pattern: the tween a
    // callback starts is new work and is not finished by the same call.
    floatTo(x, 10.0f, 1.0f).onComplete([&] { floatTo(x, 20.0f, 1.0f); });
    tweens.completeAll(&x);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(tweens.count(), 1);
    tweens.step(0.5f, 0.5f);
    // The chained tween starts from the 10 that x had reached, so halfway to 20 is 15.
    EXPECT_FLOAT_EQ(x, 15.0f);
}

TEST_F(TweenManagerTest, CallbacksMayCreateAndKillDuringStep) {
    float z = 0.0f;
    // Captured by reference and filled in below, after the callback is made but before the first
    // step runs it.
    TweenHandle later;
    floatTo(x, 1.0f, 0.5f).onComplete([&] {
        events.push_back("x done");
        later.kill();            // a tween after us in the list
        floatTo(z, 1.0f, 1.0f);  // first step on the next frame
        for (int i = 0; i < 100; ++i) floatTo(z, 1.0f, 1.0f).setDelay(100.0f);  // force the list to grow
    });
    later = floatTo(y, 1.0f, 1.0f);
    tweens.step(0.5f, 0.5f);
    // The kill takes effect within the same step: y's tween comes after x's and must not get its
    // half second.
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"x done"}));
}

TEST_F(TweenManagerTest, CallbackMayKillEverythingOrStepAgainDuringStep) {
    floatTo(x, 1.0f, 0.5f).onComplete([&] {
        tweens.step(1.0f, 1.0f);  // refused: we are already inside step
        tweens.killAll();
        floatTo(x, 5.0f, 1.0f);
    });
    floatTo(y, 1.0f, 1.0f);
    tweens.step(0.5f, 0.5f);
    // Had the nested step gone through, y would have reached 1 before killAll.
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(tweens.count(), 1);
    tweens.step(0.5f, 0.5f);
    // The new tween runs from the 1 that x had reached to 5, so half its time gives 3.
    EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST_F(TweenManagerTest, DestroyedTargetIsNeverTouchedAgainEvenInsideASequence) {
    auto dead = std::make_unique<float>(0.0f);
    float* d = dead.get();
    int deadWrites = 0;
    TweenHandle inSequence =
        tweens.to(d, [d] { return *d; }, [d, &deadWrites](float v) { *d = v, ++deadWrites; }, 1.0f, 2.0f);
    tweens.sequence().append(floatTo(x, 1.0f, 1.0f)).join(inSequence).onComplete([&] { events.push_back("seq"); });
    tweens.to(d, [d] { return *d; }, [d, &deadWrites](float v) { *d = v, ++deadWrites; }, 1.0f, 2.0f);
    tweens.step(0.5f, 0.5f);
    // Writes up to this point are legitimate, so only the growth of the counter after the target's
    // end counts as an error.
    const int writesBefore = deadWrites;
    // The manager must be told before the memory is freed, since the getters and setters hold the
    // raw pointer and a later call would use it after the delete.
    tweens.targetDestroyed(d);
    dead.reset();
    tweens.step(0.25f, 0.25f);
    tweens.step(2.0f, 2.0f);
    EXPECT_EQ(deadWrites, writesBefore);
    EXPECT_FALSE(inSequence.isActive());
    EXPECT_EQ(x, 1.0f);  // the rest of the sequence carried on
    EXPECT_EQ(events, (std::vector<std::string>{"seq"}));
}

TEST_F(TweenManagerTest, HandlesOutliveTheManager) {
    TweenHandle h;
    {
        TweenManager local;
        h = local.to(&x, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(h.isActive());
    }
    EXPECT_FALSE(h.isActive());
    // With its manager gone the handle has nothing to finish, so this must do nothing and x stays
    // at 0.
    h.complete();
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenManagerTest, TextTweenRevealsOnlyWhenTheCountChanges) {
    std::vector<std::string> shown;
    tweens.text(&shown, [&](const std::string& s) { shown.push_back(s); }, "<b>가나</b>다라", 1.0f)
        .setEase(Ease::Linear);
    // Four visible characters over eight steps give the counts 0, 1, 1, 2, 2, 3, 3, 4, hence five
    // writes instead of eight. Steps of 0.125 are exact in binary, so the count changes fall
    // precisely on a step.
    for (int i = 0; i < 8; ++i) tweens.step(0.125f, 0.125f);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>가</b>", "<b>가나</b>", "<b>가나</b>다", "<b>가나</b>다라"}));
}

}  // namespace
}  // namespace hl
