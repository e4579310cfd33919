#pragma once
// A manager plus a few plain values for tweens to drive, and helpers that
// build the getter/setter pairs tests need.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/TweenManager.h"

namespace hl {

class TweenTest : public ::testing::Test {
protected:
    TweenHandle floatTo(float& v, float end, float duration) {
        return tweens.to(&v, [&v] { return v; }, [&v](float x) { v = x; }, end, duration).setEase(Ease::Linear);
    }
    TweenHandle vecTo(Vec2& v, Vec2 end, float duration) {
        return tweens.to(&v, [&v] { return v; }, [&v](Vec2 x) { v = x; }, end, duration).setEase(Ease::Linear);
    }
    // Steps game and real time together, in frames of dt.
    void run(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) tweens.step(dt, dt);
    }

    TweenManager tweens;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> events;
};

}  // namespace hl
