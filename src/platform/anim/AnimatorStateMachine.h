#pragma once
// The running side of an animation controller, free of any scene object:
// parameter values, the current state and its time, and one update step.
//
// An update advances the state's time, collects the events it passed, then
// looks for one transition: first those from any state, then those of the
// current state, each list in file order; the first that holds fires. A
// fired transition consumes the triggers its conditions read and starts the
// new state at time 0 (its events at 0 fire in the same update). With no
// time passing nothing transitions, so a game-time animator at time scale 0
// stands still.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayWindow.h"

namespace hl {

class AnimatorStateMachine {
public:
    struct Value {
        bool flag = false;  // bools and triggers
        int integer = 0;
        float real = 0.0f;
    };

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    // Back to the default state (entered on the next update) and default values.
    void reset();

    Value& value(int parameter) { return values_[static_cast<std::size_t>(parameter)]; }
    const Value& value(int parameter) const { return values_[static_cast<std::size_t>(parameter)]; }

    // Jumps to a state; the jump shows and fires its events at the next update.
    void play(int state, double normalizedTime);

    // Appends the events passed, in the order they happened.
    void advance(double dt, std::vector<const AnimationEvent*>& events);

    int currentState() const { return state_; }
    const AnimatorState* currentStateInfo() const;
    const AnimationClip* currentClip() const;
    bool started() const { return started_; }
    // Seconds into the state, not wrapped: a looping state keeps counting.
    double stateTime() const { return time_; }
    // Fraction of the clip played; 2.5 is half-way through the third loop.
    double normalizedTime() const;
    // Where in the clip the state stands: wrapped for loops, held at the end otherwise.
    double clipTime() const;
    // True once after each state entry, for whoever applies the pose.
    bool takeEntered();
    int transitionsFired() const { return transitionsFired_; }

private:
    void enter(int state, double time);
    void collectEvents(const PlayWindow& window, std::vector<const AnimationEvent*>& events) const;
    int pickTransition(const PlayWindow& window) const;
    bool holds(const AnimatorTransition& t, const PlayWindow& window) const;
    bool conditionHolds(const AnimatorCondition& c) const;
    bool exitTimeReached(const AnimatorTransition& t, const PlayWindow& window) const;
    void consumeTriggers(const AnimatorTransition& t);
    double clipLength() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0.0;
    bool started_ = false;
    bool includeStart_ = false;
    bool entered_ = false;
    int transitionsFired_ = 0;
};

}  // namespace hl
