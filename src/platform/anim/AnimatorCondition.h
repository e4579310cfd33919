#pragma once
// One test a transition makes on a parameter. If/IfNot read bools and
// triggers; Greater/Less/Equals/NotEqual compare ints and floats with the
// threshold.
#include <string>

namespace hl {

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

}  // namespace hl
