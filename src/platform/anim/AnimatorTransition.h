#pragma once
// A way from one state (or from any state) to another.
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace hl {

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    double exitTime = 1.0;  // fraction of the source state's clip
    // Only for transitions from any state: may it restart the state it leads to?
    bool canTransitionToSelf = false;
};

}  // namespace hl
