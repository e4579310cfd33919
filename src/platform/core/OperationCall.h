#pragma once
// Calls an operation registered by name on an object: on the first of its
// components whose type (or a base type) has it. The one way data reaches
// code by name: animation events, timeline signals and button bindings all
// come through here. Game code that knows the component calls it directly.
#include <string_view>

#include "platform/core/OperationArg.h"

namespace hl {

class GameObject;
class Component;

// False when no live component of the object has the operation.
bool callOperationOn(GameObject& object, std::string_view operation, const OperationArg& argument = {});

// The component callOperationOn would call, or null.
Component* componentWithOperation(const GameObject& object, std::string_view operation);

}  // namespace hl
