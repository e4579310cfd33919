#pragma once
// A value the game sets on an animator and transitions test.
#include <string>

namespace hl {

enum class ParameterType { Trigger, Bool, Int, Float };

const char* toString(ParameterType type);

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;  // triggers and bools
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

}  // namespace hl
