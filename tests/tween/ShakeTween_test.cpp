/*
 * Runs a shake on a local point through a TweenManager of its own and judges the recorded
 * positions. The tests vary the settings and look at repeatability, the shrinking bounds, the
 * strength without fading and the rounding to whole units. A fresh manager per recording makes the
 * path depend only on seed, settings and origin.
 */
#include "TweenFixture.h"

#include <cmath>

namespace hl {
namespace {

// The path of one shake, sampled every frame.
std::vector<Vec2> record(std::uint64_t seed, ShakeSettings s, Vec2 origin = {2.0f, 3.0f}) {
    TweenManager m(seed);
    Vec2 p = origin;
    std::vector<Vec2> path;
    m.shake(&p, [&] { return p; }, [&](Vec2 v) { p = v; }, s);
    // 80 frames are about 1.33 seconds, so a one-second shake also leaves some 20 frames at rest.
    for (int i = 0; i < 80; ++i) {
        m.step(1.0f / 60.0f, 1.0f / 60.0f);
        path.push_back(p);
    }
    return path;
}

TEST(ShakeTween, SameSeedSameShakeOtherSeedOtherShake) {
    ShakeSettings s;
    EXPECT_EQ(record(7, s), record(7, s));
    EXPECT_NE(record(7, s), record(8, s));
}

TEST(ShakeTween, StaysWithinTheFadingStrengthAndEndsAtTheOrigin) {
    ShakeSettings s;
    s.duration = 1.0f;
    s.strength = Vec2{0.5f, 2.0f};
    s.vibrato = 12;
    const Vec2 origin{2.0f, 3.0f};
    const auto path = record(3, s, origin);
    float largest = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // path[i] was taken after i + 1 steps: at i = 29 half the time is gone and the limits are
        // 0.25 and 1.0. The min keeps them from turning negative after the end.
        const float progress = std::min(1.0f, static_cast<float>(i + 1) / 60.0f);
        const Vec2 d = path[i] - origin;
        EXPECT_LE(std::fabs(d.x), 0.5f * (1.0f - progress) + 1e-4f) << "frame " << i;
        EXPECT_LE(std::fabs(d.y), 2.0f * (1.0f - progress) + 1e-4f) << "frame " << i;
        largest = std::max(largest, d.length());
    }
    EXPECT_GT(largest, 0.3f);  // it did shake
    EXPECT_EQ(path.back(), origin);
}

TEST(ShakeTween, WithoutFadeItKeepsItsStrength) {
    ShakeSettings s;
    s.duration = 1.0f;
    s.strength = Vec2{1.0f, 1.0f};
    s.vibrato = 10;
    s.randomness = 0.0f;  // straight back and forth through the origin
    s.fadeOut = false;
    const Vec2 origin{0.0f, 0.0f};
    const auto path = record(5, s, origin);
    // Swing points sit at full strength at every tenth of a second.
    float late = 0.0f;
    // These frames run from 0.77 to 0.97 seconds and so take in the swing points at 0.8 and 0.9. A
    // linear fade would allow a length of at most 0.33 here.
    for (std::size_t i = 45; i < 58; ++i) late = std::max(late, path[i].length());
    EXPECT_GT(late, 0.9f);
}

TEST(ShakeTween, SnappingGivesWholeUnits) {
    ShakeSettings s;
    s.strength = Vec2{6.0f, 6.0f};
    s.snapping = true;
    for (Vec2 p : record(11, s, Vec2{10.0f, 20.0f})) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

}  // namespace
}  // namespace hl
