/*
 * Checks Easing::evaluate as a mapping from time to progress. The first test pins both ends
 * exactly, the second compares chosen points in between with values worked out from the curve
 * formulas, and the third relates the two halves of the InOut curves. The tests share no changing
 * state.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace hl {
namespace {

// Nothing ties this list to the enum: a new ease goes unchecked at its ends until it is added
// here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,     Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InBack,   Ease::OutBack,
    Ease::InOutBack, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Easing, EndPointsAreExactAndOutOfRangeClamps) {
    for (Ease e : kAll) {
        SCOPED_TRACE(Easing::name(e));
        // Compared exactly, because a bare 2^(10(t - 1)) would leave InExpo at about 0.00098 for t
        // = 0.
        EXPECT_EQ(Easing::evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Easing::evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Easing::evaluate(e, 7.0f), 1.0f);
        // NaN is neither below 0 nor above 1, so a clamp made of those two comparisons would let
        // it through.
        EXPECT_EQ(Easing::evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Easing, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.1f, -0.0375214f},  // dips below the start
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, InOutCurvesAreSymmetric) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutExpo,
                   Ease::InOutBounce}) {
        SCOPED_TRACE(Easing::name(e));
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f}) {
            // InOutCubic gives 0.0625 at 0.25, so it must give 0.9375 at 0.75. Samples below 0.5
            // are enough, since 1 - t covers the upper half.
            EXPECT_NEAR(Easing::evaluate(e, t) + Easing::evaluate(e, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace hl
