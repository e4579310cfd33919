/*
 * Feeds made-up frame times to the game clock and checks how scaled time, real time and physics
 * steps relate. One test runs a whole engine and counts hooks on a component, another uses a bare
 * clock, and the last compares seeded random generators draw by draw.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreFixture.h"
#include "platform/core/Random.h"

using namespace hl;
using namespace hl::test;

namespace {
class StepCounter : public Component {
public:
    int fixed = 0;
    int frames = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++frames; }
};
}  // namespace

TEST(Clock, PhysicsStepsFollowTheTimeScale) {
    // The last case runs 120 frames, 2 s of real time, which at scale 0.5 is 1 s of game time and
    // so 50 steps again.
    struct Case { float scale; int frames; int expectedSteps; };
    // One second of 60 fps frames: 50 steps at scale 1, 12 at 0.25 (12.5 whole), none at 0.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.25f, 60, 12}, Case{0.0f, 60, 0}, Case{0.5f, 120, 50}}) {
        CoreFixture f;
        f.engine->registry().add<StepCounter>("StepCounter");
        auto* s = f.engine->scene().createObject("s")->addComponent<StepCounter>();
        f.engine->clock().setTimeScale(c.scale);
        f.frames(c.frames);
        EXPECT_EQ(s->fixed, c.expectedSteps) << "scale " << c.scale;
        // Frame updates do not depend on the scale: even at 0 there is one per frame.
        EXPECT_EQ(s->frames, c.frames);
        EXPECT_NEAR(f.engine->clock().time(), c.frames / 60.0 * c.scale, 1e-9);
        EXPECT_NEAR(f.engine->clock().realTime(), c.frames / 60.0, 1e-9);
    }
}

TEST(Clock, StalledFrameIsCapped) {
    GameClock clock;
    clock.beginFrame(5.0);
    EXPECT_NEAR(clock.delta(), GameClock::kMaxFrameDelta, 1e-12);
    EXPECT_LE(clock.takeFixedSteps(), GameClock::kMaxStepsPerFrame);
    EXPECT_NEAR(clock.realDelta(), 5.0, 1e-12);
}

TEST(Random, SeededAndHalfOpen) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int va = a.range(3, 7);
        EXPECT_EQ(va, b.range(3, 7));
        EXPECT_GE(va, 3);
        EXPECT_LT(va, 7);
        // c draws on every pass, since |= does not short-circuit, so equal positions of the
        // sequences are compared.
        differs |= va != c.range(3, 7);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);  // empty range: the lower bound
}
