#pragma once
// A state of an animation controller: which clip it plays and how.
#include <string>
#include <vector>

namespace hl {

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: an empty state
    double speed = 1.0;
    bool loop = true;
    std::vector<int> transitions;  // indexes into the controller's transitions, in file order
};

}  // namespace hl
