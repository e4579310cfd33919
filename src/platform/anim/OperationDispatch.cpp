#include "platform/anim/OperationDispatch.h"

#include <typeindex>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hl {

bool OperationDispatch::call(GameObject& object, std::string_view operation, const OperationArg& argument) {
    const ComponentRegistry& registry = engine().registry();
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        // A component added outside a scene may not know its type yet.
        const TypeInfo* type = c->type() ? c->type() : registry.find(std::type_index(typeid(*c)));
        if (!type) continue;
        if (const auto* op = type->findOperation(operation)) {
            (*op)(*c, argument);
            return true;
        }
    }
    return false;
}

}  // namespace hl
