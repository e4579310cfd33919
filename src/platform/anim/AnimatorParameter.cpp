/*
 * Maps each parameter type to the lowercase word that names it, with "?" for values outside the
 * enum.
 */
#include "platform/anim/AnimatorParameter.h"

namespace hl {

const char* toString(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Bool: return "bool";
        case ParameterType::Int: return "int";
        case ParameterType::Float: return "float";
    }
    return "?";
}

}  // namespace hl
