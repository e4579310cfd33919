#pragma once
// A call a clip makes at a set moment: the named operation of the first
// component on the animated object whose type has it.
#include <string>

#include "platform/core/OperationArg.h"

namespace hl {

struct AnimationEvent {
    double time = 0.0;  // seconds into the clip
    std::string operation;
    OperationArg argument;
};

}  // namespace hl
