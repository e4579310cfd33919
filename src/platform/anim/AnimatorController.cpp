/*
 * Answers name lookups through maps from name to vector index, and builds those maps, the
 * transition lists and the channel flags in a single finish call. Names cannot be found before
 * that call, and editing the vectors afterwards leaves the results stale until it runs again.
 * Repeating it is fine, because it clears what it built before.
 */
#include "platform/anim/AnimatorController.h"

namespace hl {

namespace {
int lookup(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}
}  // namespace

int AnimatorController::findState(std::string_view name) const { return lookup(stateIndex_, name); }
int AnimatorController::findParameter(std::string_view name) const { return lookup(parameterIndex_, name); }
int AnimatorController::findClip(std::string_view name) const { return lookup(clipIndex_, name); }

// Gives null both for a state index out of range and for a state without a valid clip, so callers
// need just one test.
const AnimationClip* AnimatorController::clipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    int c = states[static_cast<std::size_t>(state)].clip;
    if (c < 0 || c >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<std::size_t>(c)];
}

void AnimatorController::finish() {
    stateIndex_.clear();
    parameterIndex_.clear();
    clipIndex_.clear();
    // emplace keeps the first entry, so with duplicate names the lower index is found.
    for (std::size_t i = 0; i < states.size(); ++i) stateIndex_.emplace(states[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameterIndex_.emplace(parameters[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < clips.size(); ++i) clipIndex_.emplace(clips[i].name, static_cast<int>(i));

    anyStateTransitions.clear();
    for (auto& s : states) s.transitions.clear();
    // Goes in file order, so each list holds rising indexes: transitions from states 0, 1, 0 give
    // state 0 the list {0, 2} and state 1 the list {1}.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        int from = transitions[i].from;
        if (from == AnimatorTransition::kAnyState) anyStateTransitions.push_back(static_cast<int>(i));
        else if (from >= 0 && from < static_cast<int>(states.size()))
            states[static_cast<std::size_t>(from)].transitions.push_back(static_cast<int>(i));
    }

    animatesPosition = animatesScale = animatesRotation = animatesColor = false;
    for (const auto& c : clips) {
        animatesPosition = animatesPosition || !c.position.empty();
        animatesScale = animatesScale || !c.scale.empty();
        animatesRotation = animatesRotation || !c.rotation.empty();
        animatesColor = animatesColor || !c.color.empty();
    }
}

}  // namespace hl
