/*
 * Resolves an operation name to the first component that is not destroyed and whose type has it,
 * then invokes it there. Asking and calling share one lookup, so they agree on the target.
 */
#include "platform/core/OperationCall.h"

#include <typeindex>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hl {

namespace {

// A component added by code outside a scene load may not know its type yet.
const TypeInfo* typeOf(const Component& c) {
    if (c.type()) return c.type();
    Engine* e = Engine::currentOrNull();
    // Looks up the object's runtime class; a component still without a type is passed over.
    return e ? e->registry().find(std::type_index(typeid(c))) : nullptr;
}

}  // namespace

Component* componentWithOperation(const GameObject& object, std::string_view operation) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        const TypeInfo* type = typeOf(*c);
        if (type && type->findOperation(operation)) return c.get();
    }
    return nullptr;
}

bool callOperationOn(GameObject& object, std::string_view operation, const OperationArg& argument) {
    Component* c = componentWithOperation(object, operation);
    // Past this point the type and the operation are both known to exist.
    if (!c) return false;
    (*typeOf(*c)->findOperation(operation))(*c, argument);
    return true;
}

}  // namespace hl
