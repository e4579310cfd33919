#pragma once
// Calls a registered operation by name on an object: on the first of its
// components whose type has it (animation events, timeline signals).
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace hl {

class GameObject;

class OperationDispatch {
public:
    // False when no component of the object has the operation.
    static bool call(GameObject& object, std::string_view operation, const OperationArg& argument);
};

}  // namespace hl
