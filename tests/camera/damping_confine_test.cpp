// The pure parts of the rig: how damping eases and how the confiner places the view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/camera/CameraConfine.h"
#include "platform/camera/CameraDamping.h"
#include "support/CaseNames.h"

namespace hl {
namespace {

using test::NameOf;
using test::PrintTo;  // table cases print as their name

// A damping of zero, below zero or NaN means no easing at all, and that rule wins over the one
// that no time means no movement: with a time step of 0 the result is still the target, 10. NaN
// fails every ordered comparison, so a check for it must be phrased with care.
TEST(CameraDamping, ZeroOrBrokenDampingJumpsEvenWithoutTime) {
    for (float d : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(dampTowards(2.0f, 10.0f, d, 0.0f), 10.0f) << d;
        EXPECT_EQ(dampTowards(2.0f, 10.0f, d, 0.016f), 10.0f) << d;
    }
}

TEST(CameraDamping, LeavesOnePercentAfterOneDampingTimeAndNothingMovesWithoutTime) {
    // The share of the gap left is 0.01^(time / damping): one second at damping 2 leaves 0.01^0.5
    // = 0.1.
    EXPECT_NEAR(dampingRemainder(1.0f, 1.0f), 0.01f, 1e-6f);
    EXPECT_NEAR(dampingRemainder(2.0f, 1.0f), 0.1f, 1e-6f);
    EXPECT_EQ(dampTowards(3.0f, 10.0f, 1.0f, 0.0f), 3.0f);
    EXPECT_NEAR(dampTowards(0.0f, 10.0f, 1.0f, 1.0f), 9.9f, 1e-5f);
}

TEST(CameraDamping, ManySmallStepsEqualOneBigStep) {
    float fine = 0.0f, coarse = 0.0f;
    // Both loops cover half a second, 60 / 120 and 15 / 30, so both leave 0.01^(0.5 / 0.7), about
    // 0.037 of the gap, and end near 9.63.
    for (int i = 0; i < 60; ++i) fine = dampTowards(fine, 10.0f, 0.7f, 1.0f / 120.0f);
    for (int i = 0; i < 15; ++i) coarse = dampTowards(coarse, 10.0f, 0.7f, 1.0f / 30.0f);
    EXPECT_NEAR(fine, coarse, 1e-4f);
    EXPECT_NEAR(fine, 10.0f * (1.0f - std::pow(0.01f, 0.5f / 0.7f)), 1e-4f);
}

struct ConfineCase {
    const char* name;
    Vec2 centre;
    // Given as x, y, width, height: {-20, -10, 40, 20} spans -20 to 20 across and -10 to 10 up.
    Rect bounds;
    Vec2 expected;
};

class ConfineView : public ::testing::TestWithParam<ConfineCase> {};

// View of size 5 at 16:9: half extents (8.888.., 5).
TEST_P(ConfineView, KeepsTheWholeViewInsideOrCentresIt) {
    const ConfineCase c = GetParam();
    const Vec2 half = viewHalfExtents(5.0f, 16.0f / 9.0f);
    const Vec2 got = confineView(c.centre, half, c.bounds);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
}

constexpr float kHalfW = 5.0f * 16.0f / 9.0f;

// Each axis is settled alone. Past the right edge the centre stops at 20 - 8.89 = 11.11; bounds 12
// wide cannot hold a view 17.78 wide, so x goes to their middle, 6, while y keeps its own rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfineView,
    ::testing::Values(ConfineCase{"inside", {3, 2}, {-20, -10, 40, 20}, {3, 2}},
                      ConfineCase{"pastRightAndTop", {100, 100}, {-20, -10, 40, 20}, {20 - kHalfW, 5}},
                      ConfineCase{"pastLeftAndBottom", {-100, -100}, {-20, -10, 40, 20}, {-20 + kHalfW, -5}},
                      ConfineCase{"narrowerThanView", {7, 0}, {0, -10, 12, 20}, {6, 0}},
                      ConfineCase{"lowerThanView", {0, 7}, {-20, 2, 40, 6}, {0, 5}},
                      ConfineCase{"exactlyTheView", {3, 3}, {-kHalfW, -5, 2 * kHalfW, 10}, {0, 0}}),
    NameOf{});

}  // namespace
}  // namespace hl
