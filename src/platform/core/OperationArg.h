#pragma once
// The argument an operation called by name may take (animation events,
// timeline signals and delayed calls pass one; most operations ignore it).
#include <string>

namespace hl {

struct OperationArg {
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace hl
