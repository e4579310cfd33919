#include "platform/core/GameClock.h"

#include <algorithm>

namespace hl {

void GameClock::beginFrame(double realDelta) {
    ++frame_;
    realDelta_ = std::max(0.0, realDelta);
    realTime_ += realDelta_;
    delta_ = held_ ? 0.0 : std::min(realDelta_, kMaxFrameDelta) * static_cast<double>(timeScale_);
    time_ += delta_;
    accumulator_ += delta_;
}

int GameClock::takeFixedSteps() {
    // A small tolerance keeps 0.02 s of accumulated float time from missing a
    // step through rounding (three frames of 1/150 s must make one step).
    constexpr double kEpsilon = 1e-9;
    int steps = 0;
    while (accumulator_ + kEpsilon >= kFixedStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);
    return steps;
}

void GameClock::reset() { *this = GameClock{}; }

}  // namespace hl
