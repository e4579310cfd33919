/*
 * Steps one controller through time. The first advance() enters the default state unless play()
 * has already chosen one; after that, each call turns the elapsed time into a PlayWindow and gives
 * the same window to the event search and the transition test, so both judge the same stretch of
 * time. The controller is shared and const, while values_, state_ and time_ hold what changes.
 * includeStart_ says whether the start of the next window still counts, which keeps an event at
 * the entry point from being lost or fired twice.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace hl {

void AnimatorStateMachine::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset();
}

// Leaves transitionsFired_ alone, so that count runs on across resets and controller changes.
// values_ is rebuilt to match the controller's parameters index by index, which value() relies on.
void AnimatorStateMachine::reset() {
    values_.clear();
    state_ = -1;
    time_ = 0.0;
    started_ = false;
    includeStart_ = false;
    entered_ = false;
    if (!controller_) return;
    values_.resize(controller_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        values_[i].flag = p.defaultBool;
        values_[i].integer = p.defaultInt;
        values_[i].real = p.defaultFloat;
    }
}

const AnimatorState* AnimatorStateMachine::currentStateInfo() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[static_cast<std::size_t>(state_)];
}

const AnimationClip* AnimatorStateMachine::currentClip() const {
    return controller_ ? controller_->clipOf(state_) : nullptr;
}

double AnimatorStateMachine::clipLength() const {
    const AnimationClip* clip = currentClip();
    return clip ? clip->length : 0.0;
}

double AnimatorStateMachine::normalizedTime() const {
    if (state_ < 0) return 0.0;
    double length = clipLength();
    // A state without a playable length counts as fully played.
    return length > 0.0 ? time_ / length : 1.0;
}

double AnimatorStateMachine::clipTime() const {
    double length = clipLength();
    if (length <= 0.0) return 0.0;
    const AnimatorState* s = currentStateInfo();
    // With a 0.5 s clip and time_ at 1.25, a loop stands at 0.25 and a non-looping state at 0.5.
    if (s && s->loop) return std::fmod(time_, length);
    return std::min(time_, length);
}

bool AnimatorStateMachine::takeEntered() {
    bool e = entered_;
    entered_ = false;
    return e;
}

void AnimatorStateMachine::enter(int state, double time) {
    state_ = state;
    time_ = time;
    includeStart_ = true;
    entered_ = true;
}

void AnimatorStateMachine::play(int state, double normalizedTime) {
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
    // Keeps the next advance() from replacing this state with the default one.
    started_ = true;
    const AnimationClip* clip = controller_->clipOf(state);
    double length = clip ? clip->length : 0.0;
    // A normalizedTime of 0.5 on a 0.8 s clip starts at 0.4 s; negative values start at 0.
    enter(state, std::max(0.0, normalizedTime) * length);
}

void AnimatorStateMachine::advance(double dt, std::vector<const AnimationEvent*>& events) {
    if (!controller_ || controller_->states.empty()) return;
    if (!started_) {
        started_ = true;
        enter(controller_->defaultState, 0.0);
    }
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    dt = std::max(0.0, dt);
    PlayWindow window{time_, time_ + dt * s.speed, includeStart_};
    collectEvents(window, events);
    includeStart_ = false;
    time_ = window.to;
    // Events are collected before this return, so a state just entered still fires those at its
    // start when dt is 0.
    if (dt <= 0.0) return;

    int fired = pickTransition(window);
    if (fired < 0) return;
    const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(fired)];
    consumeTriggers(t);
    ++transitionsFired_;
    // Time left over beyond the exit point is dropped, not carried into the new state. The
    // zero-length window picks up the events at 0, and clearing includeStart_ stops the next
    // update from firing them again.
    enter(t.to, 0.0);
    collectEvents(PlayWindow{0.0, 0.0, true}, events);
    includeStart_ = false;
}

void AnimatorStateMachine::collectEvents(const PlayWindow& window, std::vector<const AnimationEvent*>& events) const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->events.empty()) return;
    const AnimatorState* s = currentStateInfo();
    if (s->loop && clip->length > 0.0) {
        // Event times are relative to one pass, so each is shifted by the pass start: in a 1 s
        // loop, an event at 0.05 is tested as 1.05 in the second pass.
        window.forEachPass(clip->length, [&](double passStart) {
            for (const auto& e : clip->events)
                if (window.contains(passStart + e.time)) events.push_back(&e);
        });
        return;
    }
    for (const auto& e : clip->events)
        if (window.contains(e.time)) events.push_back(&e);
}

int AnimatorStateMachine::pickTransition(const PlayWindow& window) const {
    for (int i : controller_->anyStateTransitions) {
        const auto& t = controller_->transitions[static_cast<std::size_t>(i)];
        // Without this, a condition that stays true would restart its own target on every update.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (holds(t, window)) return i;
    }
    for (int i : controller_->states[static_cast<std::size_t>(state_)].transitions)
        if (holds(controller_->transitions[static_cast<std::size_t>(i)], window)) return i;
    return -1;
}

bool AnimatorStateMachine::holds(const AnimatorTransition& t, const PlayWindow& window) const {
    for (const auto& c : t.conditions)
        if (!conditionHolds(c)) return false;
    return !t.hasExitTime || exitTimeReached(t, window);
}

bool AnimatorStateMachine::conditionHolds(const AnimatorCondition& c) const {
    const Value& v = value(c.parameter);
    bool isInt = controller_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Int;
    // Double holds every int exactly; a float would already round 16777217.
    double x = isInt ? static_cast<double>(v.integer) : static_cast<double>(v.real);
    double th = static_cast<double>(c.threshold);
    switch (c.mode) {
        case ConditionMode::If: return v.flag;
        case ConditionMode::IfNot: return !v.flag;
        case ConditionMode::Greater: return x > th;
        case ConditionMode::Less: return x < th;
        case ConditionMode::Equals: return x == th;
        case ConditionMode::NotEqual: return x != th;
    }
    return false;
}

bool AnimatorStateMachine::exitTimeReached(const AnimatorTransition& t, const PlayWindow& window) const {
    double length = clipLength();
    if (length <= 0.0) return true;
    double n0 = window.from / length;
    double n1 = window.to / length;
    const AnimatorState* s = currentStateInfo();
    // Here exit time counts from state entry and stays reached: 2.5 on a loop means two and a half
    // passes.
    if (!s->loop || t.exitTime >= 1.0) return n1 >= t.exitTime;
    // A looping state offers an exit time below 1 once per loop, as the
    // play head passes it.
    double k = std::max(0.0, std::ceil(n0 - t.exitTime));
    double mark = k + t.exitTime;
    // A mark exactly on an excluded start belonged to the previous window, so the next loop's mark
    // is used.
    if (mark < n0 || (mark == n0 && !window.includeFrom)) mark += 1.0;
    return mark <= n1;
}

void AnimatorStateMachine::consumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        const auto& p = controller_->parameters[static_cast<std::size_t>(c.parameter)];
        // Bools keep their value, and so does a trigger tested with another mode.
        if (p.type == ParameterType::Trigger && c.mode == ConditionMode::If) value(c.parameter).flag = false;
    }
}

}  // namespace hl
