#pragma once
// A loaded animation controller: parameters, clips, states and the
// transitions between them. Shared read-only between every animator that
// uses the same file.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace hl {

class AnimatorController {
public:
    std::string file;  // for log lines
    // The sheet the clips were drawn with; frames named "<sheet>/x" or
    // "{sheet}/x" show the animator's own sheet instead.
    std::string sheet;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  // in file order
    int defaultState = 0;

    // Which channels any clip animates: states that leave one out put it back to identity.
    bool animatesPosition = false;
    bool animatesScale = false;
    bool animatesRotation = false;
    bool animatesColor = false;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
    int findClip(std::string_view name) const;
    const AnimationClip* clipOf(int state) const;

    // Indexes the name tables and the transition lists; called once when built.
    void finish();

private:
    std::map<std::string, int, std::less<>> stateIndex_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> clipIndex_;
};

}  // namespace hl
