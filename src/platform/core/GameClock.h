#pragma once
// The engine's clocks. Game time is scaled by the global time scale; real
// time is not. Physics runs in fixed steps of game time, so at scale 0 no
// step runs and at 0.25 one runs every fourth 0.02 s of real time.
#include <cstdint>

namespace hl {

class GameClock {
public:
    static constexpr double kFixedStep = 0.02;       // seconds of game time per physics step
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a stalled frame never simulates more than this
    static constexpr int kMaxStepsPerFrame = 8;

    // Called once at the start of each frame with the real time that passed.
    void beginFrame(double realDelta);
    // How many physics steps this frame runs (consumes accumulated game time).
    int takeFixedSteps();

    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double realTime() const { return realTime_; }
    // During a physics step the delta is the fixed step, as components expect.
    double delta() const { return inFixedStep_ ? kFixedStep : delta_; }
    double realDelta() const { return realDelta_; }
    double fixedStep() const { return kFixedStep; }
    double fixedTime() const { return fixedTime_; }
    // Frames are numbered from 1; code that runs between frames belongs to the last one.
    std::int64_t frame() const { return frame_; }
    std::int64_t fixedStepCount() const { return fixedSteps_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // While held, game time stands still whatever the time scale (an advert
    // covers the game, as a phone's does); real time runs on, and the time
    // scale the game sets meanwhile applies once the hold ends.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }
    void advanceFixed() { fixedTime_ += kFixedStep; ++fixedSteps_; }
    void reset();

private:
    double time_ = 0.0;
    double realTime_ = 0.0;
    double delta_ = 0.0;
    double realDelta_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    bool held_ = false;
    std::int64_t frame_ = 0;
    std::int64_t fixedSteps_ = 0;
};

}  // namespace hl
