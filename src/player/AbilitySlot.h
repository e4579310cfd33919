#pragma once
// Reaches the power on an ability slot object by name, through the component
// table: the slots are authored data, and whichever component on the slot
// answers an operation or carries a flag is the power.
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace hl {

class AbilitySlot {
public:
    // The first component of the object whose type has the operation; null if none.
    static Component* withOperation(GameObject* slot, std::string_view operation);
    // Calls the operation on that component; false when no component has it.
    static bool call(GameObject* slot, std::string_view operation, const OperationArg& arg = {});
    // The bool field of the first component that has it; false when none has.
    static bool flag(GameObject* slot, std::string_view field);
};

}  // namespace hl
