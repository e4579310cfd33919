/*
 * Checks single tweens: they are created through the manager, advanced by step(game time, real
 * time) and then compared with values worked out by hand. The fixture's floatTo runs at an even
 * pace, so half the duration gives half the distance; tests of easing call tweens.to themselves.
 * Handles steer a tween after creation, and the count of live tweens shows whether the manager has
 * let go of it. Several tests depend on when a start value is read, so the order of assignments
 * and steps matters.
 */
#include "TweenFixture.h"

namespace hl {
namespace {

using TweenBasics = TweenTest;

TEST_F(TweenBasics, RunsToTheExactEndAndCompletesOnce) {
    x = 0.1f;
    int done = 0;
    floatTo(x, 0.7f, 1.0f).onComplete([&] { ++done; });
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.4f);
    tweens.step(0.75f, 0.75f);  // overshoots the end
    // Compared exactly on purpose: 0.1 plus a scaled distance may miss 0.7 by a rounding error, so
    // the end has to be written as the given value.
    EXPECT_EQ(x, 0.7f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.count(), 0);
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenBasics, StartValueIsReadWhenTheDelayEnds) {
    floatTo(x, 10.0f, 1.0f).setDelay(0.5f);
    tweens.step(0.25f, 0.25f);
    EXPECT_EQ(x, 0.0f);  // still waiting, untouched
    x = 4.0f;            // someone moves it during the delay
    // The delay runs out exactly here and 4 becomes the start. Half a second later x is 4 + 6 *
    // 0.5 = 7; a start read at creation would have given 5.
    tweens.step(0.25f, 0.25f);
    EXPECT_EQ(x, 4.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenBasics, FromAndRelative) {
    x = 5.0f;
    // Relative makes 2 a distance, so x runs from 5 to 7 and passes 6 half way. For y the given
    // start of 0 replaces the current 5.
    floatTo(x, 2.0f, 1.0f).setRelative();
    y = 5.0f;
    floatTo(y, 10.0f, 1.0f).setFrom(0.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 6.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 10.0f);
}

TEST_F(TweenBasics, WrongKindOfFromIsIgnored) {
    // A Vec2 start cannot serve a float tween, so x keeps its own start of 0 and reaches 5; a
    // start of 3 would have shown 6.5.
    floatTo(x, 10.0f, 1.0f).setFrom(Vec2{3.0f, 3.0f});
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenBasics, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at;        // seconds after start, 1 s loops from 0 to 10
        float expected;
        bool complete;
    };
    // On a yoyo, loops with an odd index, counted from 0, run backwards: at 101.25 the index is
    // 101 and a quarter of the way back from 10 is 7.5. At 2.5 the index is 2, forwards again,
    // which gives 5.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25f, 2.5f, false},
        {2, LoopType::Yoyo, 1.25f, 7.5f, false},
        {2, LoopType::Restart, 5.0f, 10.0f, true},
        {2, LoopType::Yoyo, 5.0f, 0.0f, true},  // even yoyo count ends back at the start
        {3, LoopType::Yoyo, 5.0f, 10.0f, true},
        {3, LoopType::Yoyo, 2.5f, 5.0f, false},
        {-1, LoopType::Yoyo, 101.25f, 7.5f, false},
        {-1, LoopType::Restart, 100.5f, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at "
                                          << c.at);
        // Each case gets its own manager, so the count at the end speaks for this one tween alone.
        TweenManager m;
        float v = 0.0f;
        bool done = false;
        m.to(&v, [&] { return v; }, [&](float f) { v = f; }, 10.0f, 1.0f)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .onComplete([&] { done = true; });
        // A step of zero adds no time, so after the next one the tween's age is exactly c.at.
        m.step(0.0f, 0.0f);
        m.step(c.at, c.at);
        EXPECT_FLOAT_EQ(v, c.expected);
        EXPECT_EQ(done, c.complete);
        EXPECT_EQ(m.count(), c.complete ? 0 : 1);
    }
}

TEST_F(TweenBasics, GameTimeTweenWaitsForGameTimeRealTimeDoesNot) {
    floatTo(x, 10.0f, 1.0f);
    // setUpdate(true) makes the tween follow the second argument of step() instead of the first.
    floatTo(y, 10.0f, 1.0f).setUpdate(true);
    tweens.step(0.0f, 0.5f);  // time scale 0: game time stands still
    EXPECT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tweens.step(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenBasics, Vec2AndColourReachTheirEnds) {
    Vec2 p{1.0f, 1.0f};
    Color c = Color::white();
    vecTo(p, Vec2{3.0f, -1.0f}, 1.0f);
    // InOutSine is symmetric, so at half time it is also half way and alpha is 0.5. The middle is
    // compared with a tolerance because of the curve's rounding, the end exactly.
    tweens.to(&c, [&] { return c; }, [&](Color v) { c = v; }, Color::clear(), 1.0f).setEase(Ease::InOutSine);
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec2{2.0f, 0.0f}));
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec2{3.0f, -1.0f}));
    EXPECT_EQ(c, Color::clear());
}

