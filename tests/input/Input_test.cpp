/*
 * Drives Input through engine ticks and checks what its queries return after them. Tests set key,
 * axis or touch state first and then call frame(), because edges, smoothing and touch phases
 * advance with the tick. State carries over between frames within a test, while GoogleTest builds
 * a new engine and Input for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace hl;

namespace {
struct InputTest : ::testing::Test {
    Engine engine{EngineConfig{}};
    Input input;
    void SetUp() override { engine.addSystem(&input); }
    void frame(double dt = 0.1) { engine.tick(dt); }
};
}  // namespace

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    input.setKey(Key::Jump, true);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::Jump));
    EXPECT_TRUE(input.getButtonDown("Jump"));
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::Jump));
    EXPECT_TRUE(input.getButton("Jump"));
    input.setKey(Key::Jump, false);
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::Jump));
    frame();
    EXPECT_FALSE(input.getKeyUp(Key::Jump));
}

// The rate is 3 per second: one 0.1 s frame gives 0.3, and four would give 1.2 but stop at 1. The
// reversal lands on -0.3, not 0.7, because the value drops to zero before it moves.
TEST_F(InputTest, SmoothedAxisMovesAtAFixedRateAndSnapsThroughZero) {
    input.setKey(Key::Right, true);
    frame(0.1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5);
    frame(0.1);
    frame(0.1);
    frame(0.1);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);  // capped at the target
    // Reversal: through zero at once, then toward -1.
    input.setKey(Key::Right, false);
    input.setKey(Key::Left, true);
    frame(0.1);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.3f, 1e-5);
    // Let go: back toward zero, on real time even when the game is paused.
    engine.clock().setTimeScale(0.0f);
    input.setKey(Key::Left, false);
    // Even at time scale 0 the axis moves by 3 x 0.05, from -0.3 to -0.15.
    frame(0.05);
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.15f, 1e-5);
}

// Raw keeps only the sign once the input is large enough: 0.1 gives 0, while -0.4 already gives
// -1.
TEST_F(InputTest, AnalogAxisIsDigitalWhenRaw) {
    struct Case { float analog; float raw; };
    for (Case c : {Case{0.1f, 0.0f}, Case{0.6f, 1.0f}, Case{-0.4f, -1.0f}, Case{-2.0f, -1.0f}}) {
        input.setAxis(c.analog);
        frame();
        EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), c.raw) << c.analog;
    }
}

TEST_F(InputTest, TouchesKeepTheirFingersAndPhases) {
    input.setTouch(0, {100, 100}, true);
    input.setTouch(3, {1800, 100}, true);
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[1].fingerId, 3);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);
    input.setTouch(0, {120, 100}, true);
    input.setTouch(3, {1800, 100}, false);
    frame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(input.touches()[1].phase, Touch::Phase::Ended);
    // The lifted finger is reported as Ended for one frame and then dropped; finger 0, with no new
    // call, stays and turns Stationary.
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Stationary);
}
