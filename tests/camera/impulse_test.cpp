// Camera shakes: the envelope, their strength, game time and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/CameraRig.h"
#include "platform/camera/CameraImpulse.h"
#include "platform/core/Scene.h"

namespace hl::test {
namespace {

// Checks camera shakes at two levels: CameraImpulse on its own, asked for its envelope and offset
// at chosen times, and CameraImpulseSource fired inside a running CameraRig, whose view and brain
// are then read. shakePath serves the second kind: it fires one shake, records the view over 40
// frames and returns the path, so that tests can compare seeds and time scales. Envelope cases
// give a time after firing and the range the strength must fall in.
struct EnvelopeCase {
    double at;  // seconds after firing
    float low, high;
};

TEST(CameraImpulse, EnvelopeRisesHoldsFallsAndEnds) {
    CameraImpulse i;
    i.startTime = 10.0;
    i.attack = 0.25f;
    i.sustain = 1.0f;
    i.decay = 0.25f;
    i.amplitude = 1.0f;
    // The whole shake lasts 0.25 + 1.0 + 0.25 = 1.5 s. The points at 0.125 and 1.375 lie halfway
    // through the attack and the decay, and get a range because the curve's exact shape is left
    // open.
    const std::vector<EnvelopeCase> cases = {
        {-0.01, 0, 0},  {0.0, 0, 0},       {0.125, 0.2f, 0.8f}, {0.25, 1, 1}, {0.8, 1, 1},
        {1.24, 1, 1},   {1.375, 0.2f, 0.8f}, {1.5, 0, 0},      {3.0, 0, 0},
    };
    for (const auto& c : cases) {
        const float e = i.envelope(10.0 + c.at);
        EXPECT_GE(e, c.low) << "at " << c.at;
        EXPECT_LE(e, c.high) << "at " << c.at;
    }
    EXPECT_FALSE(i.finished(11.49));
    EXPECT_TRUE(i.finished(11.5));
    EXPECT_EQ(i.offset(11.5), Vec2{});

    // No attack and no decay: full strength from the first instant, gone at the end of sustain.
    CameraImpulse flat = i;
    flat.attack = 0;
    flat.decay = 0;
    flat.sustain = 0.5f;
    EXPECT_EQ(flat.envelope(10.0), 1.0f);
    EXPECT_EQ(flat.envelope(10.4999), 1.0f);
    EXPECT_EQ(flat.envelope(10.5), 0.0f);
}

TEST(CameraImpulse, OffsetStaysWithinAmplitudeAndActuallyMoves) {
    CameraImpulse i;
    i.sustain = 1.0f;
    i.amplitude = 0.3f;
    i.frequency = 15.0f;
    i.seed = 1234;
    float largest = 0.0f;
    for (int k = 0; k < 100; ++k) {
        const Vec2 o = i.offset(k * 0.01);
        EXPECT_LE(std::fabs(o.x), 0.3f);
        EXPECT_LE(std::fabs(o.y), 0.3f);
        largest = std::max({largest, std::fabs(o.x), std::fabs(o.y)});
    }
    // The bounds above would also pass for an offset stuck at zero; this one demands real
    // movement.
    EXPECT_GT(largest, 0.1f);
    CameraImpulse other = i;
    other.seed = 99;
    EXPECT_NE(i.offset(0.5), other.offset(0.5));
}

// The camera path of a stage shake: vcam still, main camera offset.
std::vector<Vec2> shakePath(std::uint64_t seed, float timeScale = 1.0f) {
    CameraRig rig(seed);
    FollowCamera* vcam = rig.addVcam("Stage 1");
    auto* source = rig.engine().scene().createObject("Shaker")->addComponent<CameraImpulseSource>();
    rig.frames(1);
    source->attackTime = 0.0f;
    source->sustainTime = 0.5f;
    source->decayTime = 0.0f;
    source->GenerateImpulse(3.0f);
    // Set after firing, so a scale of 0 freezes a shake that has already begun.
    rig.engine().clock().setTimeScale(timeScale);
    std::vector<Vec2> path;
    for (int f = 0; f < 40; ++f) {
        rig.frames(1);
        path.push_back(rig.view());
        EXPECT_EQ(vcam->gameObject().position(), (Vec2{0, 0}));  // shake never moves the virtual camera
        EXPECT_LE(std::fabs(rig.view().x), 3.0f * source->gain);
        EXPECT_LE(std::fabs(rig.view().y), 3.0f * source->gain);
    }
    // 40 frames are about 0.67 s, past the 0.5 s sustain, so the shake is gone; at scale 0 its end
    // is never reached and it still counts.
    EXPECT_EQ(rig.brain->runningImpulses(), timeScale > 0 ? 0u : 1u);
    return path;
}

TEST(CameraImpulseSource, ShakeShowsOnTheMainCameraEndsAndRepeatsWithTheSeed) {
    const std::vector<Vec2> a = shakePath(7);
    EXPECT_EQ(a, shakePath(7));
    EXPECT_NE(a, shakePath(8));
    // Sustained for 0.5 s at 60 frames: moving on frame 1, back at rest after 30 frames.
    EXPECT_NE(a[0], (Vec2{0, 0}));
    EXPECT_NE(a[0], a[1]);
    // Index 31 is the 32nd frame after firing, about 0.53 s in.
    EXPECT_EQ(a[31], (Vec2{0, 0}));
    EXPECT_EQ(a.back(), (Vec2{0, 0}));
}

TEST(CameraImpulseSource, FrozenGameHoldsTheShake) {
    const std::vector<Vec2> frozen = shakePath(7, 0.0f);
    for (const Vec2& p : frozen) EXPECT_EQ(p, frozen[0]);
}

TEST(CameraImpulseSource, ShakesAddUpAndCanBeFiredByName) {
    CameraRig rig;
    rig.addVcam("Stage 1");
    auto* source = rig.engine().scene().createObject("Shaker")->addComponent<CameraImpulseSource>();
    source->sustainTime = 1.0f;
    source->force = 2.0f;
    rig.frames(1);
    // The call by name passes no strength, the direct one passes 10; each must count as a shake of
    // its own.
    EXPECT_TRUE(source->callOperation("GenerateImpulse"));
    source->GenerateImpulse(10.0f);
    EXPECT_EQ(rig.brain->runningImpulses(), 2u);
    // A zero-strength shake is no shake.
    source->GenerateImpulse(0.0f);
    EXPECT_EQ(rig.brain->runningImpulses(), 2u);
    rig.frames(1);
    EXPECT_EQ(rig.view(), rig.brain->shakeOffset());
}

}  // namespace
}  // namespace hl::test