TEST_F(TweenBasics, DefaultEaseComesFromTheManager) {
    // The ease is settled at creation: x keeps the earlier default, 1 - 0.5 * 0.5 = 0.75, though
    // the default changes before the first step.
    tweens.to(&x, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    tweens.setDefaultEase(Ease::Linear);
    tweens.to(&y, [&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);  // out-quad
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenBasics, HandleKillCompleteAndUseAfterEnd) {
    int done = 0;
    TweenHandle a = floatTo(x, 10.0f, 1.0f).onComplete([&] { ++done; });
    TweenHandle b = floatTo(y, 10.0f, 1.0f).onComplete([&] { ++done; });
    tweens.step(0.5f, 0.5f);
    // Kill leaves x where it stands and calls nothing; complete moves y to its end and runs the
    // callback, hence a single count.
    a.kill();
    b.complete();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    tweens.step(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // A dead handle (and an empty one) answers and ignores everything.
    TweenHandle empty;
    for (TweenHandle* h : {&a, &b, &empty}) {
        // The chain must get through on a dead handle, and the callback passed here would push
        // done above 1 if it were ever kept and run.
        h->setEase(Ease::InExpo).setDelay(1.0f).onComplete([&] { ++done; }).restart();
        h->complete();
        h->kill(true);
        EXPECT_FALSE(h->isPlaying());
    }
    EXPECT_EQ(done, 1);
}

TEST_F(TweenBasics, KillWithCompleteRunsTheCallback) {
    int done = 0;
    TweenHandle a = floatTo(x, 10.0f, 1.0f).onComplete([&] { ++done; });
    // No step has run yet, so completing must work on a tween that never started.
    a.kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenBasics, CompletingAnEndlessTweenShowsTheEndAndStops) {
    int done = 0;
    TweenHandle h = floatTo(x, 10.0f, 1.0f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
    tweens.step(1.5f, 1.5f);
    // At 1.5 the yoyo is on its way back, at 5. With no last loop to finish on, complete() goes to
    // the target value, not to the start.
    h.complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenBasics, NotAutoKilledTweenCanBeRestarted) {
    int done = 0;
    TweenHandle h = floatTo(x, 10.0f, 1.0f).setAutoKill(false).onComplete([&] { ++done; });
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(h.isComplete());
    // A value far from the start, so that a restart reading x afresh would be noticed.
    x = 99.0f;
    h.restart();
    EXPECT_EQ(x, 0.0f);  // back to the start it captured the first time
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    tweens.step(0.5f, 0.5f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenBasics, PauseHoldsTheTween) {
    TweenHandle h = floatTo(x, 10.0f, 1.0f);
    tweens.step(0.25f, 0.25f);
    h.pause();
    // Paused time is lost, not made up later: after play() the tween goes on from 0.25, and
    // another 0.25 brings it to 5.
    tweens.step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    h.play();
    tweens.step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenBasics, ZeroDurationAndBadNumbersFinishAtOnce) {
    int done = 0;
    floatTo(x, 3.0f, 0.0f).onComplete([&] { ++done; });
    floatTo(y, 3.0f, std::numeric_limits<float>::quiet_NaN()).setDelay(-2.0f).onComplete([&] { ++done; });
    // A NaN or negative step must count as no time, and the NaN duration and negative delay as
    // zero, so both tweens finish in this one step although no time passes.
    tweens.step(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenBasics, StartAndUpdateCallbacks) {
    floatTo(x, 1.0f, 1.0f)
        .setDelay(0.5f)
        .onStart([&] { events.push_back("start"); })
        .onUpdate([&] { events.push_back("update"); })
        .onComplete([&] { events.push_back("complete"); });
    // Still within the delay, so no event. The second step ends the delay and gives start plus a
    // first update at the start value; the third overshoots and gives one update, then complete.
    tweens.step(0.25f, 0.25f);
    tweens.step(0.25f, 0.25f);
    tweens.step(1.0f, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "complete"}));
}

}  // namespace
}  // namespace hl
